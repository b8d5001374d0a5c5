// Turning the two searches into findings: where she is stuck, where she cannot get back, the
// ground no step reaches, the ground only a repeated question opens, and the edges and passages
// that lead nowhere; each with a play file that leads there, confirmed by replaying it.
#include "check/world_check.h"

#include "check/lint.h"
#include "check/lint_parts.h"
#include "text/cp932.h"
#include "world/map_judgement.h"
#include "world/picture_file.h"
#include "world/terrain.h"

#include <QRect>
#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>

namespace pamuri::check {

namespace {

// Her feet: the row charY + 71 across the 48 pixels of her image.
QRect footOf(QPoint at) { return QRect(at.x(), at.y() + 71, 48, 1); }

// A state found with the spot it stands for.
struct Found {
    StateRef state;
    QPoint at;
};

// Spots of one map that lie a step apart belong to one place.
std::vector<std::vector<Found>> places(const WorldSearch& search, const std::vector<Found>& found) {
    std::map<std::tuple<int, int, int>, std::vector<Found>> at;
    for (const Found& f : found) at[{search.nodes()[f.state.node].map, f.at.x(), f.at.y()}].push_back(f);
    std::set<std::tuple<int, int, int>> left;
    for (const auto& [k, v] : at) left.insert(k);
    std::vector<std::vector<Found>> out;
    while (!left.empty()) {
        std::vector<std::tuple<int, int, int>> queue{*left.begin()};
        left.erase(left.begin());
        std::vector<Found> group;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const auto [m, x, y] = queue[i];
            const auto& fs = at[queue[i]];
            group.insert(group.end(), fs.begin(), fs.end());
            // The spots a step away on the same map, up to the next that is not.
            for (auto it = left.lower_bound({m, x - 18, INT_MIN});
                 it != left.end() && std::get<0>(*it) == m && std::get<1>(*it) <= x + 18;) {
                if (std::abs(std::get<2>(*it) - y) <= 12) {
                    queue.push_back(*it);
                    it = left.erase(it);
                } else {
                    ++it;
                }
            }
        }
        out.push_back(std::move(group));
    }
    return out;
}

// The state of a group reached by the fewest keys.
const Found& nearest(const WorldSearch& search, const std::vector<Found>& group) {
    return *std::min_element(group.begin(), group.end(), [&](const Found& a, const Found& b) {
        return search.distance(a.state) < search.distance(b.state);
    });
}

QRect feetOf(const std::vector<Found>& group) {
    QRect r;
    for (const Found& f : group) r = r.united(footOf(f.at));
    return r;
}

const char* directionName(int d) { return d == 1 ? "up" : d == 2 ? "right" : d == 3 ? "down" : "left"; }

// What kind of ground a colour is, for the areas of a picture; 0 for a wall.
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

struct Area {
    int kind;
    QRect rect;
    COLORREF colour = 0;  // of its first pixel
    int pixels = 0;
    std::uint8_t flags = 0;  // the probe flags of all its pixels together
};

// The 4-connected areas of one kind of ground, and which area each pixel is part of.
struct MapAreas {
    std::vector<Area> list;
    std::vector<std::int32_t> label;  // per pixel: index into list, -1 for a wall
    int width = 0, height = 0;
    // The area at a pixel, or -1 outside the picture and on a wall.
    int at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height || label.empty()) return -1;
        return label[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

MapAreas areasOf(const SearchMap& map) {
    const Bitmap& picture = map.loaded.sceneBitmap;
    MapAreas out;
    const int w = out.width = picture.width(), h = out.height = picture.height();
    const std::size_t uw = static_cast<std::size_t>(w), size = uw * static_cast<std::size_t>(h);
    std::vector<std::uint8_t> kind(size);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            kind[static_cast<std::size_t>(y) * uw + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(groundKind(picture.pixel(x, y)));
    out.label.assign(size, -1);
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * uw + static_cast<std::size_t>(x); };
    // Filled a row's run at a time, so that the pixels waiting are a few runs, not the whole area.
    std::vector<std::pair<int, int>> waiting;
    for (std::size_t start = 0; start < size; ++start) {
        if (out.label[start] >= 0 || kind[start] == 0) continue;
        const auto label = static_cast<std::int32_t>(out.list.size());
        const int sx = static_cast<int>(start % uw), sy = static_cast<int>(start / uw);
        Area a{kind[start], QRect()};
        a.colour = picture.pixel(sx, sy);
        const auto same = [&](int x, int y) {
            const std::size_t i = index(x, y);
            return out.label[i] < 0 && kind[i] == a.kind;
        };
        int left = w, right = -1, top = h, bottom = -1;
        waiting = {{sx, sy}};
        while (!waiting.empty()) {
            const auto [x0, y] = waiting.back();
            waiting.pop_back();
            if (!same(x0, y)) continue;
            int l = x0, r = x0;
            while (l > 0 && same(l - 1, y)) --l;
            while (r + 1 < w && same(r + 1, y)) ++r;
            for (int x = l; x <= r; ++x) {
                out.label[index(x, y)] = label;
                a.flags |= map.probes[index(x, y)];
            }
            a.pixels += r - l + 1;
            left = std::min(left, l), right = std::max(right, r);
            top = std::min(top, y), bottom = std::max(bottom, y);
            for (int ny : {y - 1, y + 1}) {
                if (ny < 0 || ny >= h) continue;
                for (int x = l; x <= r; ++x)
                    if (same(x, ny) && (x == l || !same(x - 1, ny))) waiting.emplace_back(x, ny);
            }
        }
        a.rect = QRect(QPoint(left, top), QPoint(right, bottom));
        out.list.push_back(a);
    }
    return out;
}

// Areas smaller than this are specks that the picture lints speak of, not ground.
constexpr int kSmallestArea = 20;

struct Builder {
    const WorldSearch& search;
    const std::string& start;
    std::vector<Finding>& out;
    std::vector<std::pair<std::size_t, std::string>> plays;  // finding, play file text

    void add(Finding f, std::optional<Found> at, const std::string& comment) {
        if (at)
            plays.emplace_back(out.size(),
                               playFile(search, start, search.pathTo(at->state, at->at), comment));
        out.push_back(std::move(f));
    }
    std::string file(std::uint16_t map) const { return search.relativeName(map) + ".bmp"; }
};

std::string pointText(QPoint p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }

// "(x,y)" for one point, "(x,y)-(x,y)" for the corners of several.
std::string rangeText(const std::vector<QPoint>& points) {
    QRect r;
    for (QPoint p : points) r = r.united(QRect(p, QSize(1, 1)));
    return r.width() == 1 && r.height() == 1 ? pointText(r.topLeft())
                                             : pointText(r.topLeft()) + "-" + pointText(r.bottomRight());
}

std::string feetText(const QRect& r) { return rangeText({r.topLeft(), r.bottomRight()}); }

// Why a way off a map refuses her, with the point of the next picture it looked at taken out, so
// that the spots along one edge with the same cause are told once: "FILE at (x,y) is r,g,b, what"
// becomes the cause "FILE|what" with its point and colour.
struct Cause {
    std::string key;
    std::string file, what;  // both empty when the text names no point
    std::optional<QPoint> point;
    std::string colour;
};
Cause causeOf(const std::string& why) {
    static const std::regex pointed(R"(^(.*\.bmp) at \((-?\d+),(-?\d+)\) is (\d+,\d+,\d+), (.*)$)");
    std::smatch m;
    if (!std::regex_match(why, m, pointed)) return {why, {}, {}, std::nullopt, {}};
    return {m[1].str() + "|" + m[5].str(), m[1].str(), m[5].str(),
            QPoint(std::stoi(m[2].str()), std::stoi(m[3].str())), m[4].str()};
}

// The causes of several spots told in one sentence: the points of the next picture it looked at
// as one range.
std::string causeText(const std::vector<Cause>& causes) {
    const Cause& c = causes.front();
    if (!c.point) return c.key;
    std::vector<QPoint> points;
    std::set<std::string> colours;
    for (const Cause& each : causes) {
        points.push_back(*each.point);
        colours.insert(each.colour);
    }
    std::string colour;
    for (const std::string& each : colours) colour += (colour.empty() ? "" : " or ") + each;
    return c.file + " at " + rangeText(points) + " is " + colour + ", " + c.what;
}

// The refusal of an entry as the game judges it, told as the search tells the others.
std::optional<std::string> refusal(const EntryJudgement& entry, const std::string& target) {
    switch (entry.kind) {
        case EntryJudgement::Kind::Accepted: return std::nullopt;
        case EntryJudgement::Kind::Unreadable: return target + ".bmp does not read as a picture";
        case EntryJudgement::Kind::TooNarrow: return target + ".bmp is narrower than her right side here";
        case EntryJudgement::Kind::NoFacing: return "she faces no direction";
        case EntryJudgement::Kind::Refused: break;
    }
    const COLORREF c = entry.colour;
    const char* rule = entry.verdict.rule == terrain::Rule::Answer   ? "an answer colour"
                       : entry.verdict.rule == terrain::Rule::Closed ? "ground closed at this level"
                                                                     : "a wall";
    std::string why = target + ".bmp at " + pointText(entry.probe) + " is " + std::to_string(GetRValue(c)) + "," +
                      std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c)) + ", " + rule;
    if (entry.verdict.rule == terrain::Rule::Closed)
        why += " (it opens at level " + std::to_string(entry.verdict.openFrom) + ")";
    return why;
}

