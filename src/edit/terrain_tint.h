// The terrain overlay's first layer: every terrain colour class of the table tinted in its own
// colour, walls left plain.
#pragma once

#include "view/picture_overlay.h"

namespace pamuri {

class TerrainTintLayer final : public OverlayLayer {
public:
    void draw(Bitmap& shown, const Bitmap& scene, const GameState& state, const QRect& area) const override;
};

}  // namespace pamuri
