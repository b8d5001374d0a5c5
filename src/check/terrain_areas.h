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

// The 4-connected areas of one kind of ground and, when asked for, which area each pixel is part
// of. That is kept as the rows' runs of ground, not a label a pixel: a picture of millions of
// pixels that is mostly wall (or noise) holds a few runs, and a painted map a few a row.
struct MapAreas {
    std::vector<GroundArea> list;
    // A row's stretch of ground of one kind, all of one area; by where it starts.
    struct Run {
        std::uint32_t start;   // y * width + x of its first pixel
        std::uint32_t area;    // index into list
        std::uint16_t length;  // pixels, at most the picture's width
    };
    std::vector<Run> runs;  // sorted by start; empty unless asked for
    int width = 0, height = 0;
    // The area at a pixel, or -1 outside the picture, on a wall and where no runs were kept.
    int at(int x, int y) const;
};

// The areas of the map's picture; with places, also which area each pixel is part of.
MapAreas areasOf(const SearchMap& map, bool places);

// Areas smaller than this are specks that the picture lints speak of, not ground.
constexpr int kSmallestArea = 20;

}  // namespace pamuri::check
