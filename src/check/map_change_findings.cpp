// The ways off a map that lead nowhere: dead ends, one for each run of spots along an edge with
// one cause; edges that wrap round onto the same map; passages that fail, one for each passage.
#include "check/finding_parts.h"

#include "world/map_judgement.h"
#include "core/direction.h"
#include "core/terrain.h"

#include <algorithm>
#include <memory>
#include <regex>

namespace pamuri::check {

namespace {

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

}  // namespace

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
        const bool vertical = isVertical(direction);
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
               what + " leads back onto the same map (no other picture the game can read lies on its grid line); add the "
                      "neighbouring map or " +
                   (passage ? "paint the passage as a path" : "close the edge"),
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
        const int dx = site.direction == kRight ? loaded.stepX : site.direction == kLeft ? -loaded.stepX : 0;
        const int dy = site.direction == kDown ? loaded.stepY : site.direction == kUp ? -loaded.stepY : 0;
        // The magenta area under her feet after the step onto it.
        int area = -1;
        const MapAreas& areas = this->areas[n.map];
        const QPoint to = site.at + QPoint(dx, dy);
        for (int x = to.x(); x <= to.x() + kCharWidth && area < 0; ++x) {
            const int a = areas.at(x, to.y() + kFootRow);
            if (a >= 0 && areas.list[static_cast<std::size_t>(a)].kind == kPassageGround) area = a;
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

}  // namespace pamuri::check
