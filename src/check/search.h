// The search over the game's states: from the first map, every key a player can press, through
// the game's own judgements and, where they are not enough, the real operations of a headless
// view. It searches in two levels: what she can do on one map while she stays on it, kept once
// per map and shared by every visit, and the visits themselves, which carry what the other maps
// remember (their levels, their questions answered). A visit is kept once per way into a map, with
// the levels of the first path found to it; bounds over every level the other maps can have then
// say which traps that may have missed, and only those are searched again over every combination
// of levels (see search_bounds.cpp); each question once, the same is done for the ground she may
// reach (decideGround).
#pragma once

#include "world/picture_cache.h"
#include "gfx/colour.h"
#include "state/game_state.h"

#include <QPoint>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace pamuri {
class HeadlessPlay;
struct StepJudgement;
}  // namespace pamuri

namespace pamuri::check {

// The memory in use by the process's allocations, in megabytes: unlike the pages it holds, this
// falls again when memory is freed.
std::size_t heapInUseMb();
struct Step;
}  // namespace pamuri::check

namespace pamuri {
}  // namespace pamuri

namespace pamuri::check {

// As the game allows (Backspace and a map's re-entry repeat its questions), or as the author means
// it: each question answered right at most once, and no Backspace.
enum class SearchMode { AsTheGameAllows, EachQuestionOnce };

// The keys the search presses, by their play file names.
enum class Key : std::uint8_t { Up, Right, Down, Left, Return, Backspace, Answer0 };
std::string keyName(std::uint8_t key);

// What of the game state on one map decides what she can do next there. Whatever else the record
// holds (the pose, the texts on show, the timers) never changes which key does what; the other
// maps' levels matter only when she tries to leave, and the visit holds them.
//
// A node is one spot, or one walk-around area: every spot she can walk between and back with
// plain steps (completed steps that are no passage) at this level. Such a step changes her spot
// and sets the terrain code to none, and nothing else, whatever the cursors, the answer mode
// aside. So with no zone selected and no question waiting, the states at all spots of one area,
// with the same rest, can each reach every other and are one state for every question the checker
// asks (can she move, can she get home, what can she reach); the keys between two of its spots are
// found again when a path is written out.
struct Node {
    std::uint16_t map = 0;      // index into the search's maps
    std::int16_t x = 0, y = 0;  // her spot; for an area its first spot
    std::int32_t area = -1;     // the walk-around area she is somewhere in, or -1 for one spot
    char code = 0;
    std::int8_t level = 0;
    std::uint8_t answerMode = 0;
    std::array<std::int8_t, 4> cursors{};  // talk, blue, red, yellow: only the selected zone's is kept
    std::int16_t returnX = -1, returnY = -1;
    std::uint16_t returnMap = kNoMap;
    std::uint64_t answered = 0;  // this map's questions answered right (each question once)
    static constexpr std::uint16_t kNoMap = 0xFFFF;
    bool operator==(const Node&) const = default;
};
struct NodeHash {
    std::size_t operator()(const Node& n) const;
};

// One map the search has entered: its name, the state as the game left it after loading it
// (picture and script tables), and what the steps probed of its picture.
struct SearchMap {
    std::string name;  // as the game's mapBaseName
    GameState loaded;
    // Per pixel: kProbed, kSpoke (a refused step selected the answer zone there), kHalfMet (an up or
    // down step met the answer colour with one probe only).
    // mayProbe: the same for every state she may get into, which the bounds say: what is not there
    // she never probes.
    std::vector<std::uint8_t> probes, mayProbe;
    static constexpr std::uint8_t kProbed = 1, kSpoke = 2, kHalfMet = 4;
    int cell = -1;                   // its cell of mapLevels, -1 off the grid
    bool entered = false;            // some state of it can be played
    bool mayEnter = false;           // some state of it is in the bounds (every one played is)
    std::array<int, 4> edgeCells{};  // the cell each edge leads to, -1 for none or itself
};

// A step off an edge or onto a passage that did not take her to another map, with why.
struct MapChangeSite {
    std::uint32_t node;
    QPoint at;  // her spot
    int direction;
    bool passage;
    std::string why;  // English, names what to change
    enum class Kind { DeadEnd, SelfWrap, DeadPassage } kind;
    std::string target;
    int cellLevel = -1;  // the next map's level the step was tried with; -1 when none is read
};

// Every step off an edge or onto a passage she tries, and where it took her.
struct MapTry {
    std::uint16_t map;
    QPoint at;
    int direction;
    bool passage;
    bool works;          // she came out on another map
    std::string target;  // the map it leads to, relative to the checked folder; empty when none
    std::uint32_t node = 0;
    int cellLevel = -1;  // as for MapChangeSite
};

// One state of the whole world: a visit to a map and a node of that map.
struct StateRef {
    std::uint32_t visit = 0, node = 0;
    bool operator<(const StateRef& o) const { return std::tie(visit, node) < std::tie(o.visit, o.node); }
};

class WorldSearch {
public:
    // prefix is put before map names to find their files ("" or a folder ending in '/').
    WorldSearch(std::string prefix, SearchMode mode, PictureCache& pictures);
    ~WorldSearch();
    // Starts map name as the game starts its first map; false when its picture does not read.
    bool start(const std::string& name);
    // Searches until every visit is searched and every trap is decided, or stops at a guard: more
    // than limit states known, or more than memoryMb megabytes of memory in use.
    bool run(std::size_t limit = 20'000'000, std::size_t memoryMb = 2048);
    // The memory counted against the guard is what is in use above this many megabytes; without
    // it, above what was in use when the search began. Searches that run one after the other
    // while the first keeps its states share one baseline, so that together they keep the guard.
    void setHeapBaseline(std::size_t mb) { heapAtStart_ = mb; }
    // False when a guard stopped it: then unproved() says what it did not decide.
    bool complete() const { return complete_; }
    const std::vector<std::string>& unproved() const { return unproved_; }
    // Searches every combination of the other maps' levels from the start, as the bounds do only
    // where they must: the same traps, at a cost that grows with every map; for comparing. Before
    // start().
    void searchEveryCombination() { scope_ = Scope::Exact; }
    // Ground she stands on: a map's name relative to the checked folder, and her spot.
    using GroundSpot = std::tuple<std::string, int, int>;
    // Decides which of the spots wanted she reaches here (after run()): those no witness visit
    // reaches but the bounds may are searched again over every combination of the other maps'
    // levels and answers. What a guard leaves undecided is in undecidedGround(), and why in
    // groundUnproved(); the search stays complete.
    void decideGround(const std::set<GroundSpot>& wanted);
    const std::set<GroundSpot>& undecidedGround() const { return undecided_; }
    const std::vector<std::string>& groundUnproved() const { return groundUnproved_; }
    // Called now and then while the search runs: maps entered, states searched.
    void setProgress(std::function<void(std::size_t maps, std::size_t states)> progress) {
        progress_ = std::move(progress);
    }
    SearchMode mode() const { return mode_; }

