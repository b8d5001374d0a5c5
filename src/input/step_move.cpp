// One step of the character: the picture's edges, the probes ahead of her feet, the pose, the
// passage, and what a refused step does to the terrain code and to the zone on show.
#include "edit/explanation.h"
#include "input/step_judgement.h"
#include "view/pamuri_view.h"
#include "core/terrain.h"

#include <array>
#include <cassert>

namespace pamuri {

namespace {

constexpr int kStandingPose = 200;

// Steps in one direction alternate the two stepping poses; the first step after standing, or
// after a turn from standing, shows pose 0.
void advancePose(GameState& s) {
    if (s.spriteRowY == s.prevSpriteRowY)
        s.spriteFrameX = s.spriteFrameX < 100 ? 100 : 0;
    else if (s.spriteFrameX == kStandingPose)
        s.spriteFrameX = 0;
}

// A zone's line leaves the box when she moves away; talk lines ("君") and the frog's messages
// stay. Nothing is redrawn: the box and the panel show it at their next redraw.
void clearZoneMessage(GameState& s) {
    static const MbString player = mb("君"), frog = mb("蛙");
    if (s.speakerTag.empty() || s.speakerTag == player || s.speakerTag == frog) return;
    s.speakerTag.clear();
    s.messageText.clear();
}


}  // namespace

void CPamuriView::StepMove(int direction) {
    const StepJudgement j = judgeStep(s_, direction);

    // She turns first, also when the step then leaves the picture or is refused.
    s_.facing = direction;
    s_.spriteRowY = stepRule(direction).spriteRowY;
    if (j.outcome == StepOutcome::LeavesPicture) {
        NextMLoad(direction);
        return;
    }
    s_.prevTerrainCode = s_.terrainCode;

    // Each point read is classified where the author can see it: the code it leaves, and in edit
    // mode the probe report of a refused colour.
    const auto classify = [this](const Probe& p) {
        s_.probeX = p.at.x();
        s_.probeY = p.at.y();
        TerrainCheck(p.colour);
    };
    for (int i = 0; i < j.probeCount; ++i) classify(j.probes[static_cast<std::size_t>(i)]);

    if (j.outcome == StepOutcome::Completed) {
        const bool twoPoints = direction == kUp || direction == kDown;
        s_.charX = j.to.x();
        s_.charY = j.to.y();
        // Up and down take the pose before a passage jump, left and right after it.
        if (twoPoints) advancePose(s_);
        if (j.passage) PassageJump();
        clearZoneMessage(s_);
        if (!twoPoints) advancePose(s_);
        return;
    }

    // Refused: she stays. Turning towards the obstacle makes her stand.
    if (s_.spriteRowY != s_.prevSpriteRowY) {
        s_.spriteFrameX = kStandingPose;
        clearZoneMessage(s_);
    }
    if (j.reprobes) {
        s_.terrainCode = j.firstProbeCode;
        s_.firstProbeCode = j.firstProbeCode;
        classify(j.reprobe);
        if (j.mixed) {
            s_.terrainCode = 0;
            if (s_.editMode == 1) Explain(explainStep(s_, j));
            return;
        }
    }
    if (j.runsEnter) OnKeyDown(VK_RETURN, 0, 0);
    // After what the game itself shows: why, for the map's author.
    if (s_.editMode == 1) Explain(explainStep(s_, j));
}

}  // namespace pamuri
