// The traps the witness visits may have missed, and their decision.
//
// The witness search keeps one visit a way into a map, with the levels of the first path found to
// it, so it finds only states that can be played (every path it writes out replays), but it may miss
// a state that needs other levels on the other maps. Bounds over the single maps' states, which
// never look at a visit, say where that can matter. The other maps' levels are read only by a step
// towards another map (the entry check and the level she comes in at); every other key does the
// same whatever they are. A map's cell is written only from a state of that map, with its level, and
// starts at 0; so the level any cell can have is 0 or the level of some state of its map.
// - Reached: each step towards another map taken with every such level, every way off a map
//   leading to the state it enters. Every state she can get into has its node in this bound.
// - Sure to get home, sure to move: a node is sure when one of its keys leads to a sure node
//   whatever level the next map has (every level it can have, each on its own), so every state of
//   the node, whatever the levels, can get home, or move, by those keys. This takes nothing for
//   granted of what a higher level does.
// So a node can be a trap only when it is reached and not sure. Where a witness state of such a node
// is a trap, the trap is found (the witness's own run is searched with its real levels); where no
// way home exists even over every level, every state of it is one. What is left is searched again
// over every combination of levels, from the first map, until each is decided or a guard stops it;
// what a guard leaves undecided is said in unproved().
// Each question once, the bound also carries the questions answered on each map, which she finds
// again when she comes back: it reaches every node she can get into, so ground it never reaches
// she reaches only by answering a question again.
#include "check/search.h"

#include "check/search_parts.h"

#include <algorithm>
#include <functional>
#include <malloc.h>

namespace pamuri::check {

namespace {

}  // namespace
}  // namespace pamuri::check

// Under the address sanitizer its allocator counts what is in use; elsewhere the C library does.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace pamuri::check {

std::size_t heapInUseMb() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes() >> 20;
    const struct mallinfo2 m = mallinfo2();
    return (m.uordblks + m.hblkhd) >> 20;
}

struct WorldSearch::Bounds {
    std::vector<std::uint8_t> reached;  // by the bound over every level
    std::vector<std::uint8_t> sureToMove, sureHome, homeAtAny;
};

namespace {

// One key of a node: what it leads to at each level the next map can have (one outcome when no
// other map's level is read).
struct Outcome {
    std::uint32_t to;
    bool local, moves;  // stays on the map; changes her spot or map
};
using Keys = std::vector<std::vector<Outcome>>;

// The nodes from which some key leads, at every level, to a node already sure or to an outcome
// that counts by itself.
std::vector<std::uint8_t> sure(const std::vector<Keys>& keys, std::vector<std::uint8_t> yes,
                               const std::function<bool(const Outcome&)>& counts) {
    const std::size_t n = keys.size();
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> waiting(n);  // node, key number
    std::vector<std::vector<std::uint32_t>> left(n);
    std::vector<std::uint32_t> todo;
    for (std::uint32_t i = 0; i < n; ++i) {
        left[i].resize(keys[i].size());
        for (std::uint32_t k = 0; k < keys[i].size(); ++k) {
            for (const Outcome& o : keys[i][k])
                if (!counts(o)) {
                    ++left[i][k];
                    waiting[o.to].push_back({i, k});
                }
            if (left[i][k] == 0) yes[i] = 1;
        }
        if (yes[i]) todo.push_back(i);
    }
    for (std::size_t t = 0; t < todo.size(); ++t)
        for (const auto& [p, k] : waiting[todo[t]])
            if (--left[p][k] == 0 && !yes[p]) {
                yes[p] = 1;
                todo.push_back(p);
            }
    return yes;
}

}  // namespace

bool WorldSearch::guardHolds(std::size_t limit, std::size_t memoryMb) {
    ++guardTicks_;
    if (nodes_.size() + visits_.size() > limit) {
        complete_ = false;
        unproved_.push_back("the search stopped after " + std::to_string(nodes_.size() + visits_.size()) +
                            " states, at its guard of " + std::to_string(limit));
        return false;
    }
    if (heapAtStart_ == SIZE_MAX) heapAtStart_ = heapInUseMb();
    if (guardTicks_ % 256 == 0) {
        const std::size_t now = heapInUseMb(), used = now - std::min(now, heapAtStart_);
        if (used > memoryMb) {
            complete_ = false;
            unproved_.push_back("the search stopped at " + std::to_string(used) + " MB, at its memory guard of " +
                                std::to_string(memoryMb) + " MB");
            return false;
        }
        if (progress_) progress_(maps_.size(), searched_);
    }
    return true;
}