// What the checks share: the two searches and the areas of each map's picture.
struct Findings {
    const WorldSearch& game;
    const WorldSearch& once;
    Builder& b;
    std::vector<MapAreas> areas;
    // Gated ground that never opens, by map: the ground only a repeated answer reaches behind it
    // is told by it.
    std::map<std::uint16_t, std::vector<QRect>> closed;

    Findings(const WorldSearch& g, const WorldSearch& o, Builder& builder) : game(g), once(o), b(builder) {
        std::set<std::uint16_t> passages;
        for (const MapChangeSite& site : game.mapChanges())
            if (site.kind == MapChangeSite::Kind::DeadPassage) passages.insert(game.nodes()[site.node].map);
        for (std::uint16_t m = 0; m < game.maps().size(); ++m) {
            areas.push_back(areasOf(game.maps()[m]));
            // Which area a pixel is part of is asked only of maps with a passage that fails.
            if (!passages.count(m)) std::vector<std::int32_t>().swap(areas.back().label);
        }
    }

    std::optional<Found> nearestAt(std::uint32_t node, QPoint at) const {
        const std::optional<StateRef> state = game.nearestStates()[node];
        if (!state) return std::nullopt;
        return Found{*state, at};
    }
    // The site of a group nearest to the start.
    std::optional<Found> nearestOf(const std::vector<const MapChangeSite*>& sites) const {
        std::optional<Found> best;
        for (const MapChangeSite* s : sites)
            if (const std::optional<Found> f = nearestAt(s->node, s->at);
                f && (!best || game.distance(f->state) < game.distance(best->state)))
                best = f;
        return best;
    }

