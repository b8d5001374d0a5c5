// The picture edit mode's switch with its menu check mark, and the mouse probe of a colour.
#include "view/pamuri_view.h"

#include <utility>

namespace pamuri {

void CPamuriView::OnEditmodeToggle() {
    s_.editMode = s_.editMode == -1 ? 1 : -1;
    // The overlay is an edit mode tool: it goes with the mode.
    if (s_.editMode != 1) overlay_.setOn(false);
    s_.explanation.clear();
    // The next paint redraws everything in the new mode.
    InvalidateAll();
}

void CPamuriView::Explain(MbString text) { rules_.explain(std::move(text)); }

bool CPamuriView::OnUpdateEditmodeToggle() const { return s_.editMode != -1; }

void CPamuriView::OnLButtonDown(unsigned, int x, int y) {
    if (s_.editMode != 1) return;
    // The scene buffer, not the window: the character and the boxes drawn over the picture are not
    // seen, the paint keys' changes are; a point outside the picture gives CLR_INVALID.
    const COLORREF colour = s_.sceneBitmap.pixel(x, y);
    s_.explanation.clear();
    ProbeReport(mb("マウス座標="), x, y, colour);
}

}  // namespace pamuri
