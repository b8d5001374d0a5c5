// The keys of a path: from the start to a state of the search, walked spot by spot within the
// areas, and one route that answers every question she can reach, each right once.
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

// Turns states of the search back into key presses. walkBetween finds the keys between two spots
// of one map, take writes the keys of one edge, and pressesTo joins edges along the parents of the
// visits and of their runs. pathTo reduces that to keys and may walk on to a given spot. Her spot
// is handed from edge to edge by reference, so edges must be written in the order she takes them.
// everyQuestion runs its own search, adding visits as it goes, and writes its steps with the same
// take.
std::vector<std::uint8_t> WorldSearch::walkBetween(std::uint16_t map, int level, QPoint from,
                                                   QPoint to) const {
    // An empty result means that no key is needed, but it also comes back when this level of the
    // map has no walk or no way is found.
    if (from == to) return {};
    const auto w = walks_.find({map, level});
    if (w == walks_.end()) return {};
    // Each spot reached, with the spot before it and the key that led there. It also marks spots
    // as seen. The start's entry is a filler, as the walk back stops at the start itself.
    std::unordered_map<std::uint32_t, std::pair<std::uint32_t, std::uint8_t>> back{{spotKey(from), {0, 0}}};
    std::deque<QPoint> queue{from};
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        const auto s = w->second->spots.find(spotKey(p));
        if (s == w->second->spots.end()) continue;
        for (int d = 1; d <= 4; ++d) {
            if (!(s->second.judged & (1 << (d - 1)))) continue;
            const Step& j = s->second.j[static_cast<std::size_t>(d - 1)];
            if (j.outcome != StepOutcome::Completed || j.passage || back.count(spotKey(j.to))) continue;
            back[spotKey(j.to)] = {spotKey(p), static_cast<std::uint8_t>(d - 1)};
            // Spots are found in order of their number of steps, so the first time the goal turns
            // up, the way to it is a shortest one.
            if (j.to == to) {
                std::vector<std::uint8_t> keys;
                for (std::uint32_t k = spotKey(to); k != spotKey(from); k = back[k].first)
                    keys.push_back(back[k].second);
                std::reverse(keys.begin(), keys.end());
                return keys;
            }
            queue.push_back(j.to);
        }
    }
    return {};
}

// Writes out the keys of an edge taken from a node, walking first to its spot within the area.
// Where a zone is selected in an area, she talks where she stands, and steps into the area from
// there.
void WorldSearch::take(std::vector<Pressed>& out, QPoint& at, std::uint32_t node, const Edge& e) const {
    const Node& n = nodes_[node];
    const bool talking = n.area >= 0 && (n.code != 0 || n.answerMode);
    // The direction depends on her spot at this moment, so it is looked for here: the first judged
    // step that completes, is no passage and lands in the node's area is pressed, then the edge's
    // fix keys.
    if (e.key == kIntoArea) {
        const auto w = walks_.find({n.map, n.level});
        for (int d = 1; d <= 4; ++d) {
            const auto s = w->second->spots.find(spotKey(at));
            if (s == w->second->spots.end() || !(s->second.judged & (1 << (d - 1)))) continue;
            const Step& j = s->second.j[static_cast<std::size_t>(d - 1)];
            const auto t = w->second->spots.find(spotKey(j.to));
            if (j.outcome != StepOutcome::Completed || j.passage || t == w->second->spots.end() ||
                t->second.area != n.area)
                continue;
            at = j.to;
            out.push_back({static_cast<std::uint8_t>(d - 1), n.map, at, n.level, false, false});
            for (std::uint8_t k : fixes_[e.fix]) out.push_back({k, n.map, at, n.level, false, false});
            return;
        }
        return;
    }
    if (!talking) {
        for (std::uint8_t k : walkBetween(n.map, n.level, at, e.at))
            out.push_back({k, n.map, {}, n.level, false, false});
        at = e.to;
    }
    if (e.kind == Edge::Leave) {
        // The press that leaves the map is recorded with the map and level she arrives on, not
        // those she left.
        const Node& to = exits_[e.target].entered;
        at = e.to;
        out.push_back({e.key, to.map, at, to.level, true, false});
    } else {
        out.push_back({e.key, n.map, at, nodes_[e.target].level, false, false});
        for (std::uint8_t k : fixes_[e.fix])
            out.push_back({k, n.map, at, nodes_[e.target].level, false, false});
    }
}

