// The search in two levels, and its states. On one map a plain step is decided by the step's
// judgement on the map's picture; everything that talks, asks, answers or changes the map runs the
// game's own key handler, with no window, over a snapshot of the state. What she can do on a map is
// kept once per map, shared by every visit (search_map.cpp); the visits carry the other maps' levels
// and answered questions (search_world.cpp); bounds decide the traps over every level the other maps
// can have (search_bounds.cpp); paths are written out in search_paths.cpp.
//
// Why it is exact: while she stays on a map, no key reads another map's level or question but the
// one an edge (or a passage out) leads to, and that one only when she tries it: so a map's states
// and keys are the same in every visit, and an edge step is kept with its outcome for each level
// the next map may have; a visit searches its map under the levels its neighbours have then. The
// other maps' levels and questions change only when she leaves, by the level and questions she
// leaves with; the visit after an exit is the one the game would be in. A walk-around area joins
// states that reach one another by plain steps and differ only in the spot (see Node), so every
// state she can get into is in some node of some visit, and what one state of a node can reach
// every other can too.
#include "check/search.h"

#include "check/search_parts.h"
#include "core/keys.h"
#include "core/zones.h"
#include "input/step_judgement.h"
#include "core/answer.h"
#include "view/headless_play.h"
#include "world/map_judgement.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <queue>

