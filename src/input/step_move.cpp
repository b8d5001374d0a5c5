// One step of the character, as the rules take it.
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::StepMove(int direction) { rules_.stepMove(direction); }

}  // namespace pamuri