std::uint32_t WorldSearch::enteredNode(std::uint32_t exit) {
    if (exits_[exit].node == UINT32_MAX) exits_[exit].node = intern(canonical(exits_[exit].entered));
    return exits_[exit].node;
}

WorldSearch::Bounds WorldSearch::bounds() {
    Bounds b;
    std::vector<Keys> keys;
    std::vector<std::uint8_t> levelsOf(100, 1);  // bit l: the cell can be at level l
    // The steps towards each cell found so far: node, its key, the chance.
    std::vector<std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>> towards(100);
    std::vector<std::uint32_t> queue;
    const auto reach = [&](std::uint32_t n) {
        if (b.reached.size() <= n) b.reached.resize(nodes_.size(), 0);
        if (b.reached[n]) return;
        b.reached[n] = 1;
        queue.push_back(n);
    };
    // Each question once, a map is entered again with the questions answered when she last left
    // it: none, or those of some node of it with a way off it. Off an edge the map's level is
    // written with them, and an edge into it reads that level: such a way in takes only the answers
    // left at the level it reads. A passage writes no level and reads none (her level goes with
    // her), so answers left by one go with every level, and a passage in takes every answer.
    const bool once = mode_ == SearchMode::EachQuestionOnce;
    constexpr int kAnyLevel = -1;
    std::vector<std::vector<std::pair<int, std::uint64_t>>> answersOf;  // by map: level, answers
    // The ways into each map found so far: node, its key, the exit, the level the way in reads.
    std::vector<std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, int>>> into;
    const auto grow = [&] {
        while (answersOf.size() < maps_.size()) {
            const int cell = maps_[answersOf.size()].cell;
            const int first = answersOf.empty() ? nodes_[visits_[0].entry].level : cell >= 0 ? levelAt(visits_[0].levels, cell) : 0;
            answersOf.push_back({{first, 0}});
        }
        into.resize(maps_.size());
    };
    const auto enter = [&](std::uint32_t from, std::size_t key, std::uint32_t exit, std::uint64_t answers) {
        std::uint32_t to = enteredNode(exit);
        if (answers != 0) {
            Node entered = exits_[exit].entered;
            entered.answered = answers;
            to = intern(canonical(entered));
        }
        keys[from][key].push_back({to, false, true});
        reach(to);
    };
    const auto fits = [](int read, int left) { return read == kAnyLevel || left == kAnyLevel || read == left; };
    // Fewer questions answered leave her every key that more leave her, and the same answers to
    // give (a right answer is refused only to a question answered already): so a way in with some
    // of the answers of another, at the same level, reaches all that one reaches, and only it is
    // taken.
    const auto covered = [&](std::uint16_t map, int read, std::uint64_t answers) {
        for (const auto& [level, fewer] : answersOf[map])
            if (fits(read, level) && fewer != answers && (fewer & ~answers) == 0) return true;
        return false;
    };
    const auto outcome = [&](std::uint32_t from, std::size_t key, const Edge& e, int read) {
        if (e.kind == Edge::Leave && once) {
            grow();
            const Exit& x = exits_[e.target];
            const std::uint16_t left = nodes_[from].map, there = x.entered.map;
            into[there].push_back({from, static_cast<std::uint32_t>(key), e.target, read});
            for (const auto& [level, answers] : std::vector(answersOf[there]))
                if (fits(read, level) && !covered(there, read, answers)) enter(from, key, e.target, answers);
            const std::pair<int, std::uint64_t> was{x.fromCell >= 0 ? x.levelLeft : kAnyLevel, nodes_[from].answered};
            auto& known = answersOf[left];
            if (std::find(known.begin(), known.end(), was) != known.end()) return;
            known.push_back(was);
            // New answers to come back with: every way into this map found so far is taken with them too.
            for (const auto& [f, k, x2, r] : std::vector(into[left]))
                if (fits(r, was.first) && !covered(left, r, was.second)) enter(f, k, x2, was.second);
            return;
        }
        const Outcome o{e.kind == Edge::Leave ? enteredNode(e.target) : e.target, e.kind == Edge::Local,
                        e.kind == Edge::Leave || e.to != e.at};
        keys[from][key].push_back(o);
        reach(o.to);
    };
    reach(visits_[0].entry);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (!guardHolds(SIZE_MAX, memoryMb_)) return b;
        const std::uint32_t id = queue[i];
        if (!expanded_[id]) expand(id);
        if (keys.size() < nodes_.size()) keys.resize(nodes_.size());
        const Node here = nodes_[id];
        const int cell = maps_[here.map].cell;
        if (cell >= 0 && !(levelsOf[static_cast<std::size_t>(cell)] & 1 << here.level)) {
            // A new level of this map: every step towards it found so far is taken at that level too.
            levelsOf[static_cast<std::size_t>(cell)] |= static_cast<std::uint8_t>(1 << here.level);
            for (const auto& [from, key, chance] : std::vector(towards[static_cast<std::size_t>(cell)]))
                outcome(from, key, resolve(chance, here.level), chances_[chance].passage ? kAnyLevel : here.level);
        }
        const std::vector<Edge> edges = edges_[id];
        keys[id].resize(edges.size());
        for (std::uint32_t k = 0; k < edges.size(); ++k) {
            const Edge& e = edges[k];
            if (e.kind != Edge::Chance) {
                outcome(id, k, e, kAnyLevel);
                continue;
            }
            const auto to = static_cast<std::size_t>(chances_[e.target].cell);
            towards[to].push_back({id, k, e.target});
            for (int level = 0; level < 4; ++level)
                if (levelsOf[to] & 1 << level)
                    outcome(id, k, resolve(e.target, level), chances_[e.target].passage ? kAnyLevel : level);
        }
    }
    const std::size_t n = nodes_.size();
    keys.resize(n);
    b.reached.resize(n, 0);
    // Each question once, the bounds are asked only for the ground she may reach.
    if (once) return b;
    for (std::uint32_t i = 0; i < n; ++i)
        if (b.reached[i]) noteNode(i, Layer::Bounded);
    std::vector<std::uint8_t> walks(n, 0), home(n, 0);
    for (std::uint32_t i = 0; i < n; ++i) {
        const Node& node = nodes_[i];
        walks[i] = node.area >= 0 && areas_[static_cast<std::size_t>(node.area)].size() > 1;
        home[i] = node.map == 0;
    }
    b.sureToMove = sure(keys, walks, [](const Outcome& o) { return o.moves; });
    b.sureHome = sure(keys, home, [](const Outcome&) { return false; });
    // Some way home at some levels: every key's every outcome counts as a way on.
    std::vector<Keys> any(n);
    for (std::uint32_t i = 0; i < n; ++i)
        for (const auto& key : keys[i])
            for (const Outcome& o : key) any[i].push_back({o});
    b.homeAtAny = sure(any, home, [](const Outcome&) { return false; });
    return b;
}

