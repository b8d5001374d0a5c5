// What the window shows of the picture while an edit-mode overlay is on: the scene buffer with
// layers drawn over it, kept beside it. The scene buffer itself is never drawn into.
#pragma once

#include "gfx/bitmap.h"
#include "state/game_state.h"

#include <QRect>
#include <memory>
#include <vector>

namespace pamuri {

// One thing an overlay shows. A layer draws over the shown picture within area (picture
// coordinates, inside the picture), from the scene buffer's pixels and the game state; layers are
// drawn in the order they were added, each over what the ones before it drew.
class OverlayLayer {
public:
    virtual ~OverlayLayer() = default;
    virtual void draw(Bitmap& shown, const Bitmap& scene, const GameState& state,
                      const QRect& area) const = 0;
};

class PictureOverlay {
public:
    bool on() const { return on_; }
    void setOn(bool on);
    bool hasLayers() const { return !layers_.empty(); }
    void addLayer(std::unique_ptr<OverlayLayer> layer);

    // The shown picture for the scene buffer. It is made whole when the overlay goes on and
    // whenever the scene buffer is another or was changed behind the overlay's back; otherwise the
    // copy made before is given as it is, so that a step draws no layer at all.
    const Bitmap& shown(const Bitmap& scene, const GameState& state);
    // The scene buffer's pixels in area have changed (the paint keys): only they are drawn again.
    void refresh(const Bitmap& scene, const GameState& state, const QRect& area);
    // Something a layer draws from besides the scene buffer has changed (the level, a search's
    // result): the next shown() makes the picture whole again.
    void invalidate() { madeFrom_ = 0; }

private:
    void draw(const Bitmap& scene, const GameState& state, const QRect& area);

    bool on_ = false;
    std::vector<std::unique_ptr<OverlayLayer>> layers_;
    Bitmap shown_;
    qint64 madeFrom_ = 0;  // contents key of the scene buffer the shown picture was made from
};

}  // namespace pamuri
