// The traps: where she is stuck, where she can never get back to the first map and by which
// move, and the ground only a repeated question opens.
#include "check/finding_parts.h"

#include <algorithm>
#include <tuple>

namespace pamuri::check {

// Turns the states the two searches kept into findings about traps, grouping states into places so
// that one trap is told once, with a route to its nearest state. The stuck and no-way-back
// findings read only the game's search. Repeat-only ground is the difference between both
// searches, so it needs decideRepeatOnly to have run on them first. When a search was cut short,
// one warning gathers the reasons and says what is left unreported.
void Findings::incomplete() {
    std::string what;
    for (const WorldSearch* s : {&game, &once})
        for (const std::string& u : s->unproved()) what += (what.empty() ? "" : "; ") + u;
    b.add({"search-incomplete", Severity::Warning, b.file(0), 0, std::nullopt,
           what + ". The traps and dead ends reported were found on paths that replay; it is not proved that "
                  "there are no others, and ground she never reaches, ground only a repeated question opens "
                  "and maps no edge leads to are not reported. Check a part of the world at a time (--start), "
                  "or give the search more room (--max-memory MB)",
           ""},
          std::nullopt, "");
}

// Stuck: no key ever moves her again.
void Findings::stuck() {
    const auto& nodes = game.nodes();
    std::vector<Found> stuck;
    for (StateRef s : game.stuck()) stuck.push_back({s, QPoint(nodes[s.node].x, nodes[s.node].y)});
    // The rectangle covers the whole place, while the file and the route come from its nearest
    // state.
    for (const auto& place : places(game, stuck)) {
        const Found& n = nearest(game, place);
        b.add({"stuck", Severity::Error, b.file(nodes[n.state.node].map), 0, feetOf(place),
               "she can get here and then no key ever moves her again (all four steps are refused); "
               "close the gap that lets her in or open a way out",
               ""},
              n, "stuck: no key moves her from here");
    }
}

// Walks back from the map of the given state, one map change at a time, to the move after which
// the first map was out of reach. Each round takes the best working move onto the current map. The
// walk ends at a move made from ground with a way back, at a move from the first map, or where no
// earlier move is found; then the last move found is the answer, and with none at all it is empty.
std::optional<MapTry> oneWayMove(const WorldSearch& search, StateRef state) {
    const auto& nodes = search.nodes();
    const auto& nearest = search.nearestStates();
    // Kept by node: one state without a way back marks its whole node as lost.
    std::set<std::uint32_t> lost;
    for (StateRef s : search.noWayBack()) lost.insert(s.node);
    // Each spot she stands on, with the nearest state there and whether that node is lost.
    std::map<std::tuple<int, int, int>, std::pair<std::size_t, bool>> spot;
    for (std::uint32_t n = 0; n < nodes.size(); ++n) {
        if (!nearest[n]) continue;
        const std::size_t d = search.distance(*nearest[n]);
        for (QPoint p : search.spots(n)) {
            // Nodes can share a spot. The shortest distance wins and brings its own lost mark with
            // it, so the two values always describe the same node; on a tie the first node stays.
            auto [it, added] = spot.try_emplace({nodes[n].map, p.x(), p.y()}, d, lost.count(n) > 0);
            if (!added && d < it->second.first) it->second = {d, lost.count(n) > 0};
        }
    }
    std::optional<MapTry> move;
    std::uint16_t onto = nodes[state.node].map;
    // Maps she cannot get back from can lead to each other in a ring, so the walk back is held to
    // as many steps as there are maps.
    for (std::size_t hops = 0; hops < search.maps().size(); ++hops) {
        const MapTry* best = nullptr;
        std::pair<std::size_t, bool> from{};
        for (const MapTry& t : search.mapTries()) {
            // Targets are compared by map name, and moves that start on the same map are no way
            // in.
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
        // The move started where she could still get back, so this is the one that shut her in.
        // Map 0 is the first map, and nothing earlier needs to be looked for.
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
    // Only the first place of each move is told below, so the places nearest the start must come
    // first for the finding to get the shortest route.
    std::sort(lost.begin(), lost.end(), [&](const auto& a, const auto& c) {
        return game.distance(nearest(game, a).state) < game.distance(nearest(game, c).state);
    });
    std::set<std::tuple<int, int, int, int, bool>> told;
    for (const auto& place : lost) {
        const Found& n = nearest(game, place);
        const std::uint16_t map = nodes[n.state.node].map;
        const std::optional<MapTry> move = oneWayMove(game, n.state);
        // Places reached by the same one-way move share a key. Without a known move the map alone
        // is the key, so such a map is told once.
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

namespace {

// The spots she stands on in some state of the search.
std::set<WorldSearch::GroundSpot> groundOf(const WorldSearch& search) {
    // Spots carry the map's name, not its index, because the sets of two separate searches are
    // compared and each search has its own list of maps.
    std::set<WorldSearch::GroundSpot> out;
    const std::vector<std::optional<StateRef>>& nearest = search.nearestStates();
    for (std::uint32_t n = 0; n < search.nodes().size(); ++n)
        if (nearest[n])
            for (QPoint p : search.spots(n)) out.insert({search.relativeName(search.nodes()[n].map), p.x(), p.y()});
    return out;
}

}  // namespace

// Must run after both searches and before Findings::repeatOnly, which reads the undecided ground
// this leaves in once. A search that stopped early gives no full set to compare, so nothing is
// decided then.
void decideRepeatOnly(const WorldSearch& game, WorldSearch& once) {
    if (game.complete() && once.complete()) once.decideGround(groundOf(game));
}

// Ground only a repeated question opens: the game reaches it, and the search each question once
// does not at any combination of the other maps' levels and answers. Ground a guard left undecided
// is not told, and the guard is.
void Findings::repeatOnly() {
    const auto& nodes = game.nodes();
    const std::set<WorldSearch::GroundSpot> reachedOnce = groundOf(once);
    // Both searches may be complete and this step still have met a guard, so it has a warning of
    // its own.
    if (!once.groundUnproved().empty()) {
        std::string what;
        for (const std::string& u : once.groundUnproved()) what += (what.empty() ? "" : "; ") + u;
        b.add({"search-incomplete", Severity::Warning, b.file(0), 0, std::nullopt,
               what + ". Ground only a repeated question opens is reported only where that is proved; there may "
                      "be more. Give the search more room (--max-memory MB)",
               ""},
              std::nullopt, "");
    }
    std::vector<Found> repeatOnly;
    const std::vector<std::optional<StateRef>>& nearestOf = game.nearestStates();
    for (std::uint32_t n = 0; n < nodes.size(); ++n) {
        if (!nearestOf[n]) continue;
        for (QPoint p : game.spots(n)) {
            const WorldSearch::GroundSpot spot{game.relativeName(nodes[n].map), p.x(), p.y()};
            // Ground missing from the second search is not enough: it must also not be undecided,
            // or an open case would be told as proved.
            if (!reachedOnce.count(spot) && !once.undecidedGround().count(spot))
                repeatOnly.push_back({*nearestOf[n], p});
        }
    }
    for (const auto& place : places(game, repeatOnly)) {
        const Found& n = nearest(game, place);
        const auto gates = closed.find(game.nodes()[n.state.node].map);
        const auto behindGate = [&](const Found& f) {
            const GameState& s = game.maps()[gates->first].loaded;
            // The foot is widened by one step on each side, so ground a single step from a closed
            // rectangle counts as behind it. With stepX 4, a foot whose left edge is at 40 is
            // tested from 36.
            const QRect feet = footOf(f.at).adjusted(-s.stepX, -s.stepY, s.stepX, s.stepY);
            return std::any_of(gates->second.begin(), gates->second.end(),
                               [&](const QRect& r) { return r.intersects(feet); });
        };
        // One spot next to a closed rectangle drops the whole place. The test for end() has to
        // come first, since behindGate reads through gates.
        if (gates != closed.end() && std::any_of(place.begin(), place.end(), behindGate)) continue;
        b.add({"repeat-only", Severity::Warning, b.file(nodes[n.state.node].map), 0, feetOf(place),
               "she reaches this ground only by answering a question again (after Backspace or leaving "
               "the map); give the map another question or open the ground at a lower level",
               ""},
              n, "repeat-only: reached only by answering a question again");
    }
}

}  // namespace pamuri::check