    void incomplete();
    void stuck();
    void noWayBack();
    void repeatOnly();
    void deadEnds();
    void selfWraps();
    void deadPassages();
    void unreachedGround();
    void neverOpens();
};

void Findings::incomplete() {
    b.add({"search-incomplete", Severity::Warning, b.file(0), 0, std::nullopt,
           "the search stopped after " + std::to_string(game.nodes().size() + once.nodes().size()) +
               " states: nothing it reports about stuck, no-way-back, unreachable and repeat-only ground "
               "holds; split the world into fewer questions a map",
           ""},
          std::nullopt, "");
}

// Stuck: no key ever moves her again.
void Findings::stuck() {
    const auto& nodes = game.nodes();
    std::vector<Found> stuck;
    for (StateRef s : game.stuck()) stuck.push_back({s, QPoint(nodes[s.node].x, nodes[s.node].y)});
    for (const auto& place : places(game, stuck)) {
        const Found& n = nearest(game, place);
        b.add({"stuck", Severity::Error, b.file(nodes[n.state.node].map), 0, feetOf(place),
               "she can get here and then no key ever moves her again (all four steps are refused); "
               "close the gap that lets her in or open a way out",
               ""},
              n, "stuck: no key moves her from here");
    }
}

// The move after which the first map is out of her reach, on her way to a state from which it is:
// the first way onto that state's map she can take, followed back over maps that are themselves
// out of reach of the first map. None when she got there without changing maps.
std::optional<MapTry> oneWayMove(const WorldSearch& search, StateRef state) {
    const auto& nodes = search.nodes();
    const auto& nearest = search.nearestStates();
    std::set<std::uint32_t> lost;
    for (StateRef s : search.noWayBack()) lost.insert(s.node);
    // Each spot she stands on, with the nearest state there and whether that node is lost.
    std::map<std::tuple<int, int, int>, std::pair<std::size_t, bool>> spot;
    for (std::uint32_t n = 0; n < nodes.size(); ++n) {
        if (!nearest[n]) continue;
        const std::size_t d = search.distance(*nearest[n]);
        for (QPoint p : search.spots(n)) {
            auto [it, added] = spot.try_emplace({nodes[n].map, p.x(), p.y()}, d, lost.count(n) > 0);
            if (!added && d < it->second.first) it->second = {d, lost.count(n) > 0};
        }
    }
    std::optional<MapTry> move;
    std::uint16_t onto = nodes[state.node].map;
    for (std::size_t hops = 0; hops < search.maps().size(); ++hops) {
        const MapTry* best = nullptr;
        std::pair<std::size_t, bool> from{};
        for (const MapTry& t : search.mapTries()) {
            if (!t.works || t.map == onto || t.target != search.relativeName(onto)) continue;
            const auto it = spot.find({t.map, t.at.x(), t.at.y()});
            if (it == spot.end()) continue;
            // A way in from where she can still get back comes first, then the nearest.
            if (!best || std::make_pair(it->second.second, it->second.first) <
                             std::make_pair(from.second, from.first)) {
                best = &t;
                from = it->second;
            }
        }
        if (!best) break;
        move = *best;
        if (!from.second || best->map == 0) break;
        onto = best->map;
    }
    return move;
}

