// The visits of the world: each map searched from a way in under its neighbours' levels (a run),
// the visits in order of the fewest keys to them, and the traps inside the runs of the visits.
#include "check/search.h"

#include "check/search_parts.h"
#include "core/answer.h"
#include "core/keys.h"
#include "core/zones.h"
#include "input/step_judgement.h"
#include "view/headless_play.h"
#include "world/map_judgement.h"

#include <cassert>
#include <cstdio>
#include <deque>
#include <map>
#include <queue>
#include <set>

namespace pamuri::check {

// Searches the world map by map. searchVisits takes visits from a queue by distance; searchVisit
// gives each its run, which runOf builds once for an entry and its neighbours' levels and then
// shares, and visitAfter finds or adds the visit behind each exit. A visit needs its run before
// its exits or distances can be read, and its next list stays in step with the run's exits.
// stuckIn and noWayBackIn work backwards over the arcs, through reaching, to find the states with
// no way on or no way home.
std::uint32_t WorldSearch::neighbourKey(const Visit& v) const {
    const SearchMap& m = maps_[nodes_[v.entry].map];
    std::uint32_t key = 0;
    // Two bits for each side, the lowest for d = 0: level 3 at d = 0 and level 2 at d = 1 give 3 +
    // 2 * 4 = 11. A side without a cell gives 0, the same as level 0.
    for (std::size_t d = 0; d < 4; ++d)
        if (m.edgeCells[d] >= 0)
            key |= static_cast<std::uint32_t>(levelAt(v.levels, m.edgeCells[d])) << (2 * d);
    return key;
}

std::uint32_t WorldSearch::runOf(std::uint32_t entry, std::uint32_t neighbours) {
    if (auto it = runIndex_.find({entry, neighbours}); it != runIndex_.end()) return it->second;
    Run r;
    r.entry = entry;
    r.neighbours = neighbours;
    r.nodes = {entry};
    r.at[entry] = 0;
    r.dist = {0};
    r.parent = {{UINT32_MAX, Edge{}}};
    std::map<std::tuple<std::uint32_t, int, std::uint64_t>, std::uint32_t> ways;
    // The list of nodes is the queue as well and grows while it is walked, so nodes come in order
    // of distance and the first way found to each is a shortest one.
    for (std::uint32_t i = 0; i < r.nodes.size(); ++i) {
        const std::uint32_t id = r.nodes[i];
        if (!expanded_[id]) expand(id);
        noteNode(id);
        ++searched_;
        std::vector<Run::Arc> out;
        const Node& here = nodes_[id];
        // A node can move her at once if its area has more than one spot, if an edge ends at
        // another spot than it starts from, or if an edge leaves the map. stuckIn builds on this.
        bool moves = here.area >= 0 && areas_[static_cast<std::size_t>(here.area)].size() > 1;
        // Resolving a chance may add nodes, and so move the edge lists: each edge is read anew.
        for (std::size_t k = 0; k < edges_[id].size(); ++k) {
            Edge e = edges_[id][k];
            if (e.kind == Edge::Chance) {
                const int d = chances_[e.target].direction;
                // Directions count from 1 and the bit pairs from 0: neighbours 11 and direction 2
                // give 11 >> 2 & 3 = 2.
                e = resolve(e.target, static_cast<int>(neighbours >> (2 * (d - 1)) & 3));
            }
            if (e.kind == Edge::Leave) {
                // Ways off the map that put her in the same state on the next map lead to the
                // same visit: the first found is kept.
                if (exits_[e.target].node == UINT32_MAX)
                    exits_[e.target].node = intern(canonical(exits_[e.target].entered));
                // The level and the answers she leaves with are part of the key, since the next
                // visit carries both. A later edge with the same key still gets its own arc, but
                // shares the exit.
                const auto [w, added] = ways.try_emplace(
                    std::make_tuple(exits_[e.target].node, exits_[e.target].levelLeft, nodes_[id].answered),
                    static_cast<std::uint32_t>(r.exits.size()));
                if (added) r.exits.push_back({i, e});
                out.push_back({w->second, e});
                moves = true;
                continue;
            }
            const auto [it, fresh] = r.at.try_emplace(e.target, static_cast<std::uint32_t>(r.nodes.size()));
            if (fresh) {
                r.nodes.push_back(e.target);
                r.dist.push_back(r.dist[i] + 1);
                r.parent.push_back({i, e});
            }
            out.push_back({it->second, e});
            moves |= e.to != e.at;
        }
        r.out.push_back(std::move(out));
        r.moves.push_back(moves);
    }
    runs_.push_back(std::move(r));
    const auto index = static_cast<std::uint32_t>(runs_.size() - 1);
    runIndex_.emplace(std::make_pair(entry, neighbours), index);
    return index;
}

WorldSearch::VisitKey WorldSearch::keyAfter(std::uint32_t visit, std::uint32_t exit) {
    const Visit& v = visits_[visit];
    const Run& r = runs_[v.run];
    const auto& [from, edge] = r.exits[exit];
    const Exit& x = exits_[edge.target];
    const std::uint16_t here = nodes_[r.nodes[from]].map, there = x.entered.map;
    VisitKey key{0, v.levels, v.answered};
    // The map she leaves gets its level written back. The one she enters has its cell set to 0, as
    // its level is held by the entry node; a leftover level there would make equal states differ.
    if (x.fromCell >= 0) setLevel(key.levels, x.fromCell, x.levelLeft);
    if (maps_[there].cell >= 0) setLevel(key.levels, maps_[there].cell, 0);
    key.answered.resize(std::max<std::size_t>(key.answered.size(), std::max(here, there) + 1u), 0);
    key.answered[here] = nodes_[r.nodes[from]].answered;
    Node entered = x.entered;
    entered.answered = key.answered[there];
    // The answers of the map entered now belong to its node, so their place is cleared once they
    // are read. Zeros at the end are then cut, so that keys with the same answers are equal
    // whatever length they had.
    key.answered[there] = 0;
    while (!key.answered.empty() && key.answered.back() == 0) key.answered.pop_back();
    // The node kept in the exit was made with no questions answered, so it serves for that case
    // alone; otherwise the node is found from the answers she brings.
    key.entry = entered.answered == 0 && x.node != UINT32_MAX ? x.node : intern(canonical(entered));
    return key;
}

std::uint32_t WorldSearch::visitAfter(std::uint32_t visit, std::uint32_t exit) {
    const VisitKey key = keyAfter(visit, exit);
    // A witness visit is one a way into the map: the levels and questions it carries are those of
    // the shortest path found to it (see searchVisits).
    const VisitKey indexKey = scope_ == Scope::Exact ? key : VisitKey{key.entry, {}, {}};
    const auto [it, fresh] = visitIndex_->try_emplace(indexKey, static_cast<std::uint32_t>(visits_.size()));
    if (fresh) {
        const Run& r = runs_[visits_[visit].run];
        const Exit& x = exits_[r.exits[exit].second.target];
        Visit n;
        n.entry = key.entry;
        n.levels = key.levels;
        n.answered = key.answered;
        n.spot = QPoint(x.entered.x, x.entered.y);
        visits_.push_back(std::move(n));
    }
    return it->second;
}

bool WorldSearch::searchVisits(std::size_t limit, std::size_t memoryMb) {
    // Visits by the fewest keys to them, so that each keeps its shortest way in.
    using Item = std::pair<std::size_t, std::uint32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    queue.push({0, firstVisit_});
    while (!queue.empty()) {
        const auto [dist, v] = queue.top();
        queue.pop();
        // A visit is queued again for each shorter way: queued at 9 and then at 7, it is searched
        // at 7 and the item with 9 is dropped here. The first visit must have dist 0, or it would
        // be dropped too.
        if (dist != visits_[v].dist) continue;
        if (!guardHolds(limit, memoryMb)) return false;
        searchVisit(v, true);
        const Run& r = runs_[visits_[v].run];
        for (std::uint32_t i = 0; i < r.exits.size(); ++i) {
            const std::uint32_t next = visits_[v].next[i];
            // The way to this visit, the way within its run and one key to leave, as in 10 + 4 + 1
            // = 15. The sum is more than dist, so a visit already searched can't get a shorter way
            // later.
            const std::size_t d = dist + r.dist[r.exits[i].first] + 1;
            if (d < visits_[next].dist) {
                // A witness takes the levels of its shortest way in, which its path replays; it is
                // searched only once that is final.
                if (scope_ == Scope::Witness) {
                    VisitKey key = keyAfter(v, i);
                    visits_[next].levels = key.levels;
                    visits_[next].answered = std::move(key.answered);
                }
                visits_[next].dist = d;
                visits_[next].parent = v;
                visits_[next].parentExit = i;
                queue.push({d, next});
            }
        }
    }
    return true;
}

namespace {

// The nodes of a run from which one of the marked nodes can be reached.
std::vector<std::uint8_t> reaching(const std::vector<std::vector<std::pair<std::uint32_t, bool>>>& back,
                                   std::vector<std::uint8_t> yes) {
    // The list doubles as the queue. A node is marked as it is added, so it enters once and cycles
    // come to an end.
    std::vector<std::uint32_t> queue;
    for (std::uint32_t i = 0; i < yes.size(); ++i)
        if (yes[i]) queue.push_back(i);
    for (std::size_t k = 0; k < queue.size(); ++k)
        for (const auto& [p, local] : back[queue[k]])
            if (local && !yes[p]) {
                yes[p] = 1;
                queue.push_back(p);
            }
    return yes;
}

}  // namespace

std::vector<StateRef> WorldSearch::stuckIn(std::uint32_t firstVisit) const {
    std::map<std::uint32_t, StateRef> best;
    for (const Run& r : runs_) {
        if (r.visits.empty() || r.visits.back() < firstVisit) continue;
        // Leaving arcs are left out, since their to is an index into exits, not nodes. The nodes
        // that have them are already marked in moves.
        std::vector<std::vector<std::pair<std::uint32_t, bool>>> back(r.nodes.size());
        for (std::uint32_t i = 0; i < r.nodes.size(); ++i)
            for (const Run::Arc& a : r.out[i])
                if (a.edge.kind == Edge::Local) back[a.to].push_back({i, true});
        const std::vector<std::uint8_t> free = reaching(back, r.moves);
        for (std::uint32_t i = 0; i < r.nodes.size(); ++i) {
            if (free[i]) continue;
            // Being stuck depends on the run alone, so it is worked out once, and the run's visits
            // are compared just for the shortest distance.
            for (std::uint32_t v : r.visits) {
                if (v < firstVisit) continue;
                const StateRef s{v, r.nodes[i]};
                auto [it, fresh] = best.try_emplace(r.nodes[i], s);
                if (!fresh && distance(s) < distance(it->second)) it->second = s;
            }
        }
    }
    std::vector<StateRef> out;
    for (const auto& [n, s] : best) out.push_back(s);
    return out;
}

std::vector<StateRef> WorldSearch::noWayBackIn(std::uint32_t firstVisit) const {
    // Visits from which she can get to the first map; a visit not searched (the guard) may.
    std::vector<std::uint8_t> home(visits_.size(), 0);
    std::vector<std::vector<std::pair<std::uint32_t, bool>>> back(visits_.size());
    for (std::uint32_t v = firstVisit; v < visits_.size(); ++v) {
        home[v] = visits_[v].run == UINT32_MAX || nodes_[visits_[v].entry].map == 0;
        for (std::uint32_t n : visits_[v].next) back[n].push_back({v, true});
    }
    home = reaching(back, home);
    std::map<std::uint32_t, StateRef> best;
    // Which nodes are lost depends only on the run and on which of its exits lead home, so visits
    // that agree in both share one result.
    std::map<std::pair<std::uint32_t, std::vector<bool>>, std::vector<std::uint32_t>>
        lost;  // run, home exits
    for (std::uint32_t v = firstVisit; v < visits_.size(); ++v) {
        const Visit& visit = visits_[v];
        if (visit.run == UINT32_MAX || nodes_[visit.entry].map == 0) continue;
        const Run& r = runs_[visit.run];
        std::vector<bool> homeExits(r.exits.size());
        for (std::size_t i = 0; i < r.exits.size(); ++i) homeExits[i] = home[visit.next[i]];
        auto [it, fresh] = lost.try_emplace({visit.run, homeExits});
        if (fresh) {
            std::vector<std::vector<std::pair<std::uint32_t, bool>>> arcs(r.nodes.size());
            std::vector<std::uint8_t> good(r.nodes.size(), 0);
            for (std::uint32_t i = 0; i < r.nodes.size(); ++i)
                for (const Run::Arc& a : r.out[i]) {
                    if (a.edge.kind == Edge::Local)
                        arcs[a.to].push_back({i, true});
                    else if (homeExits[a.to])
                        good[i] = 1;
                }
            good = reaching(arcs, good);
            for (std::uint32_t i = 0; i < r.nodes.size(); ++i)
                if (!good[i]) it->second.push_back(i);
        }
        for (std::uint32_t i : it->second) {
            const StateRef s{v, r.nodes[i]};
            auto [b, added] = best.try_emplace(r.nodes[i], s);
            if (!added && distance(s) < distance(b->second)) b->second = s;
        }
    }
    std::vector<StateRef> out;
    for (const auto& [n, s] : best) out.push_back(s);
    return out;
}

const std::vector<std::optional<StateRef>>& WorldSearch::nearestStates() const {
    // The result is kept until the number of nodes changes. A node that no listed visit reaches
    // stays empty.
    if (nearest_.size() == nodes_.size()) return nearest_;
    nearest_.assign(nodes_.size(), std::nullopt);
    for (const Run& r : runs_)
        for (std::uint32_t v : r.visits)
            for (std::uint32_t i = 0; i < r.nodes.size(); ++i) {
                auto& best = nearest_[r.nodes[i]];
                const StateRef s{v, r.nodes[i]};
                if (!best || distance(s) < distance(*best)) best = s;
            }
    return nearest_;
}

// The visit must already have its run, and the node must be in that run, or at() throws.
std::size_t WorldSearch::distance(StateRef s) const {
    const Visit& v = visits_[s.visit];
    const Run& r = runs_[v.run];
    return v.dist + r.dist[r.at.at(s.node)];
}

void WorldSearch::searchVisit(std::uint32_t v, bool listed) {
    if (visits_[v].run != UINT32_MAX) return;
    const std::uint32_t r = runOf(visits_[v].entry, neighbourKey(visits_[v]));
    visits_[v].run = r;
    // everyQuestion passes false: the visits it finds on its way keep dist SIZE_MAX, and distance
    // would wrap round on them, SIZE_MAX + 3 being 2, and make them look nearest.
    if (listed) runs_[r].visits.push_back(v);
    for (std::uint32_t i = 0; i < runs_[r].exits.size(); ++i) {
        // visitAfter reads the visit's run, so that is set before. It can also add to visits_, so
        // its result is held before visits_[v] is looked up.
        const std::uint32_t next = visitAfter(v, i);
        visits_[v].next.push_back(next);
    }
}

// A visit of the first map again, from which visits are kept for every combination of levels: the
// index of visits starts anew, the visits found so far stay for their paths.
std::uint32_t WorldSearch::startOverEveryCombination() {
    Visit again;
    again.entry = visits_[0].entry;
    again.levels = visits_[0].levels;
    again.spot = visits_[0].spot;
    again.dist = 0;
    const auto index = static_cast<std::uint32_t>(visits_.size());
    scope_ = Scope::Exact;
    // Keys from the Witness scope hold the entry alone and would pass for visits with all levels 0
    // and no answers. The new visit is then indexed, so that coming back in the same state finds
    // it.
    visitIndex_->clear();
    visitIndex_->emplace(VisitKey{again.entry, again.levels, {}}, index);
    visits_.push_back(std::move(again));
    return index;
}

}  // namespace pamuri::check
