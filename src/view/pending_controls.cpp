// FIXME: placeholders until these operations are built; this file goes when they land.
#include "view/pamuri_view.h"

namespace pamuri {

int CPamuriView::TerrainCheck(COLORREF) { return 0; }
void CPamuriView::OnKeyDown(unsigned, unsigned, unsigned) {}
void CPamuriView::StepMove(int) {}
void CPamuriView::ProbeReport(MbString, int, int, COLORREF) {}

}  // namespace pamuri
