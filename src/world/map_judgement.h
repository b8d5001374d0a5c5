// The map-change judgements over the game state record: an entry into a decoded bitmap.
#pragma once

#include "core/map_judgement.h"
#include "gfx/bitmap.h"
#include "view/scene_pixels.h"

namespace pamuri {

inline EntryJudgement judgeEntry(const PlayState& s, const Bitmap* picture) {
    if (!picture) return {};
    const ScenePixels pixels(*picture);
    return judgeEntry(s, &pixels);
}

}  // namespace pamuri
