// The terrain check of one probed point, as the rules take it.
#include "view/pamuri_view.h"

namespace pamuri {

int CPamuriView::TerrainCheck(COLORREF colour) { return rules_.terrainCheck(colour); }

}  // namespace pamuri