// No way back: from here the first map can never be reached again; one finding for each move
// that took her there one way.
void Findings::noWayBack() {
    const auto& nodes = game.nodes();
    std::vector<Found> noWayBack;
    for (StateRef s : game.noWayBack()) noWayBack.push_back({s, QPoint(nodes[s.node].x, nodes[s.node].y)});
    std::vector<std::vector<Found>> lost = places(game, noWayBack);
    std::sort(lost.begin(), lost.end(), [&](const auto& a, const auto& c) {
        return game.distance(nearest(game, a).state) < game.distance(nearest(game, c).state);
    });
    std::set<std::tuple<int, int, int, int, bool>> told;
    for (const auto& place : lost) {
        const Found& n = nearest(game, place);
        const std::uint16_t map = nodes[n.state.node].map;
        const std::optional<MapTry> move = oneWayMove(game, n.state);
        const auto key = move ? std::make_tuple(int(move->map), move->at.x(), move->at.y(), move->direction,
                                                move->passage)
                              : std::make_tuple(int(map), -1, -1, 0, false);
        if (!told.insert(key).second) continue;
        std::string how = "; add a way back (an edge or a passage)";
        if (move)
            how = ": she came onto " + game.relativeName(map) + " one way, by " +
                  (move->passage ? std::string("the passage she steps onto going ") + directionName(move->direction)
                                 : std::string("leaving ") + directionName(move->direction)) +
                  " from " + b.file(move->map) + " at " + feetText(footOf(move->at)) + ", and from " +
                  move->target + " nothing leads back; add a way back (an edge or a passage), or close that way";
        b.add({"no-way-back", Severity::Warning, b.file(map), 0, footOf(n.at),
               "from here she can never get back to the first map " + game.relativeName(0) + how, ""},
              n, "no-way-back: the first map can never be reached again from here");
    }
}

// Ground only a repeated question opens.
void Findings::repeatOnly() {
    const auto& nodes = game.nodes();
    std::set<std::tuple<std::string, int, int>> reachedOnce;
    for (std::uint32_t n = 0; n < once.nodes().size(); ++n)
        for (QPoint p : once.spots(n)) reachedOnce.insert({once.relativeName(once.nodes()[n].map), p.x(), p.y()});
    std::vector<Found> repeatOnly;
    const std::vector<std::optional<StateRef>>& nearestOf = game.nearestStates();
    for (std::uint32_t n = 0; n < nodes.size(); ++n) {
        if (!nearestOf[n]) continue;
        for (QPoint p : game.spots(n))
            if (!reachedOnce.count({game.relativeName(nodes[n].map), p.x(), p.y()}))
                repeatOnly.push_back({*nearestOf[n], p});
    }
    for (const auto& place : places(game, repeatOnly)) {
        const Found& n = nearest(game, place);
        const auto gates = closed.find(game.nodes()[n.state.node].map);
        const auto behindGate = [&](const Found& f) {
            const GameState& s = game.maps()[gates->first].loaded;
            const QRect feet = footOf(f.at).adjusted(-s.stepX, -s.stepY, s.stepX, s.stepY);
            return std::any_of(gates->second.begin(), gates->second.end(),
                               [&](const QRect& r) { return r.intersects(feet); });
        };
        if (gates != closed.end() && std::any_of(place.begin(), place.end(), behindGate)) continue;
        b.add({"repeat-only", Severity::Warning, b.file(nodes[n.state.node].map), 0, feetOf(place),
               "she reaches this ground only by answering a question again (after Backspace or leaving "
               "the map); give the map another question or open the ground at a lower level",
               ""},
              n, "repeat-only: reached only by answering a question again");
    }
}

// A refused step off an edge, with its cause.
struct DeadSpot {
    const MapChangeSite* site;
    Cause cause;
};