    // The states of single maps, shared by every visit, and the visits.
    const std::vector<Node>& nodes() const { return nodes_; }
    std::size_t visitCount() const;
    // The states searched: each node once in each set of neighbour levels it was searched under.
    std::size_t statesSearched() const { return searched_; }
    const std::vector<SearchMap>& maps() const { return maps_; }
    std::vector<SearchMap>& maps() { return maps_; }
    const std::vector<MapChangeSite>& mapChanges() const { return sites_; }
    const std::vector<MapTry>& mapTries() const { return tries_; }
    // The spots of a node: one, or all of its area; none for talk somewhere in an area (its spots
    // are those of the area's walks).
    const std::vector<QPoint>& spots(std::uint32_t node) const;

    // Every state she can get into and stay stuck in (no key ever moves her again), and every state
    // from which the first map can never be reached again; each the first found of its node, on a
    // path that leads there.
    const std::vector<StateRef>& stuck() const { return stuck_; }
    const std::vector<StateRef>& noWayBack() const { return noWayBack_; }
    // For each node, the state of it nearest to the start (none for a node never searched).
    const std::vector<std::optional<StateRef>>& nearestStates() const;

    // The keys from the start to a state, and on to one of its spots when given; where she stands then.
    struct Path {
        std::vector<std::uint8_t> keys;
        std::uint16_t map = 0;
        QPoint at;
        int level = 0;
    };
    Path pathTo(StateRef state, std::optional<QPoint> spot = std::nullopt) const;
    std::size_t distance(StateRef state) const;
    // A key of a route, and where she stands after it.
    struct Pressed {
        std::uint8_t key;
        std::uint16_t map;
        QPoint at;
        int level;
        bool newMap;  // the key took her onto another map
        bool answer;  // the key answers a question right
    };
    // One route that answers every question she can reach, each right once (searched each question once).
    // It searches the visits it passes through anew, with the levels they have then, up to limit.
    std::vector<Pressed> everyQuestion(std::size_t limit = 2'000'000);

    // The map's name relative to the checked folder.
    std::string relativeName(std::uint16_t map) const;
    const std::string& prefix() const { return prefix_; }

private:
    struct Edge;
    struct Exit;
    struct Chance;
    struct Visit;
    struct Run;
    struct Spot;
    struct Walk;

    struct Bounds;
    enum class Scope { Witness, Exact };

