// The traps the witness visits may have missed, and their decision.
//
// The witness search keeps one visit a way into a map, with the levels of the first path found to
// it, so it finds only states that can be played (every path it writes out replays), but it may miss
// a state that needs other levels on the other maps. Two bounds over the single maps' states, which
// never look at a visit, say where that can matter:
// - Over every level: each step towards another map is taken with every level that map has in some
//   state found, and every way off a map leads to the state it enters. Every state she can get into
//   is in this bound, with its node, whatever the levels elsewhere (a map's level is written into
//   the grid only from a state of that map), so a node outside it is never reached.
// - At level 0: every step towards another map is taken with that map at level 0. A higher level
//   only opens ground (the terrain table opens a colour from a level on and never closes it), so
//   whatever she can do with the other maps at level 0 she can do with them higher: a node that
//   moves, or gets home, at level 0 does so in every state of it.
// So a node can be a trap only when the bound over every level reaches it and, at level 0, it
// cannot move or get home. Where a witness state of such a node is a trap, the trap is found; where
// even the bound over every level cannot get home, every state of it is one. What is left is
// searched again over every combination of levels, from the first map, until each is decided or a
// guard stops it; what a guard leaves undecided is said in unproved().
#include "check/search.h"

#include "check/search_parts.h"

#include <fstream>
#include <unistd.h>