namespace pamuri::check {

std::string keyName(std::uint8_t key) {
    static const char* names[] = {"Up", "Right", "Down", "Left", "Return", "Backspace"};
    if (key < static_cast<std::uint8_t>(Key::Answer0)) return names[key];
    return std::string(1, kAnswerKeys[key - static_cast<std::uint8_t>(Key::Answer0)]);
}

std::size_t NodeHash::operator()(const Node& n) const {
    std::size_t h = 1469598103934665603ull;
    mix(h, n.map | std::uint64_t(static_cast<std::uint32_t>(n.area)) << 16);
    mix(h, static_cast<std::uint16_t>(n.x) | std::uint64_t(static_cast<std::uint16_t>(n.y)) << 16 |
               std::uint64_t(static_cast<std::uint8_t>(n.code)) << 32 | std::uint64_t(n.level) << 40 |
               std::uint64_t(n.answerMode) << 48);
    std::uint32_t c;
    std::memcpy(&c, n.cursors.data(), 4);
    mix(h, c);
    mix(h, static_cast<std::uint16_t>(n.returnX) |
               std::uint64_t(static_cast<std::uint16_t>(n.returnY)) << 16 | std::uint64_t(n.returnMap) << 32);
    mix(h, n.answered);
    return h;
}

WorldSearch::WorldSearch(std::string prefix, SearchMode mode, PictureCache& pictures)
    : prefix_(std::move(prefix)),
      mode_(mode),
      pictures_(pictures),
      visitIndex_(std::make_unique<std::unordered_map<VisitKey, std::uint32_t, VisitHash>>()) {
    play_ = std::make_unique<HeadlessPlay>(work_, pictures_);
}

WorldSearch::~WorldSearch() = default;

bool WorldSearch::start(const std::string& name) {
    work_.mapBaseName = prefix_ + name;
    work_.firstDrawDone = 0;
    work_.placeOnLoad = 1;
    if (!pictures_.read(work_.mapBaseName + ".bmp")) return false;
    // The first paint loads the first map and its script, and the talk begins.
    play_->loadFirstMap();
    const Node first = extract(work_);
    workMap_ = first.map;
    Visit v;
    v.entry = intern(canonical(first));
    v.spot = QPoint(first.x, first.y);
    v.dist = 0;
    for (int cell = 0; cell < 100; ++cell)
        if (cell != maps_[first.map].cell)
            setLevel(v.levels, cell, work_.mapLevels[static_cast<std::size_t>(cell)]);
    visitIndex_->emplace(VisitKey{v.entry, scope_ == Scope::Exact ? v.levels : Levels{}, {}}, 0);
    visits_.push_back(std::move(v));
    return true;
}

std::uint16_t WorldSearch::mapIndex(const GameState& s) {
    if (auto it = mapByName_.find(s.mapBaseName); it != mapByName_.end()) return it->second;
    const auto index = static_cast<std::uint16_t>(maps_.size());
    SearchMap m;
    m.name = s.mapBaseName;
    m.loaded = s;
    m.probes.assign(static_cast<std::size_t>(s.sceneWidth) * static_cast<std::size_t>(s.sceneHeight), 0);
    m.mayProbe = m.probes;
    if (const std::optional<GridName> g = gridName(s.mapBaseName)) m.cell = g->index();
    for (int d = 1; d <= 4; ++d) {
        const EdgeJudgement e =
            judgeEdge(m.name, d, [this](const std::string& n) { return pictureExists(n); });
        m.edgeCells[static_cast<std::size_t>(d - 1)] =
            e.kind == EdgeJudgement::Kind::Neighbour && e.targetCell != m.cell ? e.targetCell : -1;
    }
    maps_.push_back(std::move(m));
    mapByName_.emplace(s.mapBaseName, index);
    return index;
}

Node WorldSearch::extract(const GameState& s) {
    Node n;
    n.map = mapIndex(s);
    n.x = static_cast<std::int16_t>(s.charX);
    n.y = static_cast<std::int16_t>(s.charY);
    n.code = s.terrainCode;
    n.level = static_cast<std::int8_t>(s.level);
    n.answerMode = s.answerMode != 0;
    const std::array<int, 4> cursors{s.talkCursor, s.blueCursor, s.redCursor, s.yellowCursor};
    for (std::size_t z = 0; z < 4; ++z)
        n.cursors[z] = static_cast<std::int8_t>(std::clamp(cursors[z], 0, 100));
    if (s.returnX > 0 || s.returnY > 0) {
        n.returnX = static_cast<std::int16_t>(s.returnX);
        n.returnY = static_cast<std::int16_t>(s.returnY);
        auto it = mapByName_.find(s.returnMapName);
        n.returnMap = it == mapByName_.end() ? Node::kNoMap : it->second;
    }
    return n;
}

// Only the map she stands on and, when she tries an edge, the next map's cell are read of
// mapLevels: the others are left at 0.
GameState& WorldSearch::materialise(const Node& n, QPoint at, int cell, int cellLevel) {
    const SearchMap& m = maps_[n.map];
    // The script tables and the picture change only with the map: they are copied only then.
    if (workMap_ != n.map) {
        work_ = m.loaded;
        workMap_ = n.map;
    }
    work_.charX = at.x();
    work_.charY = at.y();
    work_.terrainCode = n.code;
    work_.level = n.level;
    work_.answerMode = n.answerMode;
    work_.talkCursor = n.cursors[0];
    work_.blueCursor = n.cursors[1];
    work_.redCursor = n.cursors[2];
    work_.yellowCursor = n.cursors[3];
    work_.returnX = n.returnX;
    work_.returnY = n.returnY;
    work_.returnMapName = n.returnMap == Node::kNoMap ? std::string() : maps_[n.returnMap].name;
    work_.mapLevels.fill(0);
    if (cell >= 0) work_.mapLevels[static_cast<std::size_t>(cell)] = cellLevel;
    work_.messageText.clear();
    work_.speakerTag.clear();
    work_.answerMark = 0;
    return work_;
}

bool WorldSearch::pictureExists(const std::string& mapName) {
    const auto [it, fresh] = exists_.try_emplace(mapName, false);
    if (fresh) it->second = mapPictureExists(mapName);
    return it->second;
}

std::uint32_t WorldSearch::intern(const Node& n) {
    const auto [it, fresh] = index_.try_emplace(n, static_cast<std::uint32_t>(nodes_.size()));
    if (fresh) {
        nodes_.push_back(n);
        edges_.emplace_back();
        expanded_.push_back(0);
    }
    return it->second;
}

std::uint32_t WorldSearch::questionBit(const Node& n) {
    const int zone = zoneIndex(n.code);
    if (zone < 0) return UINT32_MAX;
    const auto key = std::make_tuple(int(n.map), zone, int(n.cursors[static_cast<std::size_t>(zone)]));
    auto it = questions_.find(key);
    if (it == questions_.end()) {
        std::uint32_t count = 0;
        for (const auto& [k, v] : questions_) count += std::get<0>(k) == n.map;
        it = questions_.emplace(key, count).first;
    }
    return it->second < 64 ? it->second : UINT32_MAX;
}

std::size_t WorldSearch::visitCount() const { return visits_.size(); }

std::string WorldSearch::relativeName(std::uint16_t map) const {
    const std::string& name = maps_[map].name;
    return name.compare(0, prefix_.size(), prefix_) == 0 ? name.substr(prefix_.size()) : name;
}

}  // namespace pamuri::check