    bool searchVisits(std::size_t limit, std::size_t memoryMb);
    void searchVisit(std::uint32_t v, bool listed);
    std::uint32_t startOverEveryCombination();
    bool guardHolds(std::size_t limit, std::size_t memoryMb);
    std::vector<StateRef> stuckIn(std::uint32_t firstVisit) const;
    std::vector<StateRef> noWayBackIn(std::uint32_t firstVisit) const;
    Bounds bounds();
    void decideTraps(std::size_t limit, std::size_t memoryMb);
    void keepWhatCanBePlayed();
    enum class Layer { Played, Bounded };
    void noteNode(std::uint32_t node, Layer layer = Layer::Played);
    std::uint32_t enteredNode(std::uint32_t exit);
    GameState& materialise(const Node& n, QPoint at, int cell = -1, int cellLevel = 0);
    Node extract(const GameState& s);
    std::uint16_t mapIndex(const GameState& s);
    Node canonical(Node n);
    std::uint32_t settle();
    std::uint32_t fixFor(const Node& real, QPoint at);
    std::uint32_t intern(const Node& n);
    bool pictureExists(const std::string& mapName);
    void expand(std::uint32_t at);
    void expandStep(std::uint32_t at, const Node& n, QPoint p, int direction, const Step& j,
                    std::vector<Edge>& out);
    Edge press(std::uint32_t at, const Node& n, QPoint p, unsigned vk, std::uint8_t key, int cell,
               int cellLevel, std::uint64_t answered, int stepDirection, bool passage);
    Edge resolve(std::uint32_t chance, int level);
    struct VisitKey;
    VisitKey keyAfter(std::uint32_t visit, std::uint32_t exit);
    std::uint32_t visitAfter(std::uint32_t visit, std::uint32_t exit);
    void take(std::vector<Pressed>& out, QPoint& at, std::uint32_t node, const Edge& e) const;
    std::vector<Pressed> pressesTo(StateRef state, QPoint& at) const;
    Walk& walkOf(std::uint16_t map, int level);
    const Step& judged(std::uint16_t map, int level, QPoint p, int direction);
    int areaOf(std::uint16_t map, int level, QPoint p);
    void noteProbes(std::vector<std::uint8_t>& probes, int width, int height, const StepJudgement& j, int direction);
    void noteMapChange(std::uint32_t at, QPoint p, const Node& before, const Node& after, int direction,
                       bool passage, int targetLevel);
    std::uint32_t runOf(std::uint32_t entry, std::uint32_t neighbours);
    std::uint32_t neighbourKey(const Visit& v) const;
    std::uint32_t questionBit(const Node& n);
    std::vector<std::uint8_t> walkBetween(std::uint16_t map, int level, QPoint from, QPoint to) const;

    std::string prefix_;
    // The game's test of a neighbour's picture, asked once a name: the world stays as it is
    // while it is checked.
    std::unordered_map<std::string, bool> exists_;
    SearchMode mode_;
    Scope scope_ = Scope::Witness;
    bool complete_ = true;
    std::uint32_t firstVisit_ = 0;  // where the visits of the search under way begin
    std::vector<StateRef> stuck_, noWayBack_;
    std::vector<std::string> unproved_;
    std::set<GroundSpot> undecided_;
    std::vector<std::string> groundUnproved_;
    std::size_t limit_ = 20'000'000;
    std::function<void(std::size_t, std::size_t)> progress_;
    std::size_t searched_ = 0;
    PictureCache& pictures_;
    GameState work_;
    std::uint16_t workMap_ = Node::kNoMap;  // the map whose tables and picture work_ holds
    std::unique_ptr<HeadlessPlay> play_;
    std::vector<SearchMap> maps_;
    std::unordered_map<std::string, std::uint16_t> mapByName_;
    std::vector<Node> nodes_;
    std::unordered_map<Node, std::uint32_t, NodeHash> index_;
    std::vector<std::vector<Edge>> edges_;
    std::vector<std::uint8_t> expanded_;
    std::vector<Exit> exits_;
    std::vector<Chance> chances_;
    std::vector<std::vector<QPoint>> areas_;
    std::vector<std::vector<std::pair<QPoint, int>>> borders_;  // of each area: spot, direction
    // map, spot, direction, code, return point, the next map's level
    using TryKey = std::tuple<std::uint16_t, int, int, int, char, int, int, std::uint16_t, int>;
    std::map<TryKey, std::pair<Node, int>> tried_;  // where she came out, and the exit when on another map
    std::map<std::pair<std::uint32_t, int>, std::uint32_t> releft_;  // that exit with another level left
    std::map<std::pair<std::uint16_t, int>, std::unique_ptr<Walk>> walks_;
    std::vector<Visit> visits_;
    struct VisitHash;
    std::unique_ptr<std::unordered_map<VisitKey, std::uint32_t, VisitHash>> visitIndex_;
    std::vector<Run> runs_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> runIndex_;
    std::vector<MapChangeSite> sites_;
    std::vector<MapTry> tries_;
    std::vector<std::vector<std::uint8_t>> fixes_{{}};  // keys after an edge (Edge::fix)
    std::map<std::tuple<int, int, int>, std::uint32_t> questions_;
    mutable std::vector<std::optional<StateRef>> nearest_;
    std::size_t guardTicks_ = 0;
    std::size_t heapAtStart_ = SIZE_MAX;  // megabytes in use when the search began
    // Whose probes are marked, for each layer: nodes, areas, single spots (map, level, spot, code).
    struct Noted {
        std::vector<std::uint8_t> nodes, areas;
        std::set<std::tuple<std::uint16_t, int, std::uint32_t, char>> spots;
    };
    std::array<Noted, 2> noted_;
    std::size_t memoryMb_ = 2048;
};

}  // namespace pamuri::check
