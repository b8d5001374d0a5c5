// Pictures and comparisons of a whole checked world: each map with what she reaches of it, the
// maps laid out on their grid, and what an edit changed.
#pragma once

#include "check/finding.h"
#include "check/reach.h"
#include "gfx/bitmap.h"

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pamuri::check {

// What she reaches of a map's picture, pixel by pixel: the ground under her feet at the spots
// she stands at, for every colour she can ever walk on.
struct GroundReach {
    static constexpr std::int8_t kNotGround = -3;  // a wall or an answer area
    static constexpr std::int8_t kUnreached = -2;
    static constexpr std::int8_t kRepeatOnly = -1;  // only by answering a question again
    int width = 0, height = 0;
    std::vector<std::int8_t> level;  // else the lowest level at which she stands there
    std::int8_t at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height ? level[std::size_t(y) * width + x] : kNotGround;
    }
};
GroundReach groundReach(const Bitmap& picture, const MapReach* reach);
// The ground under her feet at a spot (her top-left corner): the foot row across her image and
// the probe beside it, half a step above and below, so that spots a step apart tile the ground.
QRect groundUnderFeet(int charX, int charY);

// One map: the ground tinted by the lowest level she reaches it at, unreached ground hatched,
// the findings' rectangles outlined, arrows at working edges and crosses at dead ends.
QImage mapOverlay(const Bitmap& picture, const MapReach* reach, const std::vector<Finding>& findings);

// The world's maps on their grid (x to the right, y upward; maps off the grid in rows apart),
// scaled to fit, with the edges that connect drawn between them and passages as arcs. One picture
// when every map stays visible in it; otherwise pages of the atlas at a size where they are, row
// by row from the top left.
std::vector<QImage> worldAtlas(const std::vector<std::pair<std::string, QImage>>& maps,
                               const std::vector<MapReach>& reach);

// One line a change between two checks of a world: ground she reaches now or no longer, maps
// entered now or no longer, findings fixed and new. Empty when nothing changed.
struct CheckedWorld {
    std::filesystem::path dir;
    std::vector<Finding> findings;
    std::vector<MapReach> reach;
};
std::vector<std::string> worldDiff(const CheckedWorld& before, const CheckedWorld& after);

// "pink", "light yellow", or "wall 12,34,56": a colour by the terrain name of its kind.
std::string terrainName(COLORREF colour);

}  // namespace pamuri::check
