// The terrain overlay's layers from the world checker: the picture checks' near-miss and
// soft-edge areas marked, and the ground she can reach from where she stands at the map's level
// outlined.
#pragma once

#include "view/picture_overlay.h"

#include <QImage>
#include <set>
#include <utility>

namespace pamuri {

// The rectangles of the near-miss and soft-edge findings of the picture as it is now.
class LintMarksLayer final : public OverlayLayer {
public:
    void draw(Bitmap& shown, const Bitmap& scene, const GameState& state, const QRect& area) const override;
};

// The outline of the ground under her feet at every spot she can step to from where she stands,
// by the game's own step rule at the map's level, without leaving the map.
class ReachOutlineLayer final : public OverlayLayer {
public:
    void draw(Bitmap& shown, const Bitmap& scene, const GameState& state, const QRect& area) const override;
    std::uint64_t stateKey(const GameState& state) const override;

private:
    // The spots of the last flood, from what they were found.
    struct Flood {
        qint64 scene = 0;
        int level = -1, width = 0, height = 0;
        std::set<std::pair<int, int>> spots;
        std::uint64_t key = 0;
    };
    const Flood& flood(const GameState& state) const;
    mutable Flood flood_;
    mutable std::uint64_t floods_ = 0;
};

}  // namespace pamuri
