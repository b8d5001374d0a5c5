// "地形を表示": the edit mode's switch of the terrain overlay, drawn over the picture on the window
// only, with its menu check mark.
#include "edit/terrain_tint.h"
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::OnTerrainOverlay() {
    if (s_.editMode != 1) return;
    // The terrain tint is the overlay's first layer; the checker's layers come after it.
    if (!overlay_.hasLayers()) overlay_.addLayer(std::make_unique<TerrainTintLayer>());
    overlay_.setOn(!overlay_.on());
    // The next paint copies the picture anew: tinted, or the scene buffer exactly as it is.
    InvalidateAll();
}

bool CPamuriView::OnUpdateTerrainOverlay() const { return overlay_.on(); }

}  // namespace pamuri
