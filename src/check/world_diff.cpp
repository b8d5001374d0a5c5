// What an edit of a world changed, from two checks of it: the ground she reaches now or no longer
// (and whether only by answering a question again), the maps she enters, and the findings fixed
// and new.
#include "check/world_views.h"

#include "world/picture_file.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace pamuri::check {

namespace {

// Changes smaller than this are the ragged ends of her footprint, not ground.
constexpr int kSmallestChange = 40;

using Ground = std::int8_t;

// How well she reaches a pixel, for comparing: not at all, only with repeats, or at a level.
bool reached(Ground g) { return g >= GroundReach::kRepeatOnly; }

struct Change {
    Ground before, after;
    bool operator<(const Change& o) const { return std::tie(before, after) < std::tie(o.before, o.after); }
};

std::string box(const QRect& r) {
    return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + ")-(" + std::to_string(r.right()) + "," +
           std::to_string(r.bottom()) + ")";
}

std::string levelText(Ground g) {
    return g == GroundReach::kRepeatOnly ? "only by answering a question again" : "from level " + std::to_string(g);
}

// One line for a change of one area, or nothing when the change does not matter to her.
std::optional<std::string> describe(const Change& c, const std::string& area) {
    if (!reached(c.before) && reached(c.after))
        return "+ " + area + " is reachable" +
               (c.after == GroundReach::kRepeatOnly ? " (only by answering a question again)" : "");
    if (reached(c.before) && !reached(c.after)) return "- " + area + " is no longer reachable";
    if (c.before == GroundReach::kRepeatOnly && c.after >= 0) return "+ " + area + " is reachable without repeats";
    if (c.before >= 0 && c.after == GroundReach::kRepeatOnly) return "- " + area + " is no longer reachable without repeats";
    if (c.before >= 0 && c.after >= 0 && c.before != c.after)
        return (c.after < c.before ? "+ " : "- ") + area + " is reached " + levelText(c.after) + " (was " +
               levelText(c.before) + ")";
    return std::nullopt;
}

struct MapState {
    std::optional<Bitmap> picture;
    const MapReach* reach = nullptr;
    GroundReach ground;
};

MapState stateOf(const CheckedWorld& w, const std::string& map) {
    MapState s;
    s.picture = readPicture((w.dir / (map + ".bmp")).string());
    for (const MapReach& r : w.reach)
        if (r.map == map) s.reach = &r;
    if (s.picture) s.ground = groundReach(*s.picture, s.reach);
    return s;
}

// The areas of one map whose reach changed: pixels of one change that touch, side or corner.
void groundChanges(const std::string& map, const MapState& a, const MapState& b, std::vector<std::string>& out) {
    const int w = std::max(a.ground.width, b.ground.width), h = std::max(a.ground.height, b.ground.height);
    std::vector<bool> seen(std::size_t(w) * h, false);
    const auto changeAt = [&](int x, int y) { return Change{a.ground.at(x, y), b.ground.at(x, y)}; };
    const auto differs = [&](const Change& c) { return c.before != c.after && (reached(c.before) || reached(c.after)); };
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            const Change c = changeAt(x0, y0);
            if (seen[std::size_t(y0) * w + x0] || !differs(c)) continue;
            QRect rect;
            int pixels = 0;
            std::map<COLORREF, int> colours;
            std::vector<QPoint> stack{QPoint(x0, y0)};
            seen[std::size_t(y0) * w + x0] = true;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                rect = rect.united(QRect(p, QSize(1, 1)));
                ++pixels;
                const Bitmap* picture = reached(c.after) && b.picture ? &*b.picture : a.picture ? &*a.picture : nullptr;
                if (picture && p.x() < picture->width() && p.y() < picture->height()) ++colours[picture->pixel(p.x(), p.y())];
                for (int d = 0; d < 9; ++d) {
                    const int x = p.x() + d % 3 - 1, y = p.y() + d / 3 - 1;
                    if (x < 0 || y < 0 || x >= w || y >= h || seen[std::size_t(y) * w + x]) continue;
                    const Change n = changeAt(x, y);
                    if (n.before != c.before || n.after != c.after) continue;
                    seen[std::size_t(y) * w + x] = true;
                    stack.push_back(QPoint(x, y));
                }
            }
            if (pixels < kSmallestChange) continue;
            const COLORREF colour =
                colours.empty() ? CLR_INVALID
                                : std::max_element(colours.begin(), colours.end(),
                                                   [](auto& l, auto& r) { return l.second < r.second; })->first;
            const std::string area = "the " + terrainName(colour) + " ground of " + map + " at " + box(rect);
            if (const auto line = describe(c, area)) out.push_back(*line);
        }
}

std::string where(const Finding& f) {
    std::string s = f.file;
    if (f.line > 0) s += ":" + std::to_string(f.line);
    else if (f.rect) s += " at " + box(*f.rect);
    return s;
}

// The same finding in two versions: its code and file, the same line, and rectangles that meet.
bool same(const Finding& a, const Finding& b) {
    if (a.code != b.code || a.file != b.file || a.line != b.line) return false;
    if (a.rect && b.rect) return a.rect->adjusted(-2, -2, 2, 2).intersects(*b.rect);
    return a.rect.has_value() == b.rect.has_value();
}

}  // namespace

std::vector<std::string> worldDiff(const CheckedWorld& before, const CheckedWorld& after) {
    std::vector<std::string> out;
    std::set<std::string> entered[2], maps;
    for (int k = 0; k < 2; ++k)
        for (const MapReach& r : (k == 0 ? before : after).reach) {
            entered[k].insert(r.map);
            maps.insert(r.map);
        }
    for (const std::string& map : maps) {
        if (!entered[0].count(map)) out.push_back("+ map " + map + " is entered");
        if (!entered[1].count(map)) out.push_back("- map " + map + " is no longer entered");
        groundChanges(map, stateOf(before, map), stateOf(after, map), out);
    }
    for (const Finding& f : before.findings)
        if (std::none_of(after.findings.begin(), after.findings.end(), [&](const Finding& g) { return same(f, g); }))
            out.push_back("fixed: " + f.code + " on " + where(f));
    for (const Finding& f : after.findings)
        if (std::none_of(before.findings.begin(), before.findings.end(), [&](const Finding& g) { return same(f, g); }))
            out.push_back("new: " + std::string(severityName(f.severity)) + ": " + f.code + " on " + where(f) + ": " +
                          f.message);
    return out;
}

}  // namespace pamuri::check
