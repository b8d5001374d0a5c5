// The script reader, as the rules take it: a map's text file into the four section tables.
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::FileReadText(std::string path) { rules_.fileReadText(path); }

}  // namespace pamuri
