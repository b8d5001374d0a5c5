// What the window shows of the picture while an edit-mode overlay is on: the scene buffer with
// layers drawn over it, kept beside it. The scene buffer itself is never drawn into.
#pragma once

#include "gfx/bitmap.h"
#include "state/game_state.h"

#include <QRect>
#include <cstdint>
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
    // What of the game state beside the scene buffer the layer draws from, as one number: when it
    // changes, the shown picture is made whole again. 0 for a layer of the scene buffer alone.
    virtual std::uint64_t stateKey(const GameState&) const { return 0; }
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
    // Whether what a layer draws from has changed since the shown picture was made.
    bool stale(const GameState& state) const { return on_ && stateMadeFrom_ != stateKey(state); }

private:
    void draw(const Bitmap& scene, const GameState& state, const QRect& area);

    bool on_ = false;
    std::vector<std::unique_ptr<OverlayLayer>> layers_;
    Bitmap shown_;
    qint64 madeFrom_ = 0;  // contents key of the scene buffer the shown picture was made from
    std::uint64_t stateMadeFrom_ = 0;  // the layers' state keys it was made from, combined
    std::uint64_t stateKey(const GameState& state) const;
};

}  // namespace pamuri