// Dead ends: one finding for each run of spots along one edge that are refused for one cause. A
// way off an edge onto the same map that refuses her is a dead end too: the game says so.
void Findings::deadEnds() {
    const auto& nodes = game.nodes();
    std::map<std::tuple<int, int, std::string>, std::vector<DeadSpot>> byCause;  // map, direction, cause
    std::vector<std::unique_ptr<MapChangeSite>> wrapped;
    for (const MapChangeSite& site : game.mapChanges()) {
        const Node& n = nodes[site.node];
        const MapChangeSite* dead = &site;
        if (site.kind == MapChangeSite::Kind::SelfWrap && !site.passage) {
            const SearchMap& map = game.maps()[n.map];
            GameState probe = map.loaded;
            probe.charX = site.at.x();
            probe.charY = site.at.y();
            probe.facing = site.direction;
            probe.level = n.level;
            const std::optional<std::string> why =
                refusal(judgeEntry(probe, &map.loaded.sceneBitmap), game.relativeName(n.map));
            if (!why) continue;
            wrapped.push_back(std::make_unique<MapChangeSite>(site));
            wrapped.back()->why = "it leads back onto the same map, and " + *why;
            dead = wrapped.back().get();
        } else if (site.kind != MapChangeSite::Kind::DeadEnd) {
            continue;
        }
        Cause c = causeOf(dead->why);
        byCause[{n.map, site.direction, c.key}].push_back({dead, std::move(c)});
    }
    for (auto& [key, spots] : byCause) {
        const auto [map, direction, cause] = key;
        const bool vertical = direction == 1 || direction == 3;
        const auto along = [&](const DeadSpot& s) { return vertical ? s.site->at.x() : s.site->at.y(); };
        std::sort(spots.begin(), spots.end(),
                  [&](const DeadSpot& a, const DeadSpot& c) { return along(a) < along(c); });
        const GameState& loaded = game.maps()[static_cast<std::size_t>(map)].loaded;
        const int step = vertical ? loaded.stepX : loaded.stepY;
        for (std::size_t first = 0; first < spots.size();) {
            std::size_t end = first + 1;
            while (end < spots.size() && along(spots[end]) - along(spots[end - 1]) <= step) ++end;
            std::vector<const MapChangeSite*> span;
            std::vector<Cause> causes;
            QRect feet;
            for (std::size_t i = first; i < end; ++i) {
                span.push_back(spots[i].site);
                causes.push_back(spots[i].cause);
                feet = feet.united(footOf(spots[i].site->at));
            }
            b.add({"dead-end", Severity::Note, b.file(static_cast<std::uint16_t>(map)), 0, feet,
                   std::string("leaving ") + directionName(direction) +
                       " here is a dead end (the game says 行き止まりです。): " + causeText(causes) +
                       "; paint a path at the entry point if she should get in",
                   ""},
                  nearestOf(span),
                  "dead-end: the next step " + std::string(directionName(direction)) + " is refused");
            first = end;
        }
    }
}

// Ways off an edge, or through a passage, that lead back onto the same map: one finding an edge.
void Findings::selfWraps() {
    const auto& nodes = game.nodes();
    std::map<std::tuple<int, int, bool>, QRect> edges;  // map, direction, passage: her feet
    for (const MapChangeSite& site : game.mapChanges())
        if (site.kind == MapChangeSite::Kind::SelfWrap) {
            QRect& feet = edges[{nodes[site.node].map, site.direction, site.passage}];
            feet = feet.united(footOf(site.at));
        }
    for (const auto& [key, feet] : edges) {
        const auto [map, direction, passage] = key;
        const std::string what = passage ? std::string("the passage she steps onto going ") + directionName(direction)
                                         : std::string("leaving ") + directionName(direction);
        b.add({"self-wrap", Severity::Warning, b.file(static_cast<std::uint16_t>(map)), 0, feet,
               what + " leads back onto the same map (no other picture lies on its grid line); add the "
                      "neighbouring map or close the edge",
               ""},
              std::nullopt, "");
    }
}

