// How near a wall colour comes to the terrain colours: the nearest entry of the table, and whether
// a colour is a blend of two others as a paint program's anti-aliasing leaves it. The edit mode's
// explanations and the picture checks ask the same questions here.
#pragma once

#include "gfx/colour.h"
#include "core/terrain.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace pamuri::terrain {

// A wall this close in every channel was meant as the terrain colour.
inline constexpr int kNearSteps = 4;

// The largest difference of the three channels.
int colourSteps(COLORREF a, COLORREF b);

struct Nearest {
    const TerrainEntry* entry = nullptr;  // the nearest table colour; null only for an empty table
    int steps = 0;                        // how far it is, in the largest channel
};
// The nearest colour of the table (the first of equally near ones).
Nearest nearest(COLORREF colour);

// The terrain table's colours by the names an author knows them by; the near values of the table
// (130, 132, 134) go by the name of the colour they are near.
struct ColourName {
    COLORREF colour;
    const char* english;
    const char* japanese;  // UTF-8
};
const ColourName& colourName(COLORREF terrainColour);

// "R,G,B".
std::string rgbText(COLORREF colour);

// Whether c lies on the straight way from a to b in colour space, strictly between them, as the
// pixels a paint program blends along an anti-aliased edge do.
bool blendOf(COLORREF c, COLORREF a, COLORREF b);

// The side neighbours across an edge: at any slope one of them is inside the area and its
// opposite outside; the diagonals would also match corners where two wall areas meet beside a path.
inline constexpr std::array<std::pair<int, int>, 4> kAcross{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// Whether the wall pixel at (x, y) of a w by h picture blends the terrain pixel on one side with
// the colour on the other, as anti-aliasing leaves an edge: the index into kAcross of the terrain
// side, or -1. at(x, y) reads a pixel, isTerrain(x, y) says whether it is a terrain colour.
template <class At, class IsTerrain>
int blendAcross(int x, int y, int w, int h, At at, IsTerrain isTerrain) {
    const auto inside = [w, h](int px, int py) { return px >= 0 && py >= 0 && px < w && py < h; };
    for (std::size_t k = 0; k < kAcross.size(); ++k) {
        const auto [dx, dy] = kAcross[k];
        const int ax = x + dx, ay = y + dy, bx = x - dx, by = y - dy;
        if (!inside(ax, ay) || !inside(bx, by) || !isTerrain(ax, ay)) continue;
        const COLORREF c = at(x, y), a = at(ax, ay), b = at(bx, by);
        if (b != a && b != c && blendOf(c, a, b)) return static_cast<int>(k);
    }
    return -1;
}

}  // namespace pamuri::terrain