namespace pamuri::check {

namespace {

// The memory this process holds, in megabytes.
std::size_t residentMb() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

}  // namespace

struct WorldSearch::Bounds {
    std::vector<std::uint8_t> reached;  // by the bound over every level
    std::vector<std::uint8_t> freeAtZero, homeAtZero, homeAtAny;
};

bool WorldSearch::guardHolds(std::size_t limit, std::size_t memoryMb) {
    ++guardTicks_;
    if (nodes_.size() + visits_.size() > limit) {
        complete_ = false;
        unproved_.push_back("the search stopped after " + std::to_string(nodes_.size() + visits_.size()) +
                            " states, at its guard of " + std::to_string(limit));
        return false;
    }
    if (guardTicks_ % 256 == 0) {
        if (residentMb() > memoryMb) {
            complete_ = false;
            unproved_.push_back("the search stopped at " + std::to_string(residentMb()) +
                                " MB, at its memory guard of " + std::to_string(memoryMb) + " MB");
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
    // Every node's ways on in both bounds: (target node, taken at level 0, leaves the map or moves her).
    struct Arc {
        std::uint32_t to;
        bool atZero, local, moves;
    };
    std::vector<std::vector<Arc>> arcs;
    std::vector<std::uint8_t> levelsOf(100, 1);  // bit l: a state of the cell's map at level l is reached
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> towards(100);  // node, chance
    std::vector<std::uint32_t> queue;
    const auto reach = [&](std::uint32_t n) {
        if (b.reached.size() < nodes_.size()) b.reached.resize(nodes_.size(), 0);
        if (b.reached[n]) return;
        b.reached[n] = 1;
        queue.push_back(n);
    };
    const auto outcome = [&](std::uint32_t from, const Edge& e, bool atZero) {
        if (arcs.size() <= from) arcs.resize(from + 1);
        Arc a{0, atZero, e.kind == Edge::Local, e.kind == Edge::Leave || e.to != e.at};
        a.to = e.kind == Edge::Leave ? enteredNode(e.target) : e.target;
        arcs[from].push_back(a);
        reach(a.to);
    };
    reach(visits_[0].entry);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (!guardHolds(SIZE_MAX, memoryMb_)) return b;
        const std::uint32_t id = queue[i];
        if (!expanded_[id]) expand(id);
        const Node here = nodes_[id];
        if (const int cell = maps_[here.map].cell; cell >= 0 && !(levelsOf[static_cast<std::size_t>(cell)] & 1 << here.level)) {
            // A new level of this map: every step towards it found so far is taken at that level too.
            levelsOf[static_cast<std::size_t>(cell)] |= static_cast<std::uint8_t>(1 << here.level);
            for (const auto& [from, chance] : std::vector(towards[static_cast<std::size_t>(cell)]))
                outcome(from, resolve(chance, here.level), false);
        }
        const std::vector<Edge> edges = edges_[id];
        for (const Edge& e : edges) {
            if (e.kind != Edge::Chance) {
                outcome(id, e, true);
                continue;
            }
            const auto cell = static_cast<std::size_t>(chances_[e.target].cell);
            towards[cell].push_back({id, e.target});
            for (int level = 0; level < 4; ++level)
                if (levelsOf[cell] & 1 << level) outcome(id, resolve(e.target, level), level == 0);
        }
    }
    const std::size_t n = nodes_.size();
    arcs.resize(n);
    b.reached.resize(n, 0);
    // Backwards over the arcs of a bound, from the nodes marked.
    const auto backwards = [&](std::vector<std::uint8_t> yes, bool zeroOnly, bool localOnly) {
        std::vector<std::vector<std::uint32_t>> back(n);
        for (std::uint32_t from = 0; from < n; ++from)
            for (const Arc& a : arcs[from])
                if ((!zeroOnly || a.atZero) && (!localOnly || a.local)) back[a.to].push_back(from);
        std::vector<std::uint32_t> todo;
        for (std::uint32_t i = 0; i < n; ++i)
            if (yes[i]) todo.push_back(i);
        for (std::size_t k = 0; k < todo.size(); ++k)
            for (std::uint32_t p : back[todo[k]])
                if (!yes[p]) {
                    yes[p] = 1;
                    todo.push_back(p);
                }
        return yes;
    };
    std::vector<std::uint8_t> moves(n, 0), home(n, 0);
    for (std::uint32_t i = 0; i < n; ++i) {
        const Node& node = nodes_[i];
        moves[i] = node.area >= 0 && areas_[static_cast<std::size_t>(node.area)].size() > 1;
        for (const Arc& a : arcs[i]) moves[i] |= a.atZero && a.moves;
        home[i] = node.map == 0;
    }
    b.freeAtZero = backwards(moves, true, true);
    b.homeAtZero = backwards(home, true, false);
    b.homeAtAny = backwards(home, false, false);
    return b;
}

bool WorldSearch::run(std::size_t limit, std::size_t memoryMb) {
    memoryMb_ = memoryMb;
    if (!searchVisits(limit, memoryMb)) return false;
    decideTraps(limit, memoryMb);
    return complete_;
}

void WorldSearch::decideTraps(std::size_t limit, std::size_t memoryMb) {
    stuck_ = stuckIn(0);
    if (mode_ == SearchMode::EachQuestionOnce) return;  // its traps are those of the other search
    const Bounds b = bounds();
    if (!complete_) return;
    const auto& nearest = nearestStates();
    std::vector<std::uint8_t> stuckFound(nodes_.size(), 0);
    for (const StateRef& s : stuck_) stuckFound[s.node] = 1;
    std::vector<std::uint32_t> open;  // candidates no witness decides
    for (std::uint32_t n = 0; n < b.reached.size(); ++n) {
        if (!b.reached[n]) continue;
        const bool witnessed = n < nearest.size() && nearest[n].has_value();
        if (!b.freeAtZero[n] && !stuckFound[n]) open.push_back(n);
        if (!b.homeAtZero[n]) {
            if (witnessed && !b.homeAtAny[n])
                noWayBack_.push_back(*nearest[n]);
            else
                open.push_back(n);
        }
    }
    if (open.empty()) return;

    // Searched again over every combination of levels, from the first map: a complete search
    // decides every node; one that a guard stops keeps the traps it proved.
    Visit again;
    again.entry = visits_[0].entry;
    again.levels = visits_[0].levels;
    again.spot = visits_[0].spot;
    again.dist = 0;
    firstVisit_ = static_cast<std::uint32_t>(visits_.size());
    scope_ = Scope::Exact;
    visitIndex_->clear();
    visitIndex_->emplace(VisitKey{again.entry, again.levels, {}}, firstVisit_);
    visits_.push_back(std::move(again));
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
