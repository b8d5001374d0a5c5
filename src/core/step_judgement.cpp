// The judgement of one step: the picture's edges, the probes ahead of her feet, and what a refused
// step selects.
#include "core/step_judgement.h"

#include <cassert>

namespace pamuri {

namespace {

constexpr std::array<StepRule, 4> kStepRules{{{0, 0, -1}, {100, 1, 0}, {200, 0, 1}, {300, -1, 0}}};

// Whether the step would take her off the picture. The upward bound lets the top of the image
// leave the picture while her feet stay on it.
bool leavesPicture(const PlayState& s, int direction) {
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
QPoint fitToPicture(const PlayState& s, QPoint p) {
    if (p.x() == s.sceneWidth) p.setX(s.sceneWidth - 1);
    if (p.y() == s.sceneHeight) p.setY(s.sceneHeight - 1);
    return p;
}

}  // namespace

const StepRule& stepRule(int direction) {
    assert(isDirection(direction));
    return kStepRules[static_cast<std::size_t>(direction - 1)];
}

StepJudgement judgeStep(const PlayState& s, const PixelView& scene, int direction) {
    const StepRule& rule = stepRule(direction);
    StepJudgement j;
    j.direction = direction;
    if (leavesPicture(s, direction)) {
        j.outcome = StepOutcome::LeavesPicture;
        return j;
    }
    const auto probe = [&s, &scene](QPoint p) {
        p = fitToPicture(s, p);
        const COLORREF colour = scene.pixel(p.x(), p.y());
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

}  // namespace pamuri
