// Moving over the grid of maps, as the rules take it: off an edge to the next existing picture
// along the grid line, and through a passage out to a neighbour and back to the remembered spot.
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::NextMLoad(int direction) { rules_.nextMLoad(direction); }
void CPamuriView::PassageJump() { rules_.passageJump(); }

}  // namespace pamuri
