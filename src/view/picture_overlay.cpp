// The shown picture of an overlay: made whole from the scene buffer, or again where it changed.
#include "view/picture_overlay.h"

namespace pamuri {

void PictureOverlay::setOn(bool on) {
    on_ = on;
    // Nothing is kept while off: the next time on starts from the scene buffer as it is then.
    shown_.reset();
    madeFrom_ = 0;
}

void PictureOverlay::addLayer(std::unique_ptr<OverlayLayer> layer) {
    layers_.push_back(std::move(layer));
    invalidate();
}

const Bitmap& PictureOverlay::shown(const Bitmap& scene, const GameState& state) {
    // A QImage's key changes with every write to its pixels, so a picture loaded or changed by any
    // path is seen here.
    if (madeFrom_ == 0 || madeFrom_ != scene.image().cacheKey() || shown_.rect() != scene.rect() ||
        stateMadeFrom_ != stateKey(state)) {
        shown_ = Bitmap(scene.image().copy());
        draw(scene, state, scene.rect());
    }
    return shown_;
}

void PictureOverlay::refresh(const Bitmap& scene, const GameState& state, const QRect& area) {
    if (madeFrom_ == 0 || shown_.rect() != scene.rect()) {
        shown(scene, state);
        return;
    }
    const QRect inside = area & scene.rect();
    // The plain pixels first, then every layer over them, as when the picture was made whole.
    if (!inside.isEmpty())
        blit(shown_, inside.x(), inside.y(), inside.width(), inside.height(), scene, inside.x(), inside.y(),
             BlitOp::Copy);
    draw(scene, state, inside);
}

void PictureOverlay::draw(const Bitmap& scene, const GameState& state, const QRect& area) {
    if (!area.isEmpty())
        for (const auto& layer : layers_) layer->draw(shown_, scene, state, area);
    madeFrom_ = scene.image().cacheKey();
    stateMadeFrom_ = stateKey(state);
}

std::uint64_t PictureOverlay::stateKey(const GameState& state) const {
    std::uint64_t key = 0;
    for (const auto& layer : layers_) key = key * 1000003u ^ layer->stateKey(state);
    return key;
}

}  // namespace pamuri
