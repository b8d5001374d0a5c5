// FIXME: placeholders until these operations are built; this file goes when they land.
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::OnTimer(unsigned) {}
void CPamuriView::OnEditmodeToggle() {}
bool CPamuriView::OnUpdateEditmodeToggle() const { return false; }
void CPamuriView::OnLButtonDown(unsigned, int, int) {}
void CPamuriView::OnEditmodeSave() {}

}  // namespace pamuri