bool WorldSearch::run(std::size_t limit, std::size_t memoryMb) {
    memoryMb_ = memoryMb;
    limit_ = limit;
    if (scope_ == Scope::Exact) {
        searchVisits(limit, memoryMb);
        stuck_ = stuckIn(0);
        if (mode_ == SearchMode::AsTheGameAllows) noWayBack_ = noWayBackIn(0);
    } else if (searchVisits(limit, memoryMb)) {
        decideTraps(limit, memoryMb);
    }
    keepWhatCanBePlayed();
    return complete_;
}

// The bounds try steps in states that may not be playable: only the map changes tried in a run of
// a visit, with the level the run gives the next map, are kept.
void WorldSearch::keepWhatCanBePlayed() {
    std::vector<std::set<std::uint32_t>> keysOf(nodes_.size());  // neighbour levels of its runs
    for (const Run& r : runs_)
        if (!r.visits.empty())
            for (std::uint32_t id : r.nodes) keysOf[id].insert(r.neighbours);
    const auto playable = [&](std::uint32_t node, int direction, int cellLevel) {
        if (node >= keysOf.size()) return false;
        for (std::uint32_t k : keysOf[node])
            if (cellLevel < 0 || static_cast<int>(k >> (2 * (direction - 1)) & 3) == cellLevel) return true;
        return false;
    };
    std::erase_if(sites_, [&](const MapChangeSite& s) { return !playable(s.node, s.direction, s.cellLevel); });
    std::erase_if(tries_, [&](const MapTry& t) { return !playable(t.node, t.direction, t.cellLevel); });
}

