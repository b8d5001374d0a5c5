// What the two searches found she reaches on each map: the lowest level at each spot, and every
// way off the map she tried.
#include "check/reach.h"

#include "check/search.h"

#include <optional>
#include <set>
#include <tuple>

namespace pamuri::check {

namespace {

// The lowest level at which she stands at each spot of the map, over the states the search reached.
void lowestLevels(const WorldSearch& search, const std::string& map,
                  std::map<std::pair<int, int>, int>& out) {
    // The two searches number the maps each in its own order: the map is found by its name once,
    // and its nodes by that number.
    std::optional<std::uint16_t> index;
    for (std::uint16_t m = 0; m < search.maps().size() && !index; ++m)
        if (search.relativeName(m) == map) index = m;
    if (!index) return;
    const auto& reached = search.nearestStates();
    for (std::uint32_t n = 0; n < search.nodes().size(); ++n) {
        const Node& node = search.nodes()[n];
        if (!reached[n] || node.map != *index) continue;
        for (QPoint p : search.spots(n)) {
            const auto [it, fresh] = out.try_emplace({p.x(), p.y()}, node.level);
            if (!fresh && node.level < it->second) it->second = node.level;
        }
    }
}

}  // namespace

std::vector<MapReach> reachOf(const WorldSearch& once, const WorldSearch& asTheGameAllows) {
    std::vector<MapReach> out;
    std::set<std::string> listed;
    for (const WorldSearch* search : {&asTheGameAllows, &once})
        for (std::uint16_t m = 0; m < search->maps().size(); ++m) {
            const std::string name = search->relativeName(m);
            if (!search->maps()[m].entered || !listed.insert(name).second) continue;
            MapReach r;
            r.map = name;
            r.size = QSize(search->maps()[m].loaded.sceneWidth, search->maps()[m].loaded.sceneHeight);
            lowestLevels(once, name, r.lowestLevel);
            lowestLevels(asTheGameAllows, name, r.lowestLevelRepeating);
            std::set<std::tuple<int, bool, bool, std::string, int, int>> seen;
            for (const WorldSearch* s : {&once, &asTheGameAllows})
                for (const MapTry& t : s->mapTries()) {
                    if (s->relativeName(t.map) != name) continue;
                    if (!seen.insert({t.direction, t.passage, t.works, t.target, t.at.x(), t.at.y()}).second)
                        continue;
                    r.exits.push_back({t.direction, t.passage, t.works, t.target, t.at});
                }
            out.push_back(std::move(r));
        }
    return out;
}

}  // namespace pamuri::check
