// FIXME: placeholders until these operations are built; this file goes when they land.
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::MessageBoxDraw() {}
void CPamuriView::MessageFontCreate(int) {}
void CPamuriView::CharaCompose(Dc&, int, int) {}
void CPamuriView::CharaDraw(Dc&, int, int, int, int) {}
void CPamuriView::StatusPanelDraw(MbString) {}

}  // namespace pamuri
