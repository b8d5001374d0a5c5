// One step of the character: the picture's edges, the probes ahead of her feet, the pose, the
// passage, and what a refused step does to the terrain code and to the zone on show.
#include "edit/explanation.h"
#include "input/step_judgement.h"
#include "view/pamuri_view.h"
#include "world/terrain.h"

#include <array>
#include <cassert>

namespace pamuri {

namespace {

constexpr int kStandingPose = 200;

struct StepRule {
    int spriteRowY;  // the sprite sheet's row for the direction
    int dx, dy;      // the move, in steps
};
constexpr std::array<StepRule, 4> kStepRules{{{0, 0, -1}, {100, 1, 0}, {200, 0, 1}, {300, -1, 0}}};

// Whether the step would take her off the picture. The upward bound lets the top of the image
// leave the picture while her feet stay on it.
bool leavesPicture(const GameState& s, int direction) {
    switch (direction) {
        case kUp: return s.charY < -4 * s.stepY;
        case kRight: return s.charX > s.sceneWidth - s.stepX - kCharWidth;
        case kDown: return s.charY > s.sceneHeight - 83;
        case kLeft: return s.charX < s.stepX;
        default: return false;
    }
}

// Only the column and the row just past the right and bottom edges, which a step along an edge
// reaches, are taken back onto the picture; any other point outside reads as a wall.
QPoint fitToPicture(const GameState& s, QPoint p) {
    if (p.x() == s.sceneWidth) p.setX(s.sceneWidth - 1);
    if (p.y() == s.sceneHeight) p.setY(s.sceneHeight - 1);
    return p;
}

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

StepJudgement judgeStep(const GameState& s, int direction) {
    assert(direction >= kUp && direction <= kLeft);
    const StepRule& rule = kStepRules[static_cast<std::size_t>(direction - 1)];
    StepJudgement j;
    j.direction = direction;
    if (leavesPicture(s, direction)) {
        j.outcome = StepOutcome::LeavesPicture;
        return j;
    }
    const auto probe = [&s](QPoint p) {
        p = fitToPicture(s, p);
        const COLORREF colour = s.sceneBitmap.pixel(p.x(), p.y());
        return Probe{p, colour, terrain::judge(colour, s.level)};
    };
    const PointsAhead ahead = pointsAhead(s, direction);
    const bool twoPoints = ahead.count == 2;
    j.probes[0] = probe(ahead.at[0]);
    j.probeCount = 1;
    const bool firstPassable = j.probes[0].verdict.passable;
    if (twoPoints && firstPassable) {
        j.probes[1] = probe(ahead.at[1]);
        j.probeCount = 2;
    }
    const Probe& last = j.probes[static_cast<std::size_t>(j.probeCount - 1)];

    if (firstPassable && (!twoPoints || last.verdict.passable)) {
        j.outcome = StepOutcome::Completed;
        j.to = QPoint(s.charX + rule.dx * s.stepX, s.charY + rule.dy * s.stepY);
        j.passage = j.probes[0].colour == terrain::kMagenta && (!twoPoints || last.colour == terrain::kMagenta);
        return j;
    }

    j.outcome = StepOutcome::Refused;
    j.code = last.verdict.code;
    if (twoPoints) {
        // Up and down select the zone both points share, a passable point counting as none;
        // points that disagree select nothing and run no Enter action.
        j.reprobes = true;
        j.firstProbeCode = firstPassable ? 0 : j.code;
        j.reprobe = probe(ahead.at[1]);
        j.code = j.reprobe.verdict.code;
        if (j.code != j.firstProbeCode) {
            j.mixed = true;
            j.code = 0;
            return j;
        }
    }
    // Bumping into a new zone shows its next line at once; bumping into a wall after standing at
    // a zone ends that zone's display. Bumping into the same zone again changes nothing.
    j.runsEnter = j.code != s.terrainCode;
    return j;
}

void CPamuriView::StepMove(int direction) {
    const StepJudgement j = judgeStep(s_, direction);
    noteStep(j);

    // She turns first, also when the step then leaves the picture or is refused.
    s_.facing = direction;
    s_.spriteRowY = kStepRules[static_cast<std::size_t>(direction - 1)].spriteRowY;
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