void WorldSearch::decideTraps(std::size_t limit, std::size_t memoryMb) {
    stuck_ = stuckIn(0);
    // Each question once, the search is for the ground she reaches, not its traps: the other
    // search's are hers.
    if (mode_ == SearchMode::EachQuestionOnce) return;
    const Bounds b = bounds();
    if (!complete_) return;
    const auto& nearest = nearestStates();
    std::vector<std::uint8_t> stuckFound(nodes_.size(), 0);
    for (const StateRef& s : stuck_) stuckFound[s.node] = 1;
    std::vector<std::uint32_t> open;  // candidates no witness decides
    for (std::uint32_t n = 0; n < b.reached.size(); ++n) {
        if (!b.reached[n]) continue;
        const bool witnessed = n < nearest.size() && nearest[n].has_value();
        if (!b.sureToMove[n] && !stuckFound[n]) open.push_back(n);
        if (!b.sureHome[n]) {
            if (witnessed && !b.homeAtAny[n])
                noWayBack_.push_back(*nearest[n]);
            else
                open.push_back(n);
        }
    }
    if (open.empty()) return;

    // Searched again over every combination of levels, from the first map: a complete search
    // decides every node; one that a guard stops keeps the traps it proved.
    firstVisit_ = startOverEveryCombination();
    const bool decided = searchVisits(limit, memoryMb);
    const std::vector<StateRef> stuck = stuckIn(firstVisit_), lost = noWayBackIn(firstVisit_);
    if (decided) {
        stuck_ = stuck;
        noWayBack_ = lost;
    } else {
        std::vector<std::uint8_t> known(nodes_.size(), 0);
        for (const StateRef& s : stuck_) known[s.node] |= 1;
        for (const StateRef& s : noWayBack_) known[s.node] |= 2;
        for (const StateRef& s : stuck)
            if (!(known[s.node] & 1)) stuck_.push_back(s), known[s.node] |= 1;
        for (const StateRef& s : lost)
            if (!(known[s.node] & 2)) noWayBack_.push_back(s), known[s.node] |= 2;
        std::set<std::string> left;
        for (std::uint32_t n : open)
            if (!known[n]) left.insert(relativeName(nodes_[n].map));
        for (const std::string& map : left)
            unproved_.push_back("whether she can get stuck or lose the way back on " + map +
                                " at some combination of the other maps' levels");
    }
    scope_ = Scope::Witness;
    firstVisit_ = 0;
    nearest_.clear();
}

}  // namespace pamuri::check

namespace pamuri::check {

// The ground reached once is decided like the traps: the witness visits reach some of it on paths
// that replay, the bounds say what no combination of levels and answers can reach, and only what
// lies between is searched again over every combination, from the first map. A guard that stops
// that search leaves the rest undecided, and says so, without taking back what the search proved.
void WorldSearch::decideGround(const std::set<GroundSpot>& wanted) {
    undecided_.clear();
    if (scope_ == Scope::Exact) return;  // every combination was searched already
    const auto reachedBy = [&](auto&& nodeReached) {
        std::set<GroundSpot> out;
        for (std::uint32_t n = 0; n < nodes_.size(); ++n)
            if (nodeReached(n))
                for (QPoint p : spots(n)) {
                    const GroundSpot s{relativeName(nodes_[n].map), p.x(), p.y()};
                    if (wanted.count(s)) out.insert(s);
                }
        return out;
    };
    const auto reachedOnce = [&] {
        const auto& nearest = nearestStates();
        return reachedBy([&](std::uint32_t n) { return n < nearest.size() && nearest[n].has_value(); });
    };
    const std::set<GroundSpot> witnessed = reachedOnce();
    if (witnessed.size() == wanted.size()) return;
    const Bounds b = bounds();
    if (!complete_) return;
    std::set<GroundSpot> open;
    for (const GroundSpot& s : reachedBy([&](std::uint32_t n) { return n < b.reached.size() && b.reached[n]; }))
        if (!witnessed.count(s)) open.insert(s);
    if (open.empty()) return;

    firstVisit_ = startOverEveryCombination();
    const std::size_t told = unproved_.size();
    nearest_.clear();
    if (!searchVisits(limit_, memoryMb_)) {
        nearest_.clear();
        const std::set<GroundSpot> reached = reachedOnce();
        std::set<std::string> maps;
        for (const GroundSpot& s : open)
            if (!reached.count(s)) {
                undecided_.insert(s);
                maps.insert(std::get<0>(s));
            }
        // What the guard stopped is told with the ground: the rest of the search stands.
        groundUnproved_.assign(unproved_.begin() + static_cast<std::ptrdiff_t>(told), unproved_.end());
        unproved_.resize(told);
        complete_ = true;
        for (const std::string& map : maps)
            groundUnproved_.push_back("whether she reaches some ground on " + map +
                                      " without answering a question again, at some combination of the other "
                                      "maps' levels and answers");
    }
    scope_ = Scope::Witness;
    firstVisit_ = 0;
    nearest_.clear();
}

}  // namespace pamuri::check
