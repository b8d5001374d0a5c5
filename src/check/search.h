// The search over the game's states: from the first map, every key a player can press, through
// the game's own judgements and, where they are not enough, the real operations of a headless
// view. It keeps every state it reaches, how it got there and where each key leads.
#pragma once

#include "check/picture_cache.h"
#include "gfx/colour.h"
#include "state/game_state.h"

#include <QPoint>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace pamuri {
class CPamuriView;
struct StepJudgement;
}

namespace pamuri::check {

// As the game allows (Backspace and a map's re-entry repeat its questions), or as the author means
// it: each question answered right at most once, and no Backspace.
enum class SearchMode { AsTheGameAllows, EachQuestionOnce };

// The keys the search presses, by their play file names.
enum class Key : std::uint8_t { Up, Right, Down, Left, Return, Backspace, Answer0 };
std::string keyName(std::uint8_t key);

// What of the game state decides what she can do next. Whatever else the record holds (the pose,
// the texts on show, the timers) never changes which key does what.
struct Node {
    std::uint16_t map = 0;  // index into the search's maps
    std::int16_t x = 0, y = 0;
    char code = 0;
    std::int8_t level = 0;
    std::uint8_t answerMode = 0;
    std::array<std::int8_t, 4> cursors{};  // talk, blue, red, yellow
    std::int16_t returnX = -1, returnY = -1;
    std::uint16_t returnMap = kNoMap;
    std::array<std::uint64_t, 4> levels{};    // two bits a cell of mapLevels
    std::array<std::uint64_t, 2> answered{};  // questions answered right (each question once)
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
    std::vector<std::uint8_t> probes;
    static constexpr std::uint8_t kProbed = 1, kSpoke = 2, kHalfMet = 4;
};

// A step off an edge or onto a passage that did not take her to another map, with why.
struct MapChangeSite {
    std::uint32_t node;
    int direction;
    bool passage;
    std::string why;  // English, names what to change
    enum class Kind { DeadEnd, SelfWrap, DeadPassage } kind;
    std::string target;
};

class WorldSearch {
public:
    // prefix is put before map names to find their files ("" or a folder ending in '/').
    WorldSearch(std::string prefix, SearchMode mode, PictureCache& pictures);
    ~WorldSearch();
    // Starts map name as the game starts its first map; false when its picture does not read.
    bool start(const std::string& name);
    // Searches until every state is expanded, or stops when more than limit states are known.
    bool run(std::size_t limit = SIZE_MAX);
    bool complete() const { return complete_; }
    // Nodes below this index have all their keys tried.
    std::uint32_t expanded() const { return expanded_; }

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<SearchMap>& maps() const { return maps_; }
    std::vector<SearchMap>& maps() { return maps_; }
    const std::vector<MapChangeSite>& mapChanges() const { return sites_; }
    // Successors of a node: (key, node) pairs.
    struct Edge {
        std::uint32_t to;
        std::uint8_t key;
    };
    const std::vector<Edge>& edges(std::uint32_t node) const { return edges_[node]; }
    // The keys from the start to the node, shortest first found.
    std::vector<std::uint8_t> pathTo(std::uint32_t node) const;
    std::uint32_t depth(std::uint32_t node) const { return depth_[node]; }
    // Shortest keys from a node to the first node the predicate holds for, over the edges found.
    template <class Pred>
    bool pathFrom(std::uint32_t from, Pred goal, std::vector<std::uint8_t>& keys, std::uint32_t& reached) const;
    // The map's name relative to the checked folder.
    std::string relativeName(std::uint16_t map) const;
    const std::string& prefix() const { return prefix_; }
    std::uint32_t questionId(const Node& n) const;  // of a waiting question, -1u when untracked

private:
    GameState& materialise(const Node& n);
    Node extract(const GameState& s);
    std::uint16_t mapIndex(const GameState& s);
    std::uint32_t intern(const Node& n, std::uint32_t parent, std::uint8_t key);
    void expand(std::uint32_t at);
    Node press(const Node& from, unsigned vk);
    void noteProbes(SearchMap& map, const StepJudgement& j, int direction);
    void noteMapChange(std::uint32_t at, const Node& before, const Node& after, int direction, bool passage);

    std::string prefix_;
    SearchMode mode_;
    bool complete_ = true;
    std::uint32_t expanded_ = 0;
    PictureCache& pictures_;
    struct Quiet;
    std::unique_ptr<Quiet> quiet_;
    GameState work_;
    std::uint16_t workMap_ = Node::kNoMap;  // the map whose tables and picture work_ holds
    std::unique_ptr<CPamuriView> view_;
    std::vector<SearchMap> maps_;
    std::unordered_map<std::string, std::uint16_t> mapByName_;
    std::vector<Node> nodes_;
    std::unordered_map<Node, std::uint32_t, NodeHash> index_;
    std::vector<std::vector<Edge>> edges_;
    std::vector<std::uint32_t> parent_, depth_;
    std::vector<std::uint8_t> parentKey_;
    std::vector<MapChangeSite> sites_;
    mutable std::map<std::tuple<int, int, int>, std::uint32_t> questions_;
};

template <class Pred>
bool WorldSearch::pathFrom(std::uint32_t from, Pred goal, std::vector<std::uint8_t>& keys,
                           std::uint32_t& reached) const {
    std::vector<std::uint32_t> back(nodes_.size(), UINT32_MAX);
    std::vector<std::uint8_t> via(nodes_.size(), 0);
    std::vector<std::uint32_t> queue{from};
    back[from] = from;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const std::uint32_t n = queue[i];
        if (goal(n)) {
            keys.clear();
            for (std::uint32_t m = n; m != from; m = back[m]) keys.push_back(via[m]);
            std::reverse(keys.begin(), keys.end());
            reached = n;
            return true;
        }
        for (const Edge& e : edges_[n])
            if (back[e.to] == UINT32_MAX) {
                back[e.to] = n;
                via[e.to] = e.key;
                queue.push_back(e.to);
            }
    }
    return false;
}

}  // namespace pamuri::check
