// The search's own records, shared by the files that hold its parts: the edges of a map's states,
// the ways off a map, the runs of a map and the visits of the world.
#pragma once

#include "check/search.h"
#include "input/step_judgement.h"
#include "core/keys.h"

#include <cstring>

namespace pamuri::check {

constexpr unsigned kVk[] = {VK_UP, VK_RIGHT, VK_DOWN, VK_LEFT, VK_RETURN, VK_BACK};
constexpr char kAnswerKeys[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kAnswerKeyCount = sizeof kAnswerKeys - 1;
constexpr QPoint kDelta[] = {{0, -12}, {18, 0}, {0, 12}, {-18, 0}};
// The key of a plain step from where she stands into her area, whichever direction that is.
constexpr std::uint8_t kIntoArea = 0xFE;

using Levels = std::array<std::uint64_t, 4>;  // two bits a cell of mapLevels
inline int levelAt(const Levels& l, int cell) {
    return static_cast<int>(l[static_cast<std::size_t>(cell / 32)] >> (cell % 32 * 2) & 3);
}
inline void setLevel(Levels& l, int cell, int value) {
    auto& word = l[static_cast<std::size_t>(cell / 32)];
    const int shift = cell % 32 * 2;
    word = (word & ~(std::uint64_t{3} << shift)) | (std::uint64_t(value & 3) << shift);
}

inline std::uint32_t spotKey(QPoint p) {
    return static_cast<std::uint16_t>(p.x()) | std::uint32_t(static_cast<std::uint16_t>(p.y())) << 16;
}

inline void mix(std::size_t& h, std::uint64_t v) { h = (h ^ v) * 1099511628211ull; }


// What the search keeps of a step's judgement: where it leads and what it says.
struct Step {
    StepOutcome outcome = StepOutcome::Refused;
    bool passage = false, runsEnter = false;
    char code = 0;
    QPoint to;
    static Step of(const StepJudgement& j) { return {j.outcome, j.passage, j.runsEnter, j.code, j.to}; }
};

// A key pressed at a spot of a node, and where it leads: another node of the map (her spot there),
// off the map, or to what the next map's level decides.
struct WorldSearch::Edge {
    enum Kind : std::uint8_t { Local, Leave, Chance } kind = Local;
    std::uint8_t key = 0;
    QPoint at, to;
    std::uint32_t target = 0;  // node, exit or chance
    // The keys after it that let the game forget the cursors the node dropped (see canonical),
    // as an index into fixes_; 0 for none.
    std::uint32_t fix = 0;
};

// A way off the map: the state she is in on the next map, and the level she leaves this one with.
struct WorldSearch::Exit {
    std::uint32_t source;
    Node entered;  // its answered questions are filled in by the visit
    int fromCell, levelLeft;
    std::uint32_t node = UINT32_MAX;  // the canonical node entered, with no questions answered there
};

// A step off an edge (or out through a passage) towards another map, whose outcome its level
// decides: found for each level as a visit needs it.
struct WorldSearch::Chance {
    std::uint32_t source;
    QPoint at;
    int direction, cell;
    bool passage;
    std::array<std::optional<Edge>, 4> outcome;
};

// The plain steps of one map at one level: each spot's four judgements (with no zone selected)
// and its walk-around area.
struct WorldSearch::Spot {
    std::array<Step, 4> j{};
    std::uint8_t judged = 0;
    int area = -1;
};
struct WorldSearch::Walk {
    std::unordered_map<std::uint32_t, Spot> spots;
};

// One map searched from one entry under one set of its neighbours' levels: every node she reaches,
// the fewest keys to each, its edges there, and the ways off the map.
struct WorldSearch::Run {
    std::uint32_t entry;
    std::uint32_t neighbours;
    std::vector<std::uint32_t> nodes;
    std::unordered_map<std::uint32_t, std::uint32_t> at;
    std::vector<std::uint32_t> dist;
    std::vector<std::pair<std::uint32_t, Edge>> parent;
    struct Arc {
        std::uint32_t to;  // index into nodes, or into exits for a Leave edge
        Edge edge;
    };
    std::vector<std::vector<Arc>> out;
    std::vector<std::pair<std::uint32_t, Edge>> exits;  // from index, Leave edge
    std::vector<std::uint8_t> moves;                    // the node can change her spot or map at once
    std::vector<std::uint32_t> visits;
};

struct WorldSearch::Visit {
    std::uint32_t entry;
    Levels levels{};                      // the other maps' cells
    std::vector<std::uint64_t> answered;  // the other maps' questions, by map
    QPoint spot;                          // where she comes in
    std::uint32_t run = UINT32_MAX;
    std::size_t dist = SIZE_MAX;
    std::uint32_t parent = UINT32_MAX, parentExit = 0;
    std::vector<std::uint32_t> next;  // the visit after each exit of the run
    bool done = false;
};
struct WorldSearch::VisitKey {
    std::uint32_t entry;
    Levels levels;
    std::vector<std::uint64_t> answered;
    bool operator==(const VisitKey&) const = default;
};
struct WorldSearch::VisitHash {
    std::size_t operator()(const VisitKey& k) const {
        std::size_t h = 1469598103934665603ull;
        mix(h, k.entry);
        for (auto w : k.levels) mix(h, w);
        for (auto w : k.answered) mix(h, w);
        return h;
    }
};



}  // namespace pamuri::check