// Passages that lead nowhere: one finding a passage, the whole magenta area, with every way it
// refuses her.
void Findings::deadPassages() {
    const auto& nodes = game.nodes();
    struct Passage {
        std::vector<const MapChangeSite*> sites;
        std::map<int, std::vector<Cause>> causes;  // by the direction she faces
        QRect feet;
    };
    std::map<std::pair<int, int>, Passage> passages;  // map, area
    std::map<std::pair<int, int>, Passage> backs;      // ways back to another map that do not read
    for (const MapChangeSite& site : game.mapChanges()) {
        if (site.kind != MapChangeSite::Kind::DeadPassage) continue;
        const Node& n = nodes[site.node];
        // Coming back to a spot of this very map is what a failed passage leaves behind: its own
        // finding says so.
        if (n.returnMap == n.map) continue;
        const GameState& loaded = game.maps()[n.map].loaded;
        const int dx = site.direction == 2 ? loaded.stepX : site.direction == 4 ? -loaded.stepX : 0;
        const int dy = site.direction == 3 ? loaded.stepY : site.direction == 1 ? -loaded.stepY : 0;
        // The magenta area under her feet after the step onto it.
        int area = -1;
        const MapAreas& areas = this->areas[n.map];
        const QPoint to = site.at + QPoint(dx, dy);
        for (int x = to.x(); x <= to.x() + 48 && area < 0; ++x) {
            const int a = areas.at(x, to.y() + 71);
            if (a >= 0 && areas.list[static_cast<std::size_t>(a)].kind == 3) area = a;
        }
        Passage& p = (n.returnMap != Node::kNoMap ? backs : passages)[{n.map, area}];
        p.sites.push_back(&site);
        p.causes[site.direction].push_back(causeOf(site.why));
        p.feet = p.feet.united(footOf(site.at));
    }
    const auto where = [&](int map, int area, const Passage& p) {
        return area >= 0 ? this->areas[static_cast<std::size_t>(map)].list[static_cast<std::size_t>(area)].rect
                         : p.feet;
    };
    for (const auto& [key, p] : passages) {
        const auto [map, area] = key;
        // The same cause going several ways is told once; a point of another picture belongs to
        // the way that looks at it.
        std::map<std::pair<int, std::string>, std::pair<std::vector<int>, std::vector<Cause>>> byCause;
        for (const auto& [direction, causes] : p.causes)
            for (const Cause& c : causes) {
                auto& [directions, same] = byCause[{c.point ? direction : 0, c.key}];
                if (directions.empty() || directions.back() != direction) directions.push_back(direction);
                same.push_back(c);
            }
        std::string ways;
        for (const auto& [k, cause] : byCause) {
            const auto& [directions, same] = cause;
            std::string going;
            for (std::size_t i = 0; i < directions.size(); ++i)
                going += std::string(i == 0 ? "" : i + 1 == directions.size() ? " or " : ", ") +
                         directionName(directions[i]);
            ways += std::string(ways.empty() ? "" : "; ") + "stepping onto it going " + going +
                    ", she is sent on to the neighbour she faces, but " + causeText(same);
        }
        b.add({"dead-passage", Severity::Warning, b.file(static_cast<std::uint16_t>(map)), 0, where(map, area, p),
               "this passage leads nowhere: " + ways +
                   ". A failed passage still sets her way back: the next passage she steps on, here or on "
                   "another map, takes her back to the spot on " +
                   game.relativeName(static_cast<std::uint16_t>(map)) +
                   " where this one failed instead of leading on. Put a map where the passage leads, paint "
                   "an entry there, or paint the passage as a path",
               ""},
              nearestOf(p.sites), "dead-passage: the next step onto the passage leads nowhere");
    }
    for (const auto& [key, p] : backs) {
        const auto [map, area] = key;
        const std::string back = p.sites.front()->target;
        b.add({"dead-passage", Severity::Warning, b.file(static_cast<std::uint16_t>(map)), 0, where(map, area, p),
               "this passage should take her back to " + back + ", where she came from through a passage, but " +
                   back + ".bmp does not read as a picture now; make it one the game reads",
               ""},
              nearestOf(p.sites), "dead-passage: the way back does not read");
    }
}

// Ground no step ever probes, and answer areas that never speak.
void Findings::unreachedGround() {
    for (std::uint16_t m = 0; m < game.maps().size(); ++m) {
        for (const Area& a : areas[m].list) {
            if (a.pixels < kSmallestArea) continue;
            const bool answer = a.kind == 'R' || a.kind == 'Y' || a.kind == 'B';
            if (!(a.flags & SearchMap::kProbed)) {
                b.add({"unreachable", Severity::Warning, b.file(m), 0, a.rect,
                       "this " + groundName(a.kind) + " (" + std::to_string(a.pixels) +
                           " pixels) is never reached: she never stands next to it at any level; connect it "
                           "to a path or paint it as a wall",
                       ""},
                      std::nullopt, "");
            } else if (answer && !(a.flags & SearchMap::kSpoke) && (a.flags & SearchMap::kHalfMet)) {
                b.add({"half-met-area", Severity::Warning, b.file(m), 0, a.rect,
                       "no up or down step meets this " + groundName(a.kind) +
                           " with both probe points (she probes at charX and charX + 48), so it never "
                           "speaks; widen it or centre it on the path",
                       ""},
                      std::nullopt, "");
            }
        }
    }
}

int questionsOf(const GameState& s) {
    int questions = 0;
    const MbString asked = mb("問");
    const auto count = [&](const ScriptTable& tags, int n) {
        for (int i = 1; i <= n && i < static_cast<int>(tags.size()); ++i) questions += tags[static_cast<std::size_t>(i)] == asked;
    };
    count(s.talkTag, s.talkCount);
    count(s.blueTag, s.blueCount);
    count(s.redTag, s.redCount);
    count(s.yellowTag, s.yellowCount);
    return questions;
}

