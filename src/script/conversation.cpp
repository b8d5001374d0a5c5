// The conversation as the rules take it: the Enter action and the typed answer.
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::NextLine() { rules_.nextLine(); }
void CPamuriView::AnswerCheck(char key) { rules_.answerCheck(key); }

}  // namespace pamuri
