// What the searches found she reaches on each map, read off the states and the keys between them
// of today's search.
#include "check/reach.h"

#include "check/search.h"

#include <set>
#include <tuple>

namespace pamuri::check {

namespace {

// Merges two searches into one entry per map name. reachOf first has noteLevels record the lowest
// level at each node's spot, once for each search, and then collects the exits from the game
// search alone. The vector holds the entries in order of first mention and the name map holds
// their indices, so the level passes must run before an exit is added. Directions run from 1 to 4,
// and 0 stands for a key that is no arrow.
int directionOf(std::uint8_t key) {
    switch (static_cast<Key>(key)) {
        case Key::Up: return 1;
        case Key::Right: return 2;
        case Key::Down: return 3;
        case Key::Left: return 4;
        default: return 0;
    }
}

// A step that changes the map either leaves the picture at an edge or lands on the passage.
bool leavesPicture(const Node& n, int direction, QSize size) {
    switch (direction) {
        case 1: return n.y < -48;
        // On a picture 640 wide the limit is 574: from x = 575 a step right leaves the picture,
        // while from x = 574 reachOf records the exit as a passage.
        case 2: return n.x > size.width() - 66;
        case 3: return n.y > size.height() - 83;
        case 4: return n.x < 18;
        default: return false;
    }
}

// The reference points into the vector, so a later call that adds a map may leave it dangling:
// fetch it anew for each node.
MapReach& reachFor(std::vector<MapReach>& out, std::map<std::string, std::size_t>& at, const WorldSearch& search,
                   std::uint16_t map) {
    const std::string name = search.relativeName(map);
    // The size is read before the entry is appended, so it is the index the new entry gets.
    const auto [it, fresh] = at.try_emplace(name, out.size());
    if (fresh) {
        MapReach& r = out.emplace_back();
        r.map = name;
        const GameState& loaded = search.maps()[map].loaded;
        r.size = QSize(loaded.sceneWidth, loaded.sceneHeight);
    }
    return out[it->second];
}

void noteLevels(const WorldSearch& search, bool repeating, std::vector<MapReach>& out,
                std::map<std::string, std::size_t>& at) {
    for (const Node& n : search.nodes()) {
        MapReach& r = reachFor(out, at, search, n.map);
        auto& levels = repeating ? r.lowestLevelRepeating : r.lowestLevel;
        const auto [it, fresh] = levels.try_emplace({n.x, n.y}, n.level);
        // Nodes at one spot with levels 2, 0 and 1 leave 0 there, whatever their order.
        if (!fresh && n.level < it->second) it->second = n.level;
    }
}

}  // namespace

std::vector<MapReach> reachOf(const WorldSearch& once, const WorldSearch& game) {
    std::vector<MapReach> out;
    std::map<std::string, std::size_t> at;
    // The game's own search reaches every map the author's does, and more: its order comes first.
    noteLevels(game, true, out, at);
    noteLevels(once, false, out, at);

    // Shared by both loops below. Since the works flag is part of the key, an exit that works from
    // one state and fails from another is kept twice.
    std::set<std::tuple<std::string, int, int, int, bool, bool, std::string>> seen;
    const auto add = [&](const std::string& map, MapReach::Exit e) {
        if (!seen.insert({map, e.at.x(), e.at.y(), e.direction, e.passage, e.works, e.target}).second) return;
        out[at[map]].exits.push_back(std::move(e));
    };
    const auto& nodes = game.nodes();
    for (std::uint32_t n = 0; n < nodes.size(); ++n) {
        const Node& from = nodes[n];
        for (const WorldSearch::Edge& e : game.edges(n)) {
            const Node& to = nodes[e.to];
            const int direction = directionOf(e.key);
            // Only arrow steps that end on another map are exits; talk, answers and walking within
            // the map are passed over.
            if (to.map == from.map || direction == 0) continue;
            const std::string map = game.relativeName(from.map);
            const QSize size = out[at[map]].size;
            add(map, {direction, !leavesPicture(from, direction, size), true, game.relativeName(to.map),
                      QPoint(from.x, from.y)});
        }
    }
    for (const MapChangeSite& site : game.mapChanges()) {
        const Node& from = nodes[site.node];
        const std::string map = game.relativeName(from.map);
        const std::string& prefix = game.prefix();
        const std::string target =
            site.target.compare(0, prefix.size(), prefix) == 0 ? site.target.substr(prefix.size()) : site.target;
        // Each site is listed as not working, including a step that only wraps back onto the same
        // map.
        add(map, {site.direction, site.passage, false, target, QPoint(from.x, from.y)});
    }
    return out;
}

}  // namespace pamuri::check
