// The areas of a map's picture, filled a row's run at a time.
#include "check/terrain_areas.h"

#include "check/colour_cache.h"
#include "core/terrain.h"

#include <algorithm>

namespace pamuri::check {

// Splits a picture into 4-connected areas of one kind of ground. Colours are judged at level 3, so
// ground that opens that late still counts, and the fill compares kinds, not colours: two colours
// of one kind that touch become one area. areasOf does the filling and, if asked, keeps the runs
// it filled. MapAreas::at looks a pixel up in those runs and relies on areasOf having sorted them.
int groundKind(COLORREF c) {
    const terrain::Verdict v = terrain::judge(c, 3);
    if (v.rule == terrain::Rule::Answer) return v.code;
    if (!v.passable) return 0;
    return 1 + v.openFrom;
}

std::string groundName(int kind) {
    switch (kind) {
        case 'R': return "red answer area";
        case 'Y': return "yellow answer area";
        case 'B': return "blue answer area";
        case 1: return "path";
        case 2: return "ground that opens at level 1";
        case 3: return "passage ground (magenta, level 2)";
        default: return "ground that opens at level 3";
    }
}

// The last run that starts at or before the pixel is the only one that can hold it, since runs
// neither overlap nor pass the end of a row. In a picture 10 wide, (3,2) is pixel 23: a run from
// 21 of length 4 covers 21 to 24 and gives its area, one of length 2 ends at 22 and gives -1.
int MapAreas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || runs.empty()) return -1;
    const auto i = static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(width) + static_cast<std::uint32_t>(x);
    auto after = std::upper_bound(runs.begin(), runs.end(), i, [](std::uint32_t p, const Run& r) { return p < r.start; });
    if (after == runs.begin()) return -1;
    const Run& r = *std::prev(after);
    return i < r.start + r.length ? static_cast<int>(r.area) : -1;
}

MapAreas areasOf(const SearchMap& map, bool places) {
    const Bitmap& picture = map.loaded.sceneBitmap;
    MapAreas out;
    const int w = out.width = picture.width(), h = out.height = picture.height();
    const std::size_t uw = static_cast<std::size_t>(w), size = uw * static_cast<std::size_t>(h);
    // Which pixels are part of an area already: a bit a pixel. Their kinds are asked of the
    // picture's colours as the fill meets them.
    std::vector<bool> done(size);
    ColourCache kindOf(groundKind);
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * uw + static_cast<std::size_t>(x); };
    // Filled a row's run at a time, so that the pixels waiting are a few runs, not the whole area.
    std::vector<std::pair<int, int>> waiting;
    // Pixels are tried in reading order, so an area's index follows its first pixel, which also
    // gives its colour.
    for (std::size_t start = 0; start < size; ++start) {
        if (done[start]) continue;
        const int sx = static_cast<int>(start % uw), sy = static_cast<int>(start / uw);
        const COLORREF colour = picture.pixel(sx, sy);
        const int kind = kindOf(colour);
        if (kind == 0) continue;
        const auto label = static_cast<std::uint32_t>(out.list.size());
        GroundArea a{kind, QRect()};
        a.colour = colour;
        const auto same = [&](int x, int y) { return !done[index(x, y)] && kindOf(picture.pixel(x, y)) == a.kind; };
        int left = w, right = -1, top = h, bottom = -1;
        waiting = {{sx, sy}};
        while (!waiting.empty()) {
            const auto [x0, y] = waiting.back();
            waiting.pop_back();
            // Several runs can leave a start on the same stretch; once one of them has filled it,
            // the others are dropped here.
            if (!same(x0, y)) continue;
            int l = x0, r = x0;
            while (l > 0 && same(l - 1, y)) --l;
            while (r + 1 < w && same(r + 1, y)) ++r;
            for (int x = l; x <= r; ++x) {
                done[index(x, y)] = true;
                // Both probe arrays are read with the picture's own index, so they need an entry
                // for each of its pixels, row by row.
                a.flags |= map.probes[index(x, y)];
                a.mayFlags |= map.mayProbe[index(x, y)];
            }
            if (places)
                out.runs.push_back({static_cast<std::uint32_t>(index(l, y)), label, static_cast<std::uint16_t>(r - l + 1)});
            a.pixels += r - l + 1;
            left = std::min(left, l), right = std::max(right, r);
            top = std::min(top, y), bottom = std::max(bottom, y);
            for (int ny : {y - 1, y + 1}) {
                if (ny < 0 || ny >= h) continue;
                // One start is enough for each stretch of the next row. Under a run from 2 to 8,
                // ground at 0 to 4 and 6 to 9 gives starts at 2 and 6; the first grows left to 0
                // when its turn comes.
                for (int x = l; x <= r; ++x)
                    if (same(x, ny) && (x == l || !same(x - 1, ny))) waiting.emplace_back(x, ny);
            }
        }
        a.rect = QRect(QPoint(left, top), QPoint(right, bottom));
        out.list.push_back(a);
    }
    std::sort(out.runs.begin(), out.runs.end(), [](const MapAreas::Run& p, const MapAreas::Run& q) { return p.start < q.start; });
    return out;
}

}  // namespace pamuri::check