// Gated ground she stands next to but whose level her map never reaches, as the author means
// it: each question answered right once.
void Findings::neverOpens() {
    std::map<std::string, int> mostOnce, most;
    const auto highest = [](const WorldSearch& s, std::map<std::string, int>& out) {
        for (std::uint32_t n = 0; n < s.nodes().size(); ++n)
            if (s.nearestStates()[n]) {
                int& level = out.try_emplace(s.relativeName(s.nodes()[n].map), -1).first->second;
                level = std::max<int>(level, s.nodes()[n].level);
            }
    };
    highest(once, mostOnce);
    highest(game, most);
    for (std::uint16_t m = 0; m < game.maps().size(); ++m) {
        const auto reached = mostOnce.find(game.relativeName(m));
        if (reached == mostOnce.end()) continue;
        const int questions = questionsOf(game.maps()[m].loaded);
        for (const Area& a : areas[m].list) {
            const bool gated = a.kind >= 2 && a.kind <= 4;
            if (!gated || a.pixels < kSmallestArea || !(a.flags & SearchMap::kProbed)) continue;
            const int opens = a.kind - 1;
            if (opens <= reached->second) continue;
            closed[m].push_back(a.rect);
            const bool again = most[game.relativeName(m)] >= opens;
            b.add({"never-opens", Severity::Warning, b.file(m), 0, a.rect,
                   "this " + describeTerrain(a.colour) + " (" + std::to_string(a.pixels) +
                       " pixels) never opens: it opens at level " + std::to_string(opens) +
                       ", but the most this map reaches is level " + std::to_string(reached->second) +
                       ", and its script has " + std::to_string(questions) +
                       (questions == 1 ? " question" : " questions") +
                       " (each right answer raises the level by one, up to 3)" +
                       (again ? "; only answering a question again (after Backspace or leaving the map) opens it"
                              : "") +
                       ". Give the map more questions or paint the ground in a colour that opens at a lower level",
                   ""},
                  std::nullopt, "");
        }
    }
}

void searchFindings(const WorldSearch& game, const WorldSearch& once, Builder& b) {
    Findings f(game, once, b);
    // A guard only: what the search did not reach proves nothing when it stopped early.
    if (!game.complete() || !once.complete()) return f.incomplete();
    f.stuck();
    f.noWayBack();
    f.neverOpens();
    f.repeatOnly();
    f.deadEnds();
    f.selfWraps();
    f.deadPassages();
    f.unreachedGround();
}

void unreachedMaps(const CheckOptions& o, const WorldSearch& game, std::vector<Finding>& out) {
    std::set<std::string> entered;
    for (std::uint16_t m = 0; m < game.maps().size(); ++m) entered.insert(game.relativeName(m));
    for (const std::string& name : worldMaps(o.dir))
        if (!entered.count(name))
            out.push_back({"unreached-map", Severity::Warning, name + ".bmp", 0, std::nullopt,
                           "no edge or passage from the first map " + o.start +
                               " ever leads to this map; give it a neighbour on its grid line or a passage",
                           ""});
}

// Entries named like a picture that are no file: the game passes them by as if no map were there.
void strangeMaps(const std::filesystem::path& dir, std::vector<Finding>& out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".bmp") continue;
        std::error_code status;
        const fs::file_status s = fs::status(it->path(), status);
        if (fs::is_regular_file(s)) continue;
        const char* what = fs::is_directory(s) ? "a folder"
                           : fs::is_fifo(s)    ? "a named pipe"
                           : status            ? "a link that leads to no file"
                                               : "no file but a device or socket";
        out.push_back({"not-a-picture", Severity::Warning, it->path().lexically_relative(dir).generic_string(), 0,
                       std::nullopt,
                       std::string("this is ") + what +
                           ", not a picture file: the game passes it by as if there were no map here, so the "
                           "edges of its neighbours do not lead to it. Rename it or put a picture in its place",
                       ""});
    }
}

}  // namespace

