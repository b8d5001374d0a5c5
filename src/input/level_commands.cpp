// The three level commands of the menu and their check marks.
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::setLevel(int n) {
    s_.level = n;
    StatusPanelDraw(s_.speakerTag);
    followOverlay();
}

void CPamuriView::OnLevel1() { setLevel(1); }
void CPamuriView::OnLevel2() { setLevel(2); }
void CPamuriView::OnLevel3() { setLevel(3); }
bool CPamuriView::OnUpdateLevel1() const { return s_.level == 1; }
bool CPamuriView::OnUpdateLevel2() const { return s_.level == 2; }
bool CPamuriView::OnUpdateLevel3() const { return s_.level == 3; }

}  // namespace pamuri
