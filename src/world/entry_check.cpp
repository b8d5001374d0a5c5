// The entry check on a neighbouring picture, as the rules take it: where the character would
// stand in it, and whether the ground under her feet there lets her in.
#include "view/pamuri_view.h"

namespace pamuri {

int CPamuriView::preBmpRead(std::string path) { return rules_.preBmpRead(path); }

}  // namespace pamuri