std::vector<std::string> worldMaps(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // Folder links are not followed, so a link loop ends nowhere; a folder that cannot be read is passed by.
    for (auto it = std::filesystem::recursive_directory_iterator(
             dir, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".bmp") continue;
        std::string rel = it->path().lexically_relative(dir).generic_string();
        names.push_back(rel.substr(0, rel.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string expectLine(const WorldSearch& search, std::uint16_t map, QPoint at, int level) {
    return "expect mapBaseName=\"" + search.relativeName(map) + "\" charX=" + std::to_string(at.x()) +
           " charY=" + std::to_string(at.y()) + " level=" + std::to_string(level) + "\n";
}

std::string playFile(const WorldSearch& search, const std::string& start, const WorldSearch::Path& path,
                     const std::string& comment) {
    std::string text =
        "# " + comment + "\n# Run it with the checked folder as the start directory.\nstart " + start + "\n";
    for (std::uint8_t k : path.keys) text += "key " + keyName(k) + "\n";
    return text + expectLine(search, path.map, path.at, path.level);
}

CheckResult checkWorld(const CheckOptions& o, const Replay& replay) {
    CheckResult result;
    std::error_code ec;
    if (!std::filesystem::is_directory(o.dir, ec)) {
        result.error = "no such folder: " + o.dir.string();
        return result;
    }
    const std::string prefix = o.dir.string() + "/";
    strangeMaps(o.dir, result.findings);
    PictureCache pictures;
    for (const std::string& name : worldMaps(o.dir)) {
        // Read on its own, not kept: a folder may hold thousands of pictures the search never enters.
        const std::optional<Bitmap> picture = readPicture(prefix + name + ".bmp");
        std::vector<Finding> lints = lintMap(o.dir, name, picture ? &*picture : nullptr);
        result.findings.insert(result.findings.end(), lints.begin(), lints.end());
    }

    WorldSearch game(prefix, SearchMode::AsTheGameAllows, pictures);
    WorldSearch once(prefix, SearchMode::EachQuestionOnce, pictures);
    if (!game.start(o.start) || !once.start(o.start)) {
        result.error = "the first map " + o.start + ".bmp does not read as a picture in " + o.dir.string();
        return result;
    }
    game.run(o.stateLimit);
    once.run(o.stateLimit);
    result.states = game.statesSearched() + once.statesSearched();
    result.reach = reachOf(once, game);

    Builder b{game, o.start, result.findings, {}};
    searchFindings(game, once, b);
    unreachedMaps(o, game, result.findings);

    // Every path is confirmed by the play runner before it is reported with its play file.
    if (!o.reproDir.empty()) {
        std::filesystem::create_directories(o.reproDir, ec);
        int number = 0;
        for (const auto& [at, text] : b.plays) {
            Finding& f = result.findings[at];
            char name[64];
            std::snprintf(name, sizeof name, "%02d-%s.play", ++number, f.code.c_str());
            const std::filesystem::path file = std::filesystem::absolute(o.reproDir / name, ec);
            std::ofstream(file, std::ios::binary) << text;
            const std::string failed = replay ? replay(file) : std::string();
            if (failed.empty())
                f.repro = file.string();
            else
                f.message += " (its play file " + file.string() + " did not replay: " + failed + ")";
        }
    }

    std::stable_sort(result.findings.begin(), result.findings.end(), [](const Finding& a, const Finding& b) {
        const auto where = [](const Finding& f) {
            return std::make_tuple(f.file, f.line, f.rect ? f.rect->y() : -1, f.rect ? f.rect->x() : -1);
        };
        return where(a) < where(b);
    });
    return result;
}

std::string routeTo(const WorldSearch& search, const std::string& start, const std::string& map, int x,
                    int y) {
    const auto& nearest = search.nearestStates();
    std::optional<StateRef> best;
    for (std::uint32_t n = 0; n < search.nodes().size(); ++n) {
        if (!nearest[n] || search.relativeName(search.nodes()[n].map) != map) continue;
        const auto& spots = search.spots(n);
        if (std::find(spots.begin(), spots.end(), QPoint(x, y)) == spots.end()) continue;
        if (!best || search.distance(*nearest[n]) < search.distance(*best)) best = nearest[n];
    }
    if (!best) return {};
    return playFile(
        search, start, search.pathTo(*best, QPoint(x, y)),
        "The shortest way to " + map + " at (" + std::to_string(x) + "," + std::to_string(y) + ")");
}

std::string routeEveryQuestion(const WorldSearch& once, const std::string& start) {
    std::string text =
        "# One route through the world that answers every question she can reach, each right once.\n"
        "# Written by pamuri --route DIR --every-question; run it with DIR as the start directory.\n"
        "start " +
        start + "\n";
    const WorldSearch::Path begin = once.pathTo({0, once.nodes().empty() ? 0u : 0u});
    text += expectLine(once, begin.map, begin.at, begin.level);
    for (const WorldSearch::Pressed& k : once.everyQuestion()) {
        if (k.answer)
            text +=
                "# a question of " + once.relativeName(k.map) + ": the right answer\nexpect answerMode=1\n";
        text += "key " + keyName(k.key) + "\n";
        if (k.newMap)
            text += "# now on " + once.relativeName(k.map) + "\n" + expectLine(once, k.map, k.at, k.level);
        if (k.answer) text += "expect answerMark=1\n" + expectLine(once, k.map, k.at, k.level);
    }
    return text;
}

}  // namespace pamuri::check
