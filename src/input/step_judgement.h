// The step judgement over the game state record: the rules read its scene buffer.
#pragma once

#include "core/step_judgement.h"
#include "state/game_state.h"
#include "view/scene_pixels.h"

namespace pamuri {

inline StepJudgement judgeStep(const GameState& s, int direction) {
    return judgeStep(s, ScenePixels(s.sceneBitmap), direction);
}

}  // namespace pamuri