std::vector<WorldSearch::Pressed> WorldSearch::pressesTo(StateRef state, QPoint& at) const {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> chain;  // visit, exit taken from it
    // Goes from the goal back to a visit without a parent. An entry names the visit left and the
    // exit used, so the goal's own visit is not in the chain.
    for (std::uint32_t v = state.visit; visits_[v].parent != UINT32_MAX; v = visits_[v].parent)
        chain.push_back({visits_[v].parent, visits_[v].parentExit});
    std::reverse(chain.begin(), chain.end());
    std::vector<Pressed> out;
    at = visits_[0].spot;
    // Follows the parents back to the run's entry, then writes the edges forwards. If 7 was
    // reached from 3 and 3 from the entry 0, path is 7, 3 and the edges written are 0 to 3, then 3
    // to 7.
    const auto within = [&](const Run& r, std::uint32_t to) {
        std::vector<std::uint32_t> path;
        for (std::uint32_t i = to; r.parent[i].first != UINT32_MAX; i = r.parent[i].first) path.push_back(i);
        for (auto i = path.rbegin(); i != path.rend(); ++i)
            take(out, at, r.nodes[r.parent[*i].first], r.parent[*i].second);
    };
    for (const auto& [v, exit] : chain) {
        const Run& r = runs_[visits_[v].run];
        within(r, r.exits[exit].first);
        take(out, at, r.nodes[r.exits[exit].first], r.exits[exit].second);
    }
    const Run& r = runs_[visits_[state.visit].run];
    within(r, r.at.at(state.node));
    return out;
}

WorldSearch::Path WorldSearch::pathTo(StateRef state, std::optional<QPoint> spot) const {
    Path p;
    const std::vector<Pressed> pressed = pressesTo(state, p.at);
    for (const Pressed& k : pressed) p.keys.push_back(k.key);
    const Node& n = nodes_[state.node];
    // She walks only where no zone is selected and no question waits.
    if (spot && n.code == 0 && !n.answerMode) {
        for (std::uint8_t k : walkBetween(n.map, n.level, p.at, *spot)) p.keys.push_back(k);
        p.at = *spot;
    }
    p.map = n.map;
    p.level = n.level;
    return p;
}

// The route goes from question to question over visits with every level they have on the way, so
// that each next map is the one the game would show: the nearest question not yet answered is
// searched for each time, not the whole world.
std::vector<WorldSearch::Pressed> WorldSearch::everyQuestion(std::size_t limit) {
    std::vector<Pressed> out;
    QPoint at = visits_[0].spot;
    std::set<std::tuple<int, int, int>> done;
    // Questions are told apart by map, zone and the cursor of that zone: cursors 2 and 3 in one
    // zone are two questions. With no zone the last part is 0.
    const auto question = [&](const Node& n) {
        const int zone = zoneIndex(n.code);
        return std::make_tuple(int(n.map), zone,
                               zone < 0 ? 0 : int(n.cursors[static_cast<std::size_t>(zone)]));
    };
    const std::uint32_t firstIndex = startOverEveryCombination();
    // The state she is in: a visit and an index into its run.
    std::uint32_t visit = firstIndex, index = 0;
    // Not listed in its run, so stuckIn and nearestStates pass over the visits of this route.
    searchVisit(visit, false);
    for (;;) {
        using State = std::pair<std::uint32_t, std::uint32_t>;
        std::map<State, std::pair<State, const Run::Arc*>> back{{{visit, index}, {{UINT32_MAX, 0}, nullptr}}};
        std::deque<State> queue{{visit, index}};
        std::optional<State> found;
        const Run::Arc* answer = nullptr;
        // Reaching the limit of visits ends the round with nothing found, and with it the route,
        // which keeps the presses written so far.
        while (!queue.empty() && !found && visits_.size() < limit) {
            const State s = queue.front();
            queue.pop_front();
            const std::uint32_t run = visits_[s.first].run;
            const Node& n = nodes_[runs_[run].nodes[s.second]];
            if (n.answerMode && !done.count(question(n)))
                for (const Run::Arc& a : runs_[run].out[s.second])
                    if (a.edge.kind == Edge::Local && nodes_[runs_[run].nodes[a.to]].answered != n.answered) {
                        found = s;
                        answer = &a;
                        break;
                    }
            for (std::size_t k = 0; k < runs_[run].out[s.second].size(); ++k) {
                const Run::Arc* a = &runs_[run].out[s.second][k];
                State t{s.first, a->to};
                if (a->edge.kind == Edge::Leave) {
                    // For a leaving arc, to is an index into the run's exits, and the next visit
                    // starts at its entry, index 0. It is searched before it is queued, because
                    // the loop reads its run when it comes up.
                    t = {visits_[s.first].next[a->to], 0};
                    searchVisit(t.first, false);
                }
                if (back.try_emplace(t, std::make_pair(s, a)).second) queue.push_back(t);
            }
        }
        if (!found) break;
        std::vector<std::pair<State, const Run::Arc*>> steps;
        for (State s = *found; back[s].second; s = back[s].first)
            steps.push_back({back[s].first, back[s].second});
        for (auto i = steps.rbegin(); i != steps.rend(); ++i) {
            const Run& r = runs_[visits_[i->first.first].run];
            take(out, at, r.nodes[i->first.second], i->second->edge);
        }
        const Run& r = runs_[visits_[found->first].run];
        done.insert(question(nodes_[r.nodes[found->second]]));
        // The size before take is the index of the first press it adds, which is then marked as
        // the answer.
        const std::size_t key = out.size();
        take(out, at, r.nodes[found->second], answer->edge);
        out[key].answer = true;
        visit = found->first;
        index = answer->to;
    }
    // startOverEveryCombination set the scope to Exact; from here visitAfter tells visits apart by
    // their entry alone.
    scope_ = Scope::Witness;
    return out;
}

}  // namespace pamuri::check
