// Where the next step in a direction reads the picture: the points on the foot row it leads to.
#pragma once

#include "core/chara_geometry.h"
#include "core/direction.h"
#include "core/play_state.h"

#include <QPoint>
#include <array>

namespace pamuri {

// An up or down step reads two points, the image's left column and one pixel right of the image;
// a left or right step reads one point at the image's leading edge after the step. Points are not
// fitted to the picture; no points for a direction outside 1 to 4.
struct PointsAhead {
    std::array<QPoint, 2> at;
    int count = 0;
};

inline PointsAhead pointsAhead(const PlayState& s, int direction) {
    const int foot = s.charY + kFootRow;
    switch (direction) {
        case kUp: return {{QPoint(s.charX, foot - s.stepY), QPoint(s.charX + kCharWidth, foot - s.stepY)}, 2};
        case kRight: return {{QPoint(s.charX + s.stepX + kCharWidth, foot)}, 1};
        case kDown:
            return {{QPoint(s.charX, foot + s.stepY), QPoint(s.charX + kCharWidth, foot + s.stepY)}, 2};
        case kLeft: return {{QPoint(s.charX - s.stepX, foot)}, 1};
        default: return {};
    }
}

}  // namespace pamuri
