// What the window shows over the picture for small children: closed ground under a soft hatch,
// ground that has just opened sparkling, and the ending. Like the terrain overlay, these are drawn
// only on the window's copy of the picture; the scene buffer, which the rules read and a save
// writes, is never drawn into.
#pragma once

#include "view/picture_overlay.h"

#include <QRect>
#include <cstdint>
#include <vector>

namespace pamuri {

// Ground of a gated colour that the level does not open yet, hatched.
class ClosedGroundLayer final : public OverlayLayer {
public:
    void draw(Bitmap& shown, const Bitmap& scene, const GameState& state, const QRect& area) const override;
    std::uint64_t stateKey(const GameState& state) const override {
        return static_cast<std::uint64_t>(state.level) + 1;
    }
};

// The ground a right answer has just opened, and how far its sparkle has got.
struct OpenedGround {
    std::vector<std::uint8_t> mask;  // per pixel of the picture: 1 where the ground opened
    int width = 0;
    QRect area;      // the bounding rectangle of the mask, empty for none
    int frame = -1;  // the sparkle's frame, -1 when it has ended
    qint64 scene = 0;  // the picture it opened on: on another picture there is nothing to sparkle
    static constexpr int kFrames = 8;

    // What opened between the two levels, on this picture; the sparkle starts at its first frame.
    static OpenedGround between(const Bitmap& scene, int before, int after);
    bool sparkling(const Bitmap& onScene) const {
        return frame >= 0 && !area.isEmpty() && onScene.image().cacheKey() == scene;
    }
};

class SparkleLayer final : public OverlayLayer {
public:
    explicit SparkleLayer(const OpenedGround& ground) : ground_(ground) {}
    void draw(Bitmap& shown, const Bitmap& scene, const GameState& state, const QRect& area) const override;
    std::uint64_t stateKey(const GameState&) const override { return static_cast<std::uint64_t>(ground_.frame + 2); }

private:
    const OpenedGround& ground_;
};

// The ending over the picture: her happy face, "ぜんぶ できたね！" and every map's stars.
class EndingLayer final : public OverlayLayer {
public:
    explicit EndingLayer(const bool& shown) : shown_(shown) {}
    void draw(Bitmap& shown, const Bitmap& scene, const GameState& state, const QRect& area) const override;
    std::uint64_t stateKey(const GameState&) const override { return shown_ ? 2 : 1; }
    // The face strip's row of her laughing face.
    static constexpr int kLaughingRow = 600;
    // Where the ending is drawn on a picture of this size.
    static QRect box(const QSize& picture);

private:
    const bool& shown_;
};

}  // namespace pamuri
