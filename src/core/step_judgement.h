// The judgement of one step: which points ahead of her feet are read, what they hold, and what the
// step comes to. It reads the state and the scene buffer's pixels and changes nothing, so the key handler
// and the world checker decide every step by the same rule.
#pragma once

#include "core/pixel_view.h"
#include "core/play_state.h"
#include "core/step_geometry.h"
#include "core/terrain.h"

#include <QPoint>
#include <array>

namespace pamuri {

// What a step in a direction does: the sprite sheet's row she shows, and her move in steps.
struct StepRule {
    int spriteRowY;
    int dx, dy;
};
const StepRule& stepRule(int direction);

struct Probe {
    QPoint at;  // fitted to the picture, as it is read
    COLORREF colour = CLR_INVALID;
    terrain::Verdict verdict;
};

enum class StepOutcome { LeavesPicture, Completed, Refused };

struct StepJudgement {
    int direction = 0;
    StepOutcome outcome = StepOutcome::Refused;
    // The points read before the step is decided, in order: one for left and right, one or two for
    // up and down (the second only when the first is passable).
    std::array<Probe, 2> probes{};
    int probeCount = 0;
    QPoint to;             // her place after a completed step
    bool passage = false;  // a completed step whose probes are all the passage colour
    // A refused up or down step reads its second point once more to find the code both share.
    bool reprobes = false;
    Probe reprobe;
    char firstProbeCode = 0;  // the first point's code, a passable point counting as none
    bool mixed = false;       // the two points disagree: the code falls to none and nothing is said
    char code = 0;            // terrainCode after the step
    bool runsEnter = false;   // a refused step that changed the code runs the Enter action at once
};

StepJudgement judgeStep(const PlayState& s, const PixelView& scene, int direction);

}  // namespace pamuri
