// One step of the character: the picture's edges, the probes ahead of her feet, the pose, the
// passage, and what a refused step does to the terrain code and to the zone on show.
#include "input/step_geometry.h"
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

void CPamuriView::StepMove(int direction) {
    assert(direction >= kUp && direction <= kLeft);
    const StepRule& rule = kStepRules[static_cast<std::size_t>(direction - 1)];

    // She turns first, also when the step then leaves the picture or is refused.
    s_.facing = direction;
    s_.spriteRowY = rule.spriteRowY;
    if (leavesPicture(s_, direction)) {
        NextMLoad(direction);
        return;
    }
    s_.prevTerrainCode = s_.terrainCode;

    // The scene buffer is read afresh for every point: nothing of it is kept across the calls
    // below, which can load another picture.
    const auto probe = [this](QPoint p, COLORREF& colour) {
        p = fitToPicture(s_, p);
        s_.probeX = p.x();
        s_.probeY = p.y();
        colour = s_.sceneBitmap.pixel(p.x(), p.y());
        return TerrainCheck(colour) != 0;
    };
    const PointsAhead ahead = pointsAhead(s_, direction);
    const bool twoPoints = ahead.count == 2;
    COLORREF first = CLR_INVALID, second = CLR_INVALID;
    const bool firstPassable = probe(ahead.at[0], first);
    const bool secondPassable = twoPoints && firstPassable && probe(ahead.at[1], second);

    if (firstPassable && (!twoPoints || secondPassable)) {
        s_.charX += rule.dx * s_.stepX;
        s_.charY += rule.dy * s_.stepY;
        // Up and down take the pose before a passage jump, left and right after it.
        if (twoPoints) advancePose(s_);
        if (first == terrain::kMagenta && (!twoPoints || second == terrain::kMagenta)) PassageJump();
        clearZoneMessage(s_);
        if (!twoPoints) advancePose(s_);
        return;
    }

    // Refused: she stays. Turning towards the obstacle makes her stand.
    if (s_.spriteRowY != s_.prevSpriteRowY) {
        s_.spriteFrameX = kStandingPose;
        clearZoneMessage(s_);
    }
    if (twoPoints) {
        // Up and down select the zone both points share, a passable point counting as none;
        // points that disagree select nothing and run no Enter action.
        if (firstPassable) s_.terrainCode = 0;
        s_.firstProbeCode = s_.terrainCode;
        probe(ahead.at[1], second);
        if (s_.terrainCode != s_.firstProbeCode) {
            s_.terrainCode = 0;
            return;
        }
    }
    // Bumping into a new zone shows its next line at once; bumping into a wall after standing at
    // a zone ends that zone's display. Bumping into the same zone again changes nothing.
    if (s_.terrainCode != s_.prevTerrainCode) OnKeyDown(VK_RETURN, 0, 0);
}

}  // namespace pamuri
