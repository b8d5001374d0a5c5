// The areas of a map's picture: 4-connected ground of one kind, with what the search's steps
// probed of each.
#pragma once

#include "check/search.h"
#include "gfx/colour.h"

#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

namespace pamuri::check {

// What kind of ground a colour is, for the areas of a picture: 0 for a wall, 'R', 'Y' or 'B' for
// an answer colour, else 1 + the level it opens from.
int groundKind(COLORREF c);
std::string groundName(int kind);
// Passage ground, the one colour that opens from level 2.
inline constexpr int kPassageGround = 1 + 2;

struct GroundArea {
    int kind;
    QRect rect;
    COLORREF colour = 0;  // of its first pixel
    int pixels = 0;
    std::uint8_t flags = 0;     // the probe flags of all its pixels together, in states that can be played
    std::uint8_t mayFlags = 0;  // and in every state she may get into
};

// The 4-connected areas of one kind of ground, and which area each pixel is part of.
struct MapAreas {
    std::vector<GroundArea> list;
    std::vector<std::int32_t> label;  // per pixel: index into list, -1 for a wall
    int width = 0, height = 0;
    // The area at a pixel, or -1 outside the picture and on a wall.
    int at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height || label.empty()) return -1;
        return label[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

MapAreas areasOf(const SearchMap& map);

// Areas smaller than this are specks that the picture lints speak of, not ground.
constexpr int kSmallestArea = 20;

}  // namespace pamuri::check
