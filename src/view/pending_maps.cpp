// FIXME: placeholders until these operations are built; this file goes when they land.
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::NextMLoad(int) {}
void CPamuriView::PassageJump() {}
void CPamuriView::OnBmpfileOpen() {}
int CPamuriView::preBmpRead(std::string) { return 0; }

}  // namespace pamuri
