// FIXME: placeholders until these operations are built; this file goes when they land.
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::FileReadText(std::string) {}
void CPamuriView::NextLine() {}
void CPamuriView::AnswerCheck(char) {}

}  // namespace pamuri
