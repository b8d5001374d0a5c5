// The breadth-first search over the game's states. A plain step is decided by the step's
// judgement on the map's picture; everything that talks, asks, answers or changes the map runs
// the real key handler of a view over a snapshot of the state.
#include "check/search.h"

#include "input/step_judgement.h"
#include "platform/quiet_services.h"
#include "script/answer.h"
#include "view/pamuri_view.h"
#include "world/map_judgement.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace pamuri::check {

namespace {

constexpr unsigned kVk[] = {VK_UP, VK_RIGHT, VK_DOWN, VK_LEFT, VK_RETURN, VK_BACK};
constexpr char kAnswerKeys[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kAnswerKeyCount = sizeof kAnswerKeys - 1;

int level(const Node& n, int cell) { return static_cast<int>(n.levels[cell / 32] >> (cell % 32 * 2) & 3); }
void setLevel(Node& n, int cell, int value) {
    auto& word = n.levels[static_cast<std::size_t>(cell / 32)];
    const int shift = cell % 32 * 2;
    word = (word & ~(std::uint64_t{3} << shift)) | (std::uint64_t(value & 3) << shift);
}

bool answeredBit(const Node& n, std::uint32_t q) { return q < 128 && (n.answered[q / 64] >> (q % 64) & 1); }

}  // namespace

std::string keyName(std::uint8_t key) {
    static const char* names[] = {"Up", "Right", "Down", "Left", "Return", "Backspace"};
    if (key < static_cast<std::uint8_t>(Key::Answer0)) return names[key];
    return std::string(1, kAnswerKeys[key - static_cast<std::uint8_t>(Key::Answer0)]);
}

std::size_t NodeHash::operator()(const Node& n) const {
    std::size_t h = 1469598103934665603ull;
    const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(n.map);
    mix(static_cast<std::uint16_t>(n.x) | std::uint64_t(static_cast<std::uint16_t>(n.y)) << 16 |
        std::uint64_t(static_cast<std::uint8_t>(n.code)) << 32 | std::uint64_t(n.level) << 40 |
        std::uint64_t(n.answerMode) << 48);
    std::uint32_t c;
    std::memcpy(&c, n.cursors.data(), 4);
    mix(c);
    mix(static_cast<std::uint16_t>(n.returnX) | std::uint64_t(static_cast<std::uint16_t>(n.returnY)) << 16 |
        std::uint64_t(n.returnMap) << 32);
    for (auto w : n.levels) mix(w);
    for (auto w : n.answered) mix(w);
    return h;
}

// Quiet services, and no artwork: the search never looks at the window.
struct WorldSearch::Quiet {
    QuietServices services;
    NoResources resources;
};

WorldSearch::WorldSearch(std::string prefix, SearchMode mode, PictureCache& pictures)
    : prefix_(std::move(prefix)), mode_(mode), pictures_(pictures), quiet_(std::make_unique<Quiet>()) {
    QuietServices& q = quiet_->services;
    view_ = std::make_unique<CPamuriView>(work_, Services{q, q, q, q, q, quiet_->resources}, ".", 32);
    view_->setPictureSource(&pictures_);
    // A surface too small for the message box: the search draws as little as the game lets it.
    view_->OnSize(1, 1);
}

WorldSearch::~WorldSearch() = default;

bool WorldSearch::start(const std::string& name) {
    work_.mapBaseName = prefix_ + name;
    work_.firstDrawDone = 0;
    work_.placeOnLoad = 1;
    if (!pictures_.read(work_.mapBaseName + ".bmp")) return false;
    // The first paint loads the first map and its script, and the talk begins.
    Bitmap scratch(1, 1);
    Dc dc(scratch);
    view_->OnDraw(dc);
    intern(extract(work_), UINT32_MAX, 0);
    return true;
}

std::uint16_t WorldSearch::mapIndex(const GameState& s) {
    if (auto it = mapByName_.find(s.mapBaseName); it != mapByName_.end()) return it->second;
    const auto index = static_cast<std::uint16_t>(maps_.size());
    SearchMap m;
    m.name = s.mapBaseName;
    m.loaded = s;
    m.probes.assign(static_cast<std::size_t>(s.sceneWidth) * static_cast<std::size_t>(s.sceneHeight), 0);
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
    for (std::size_t z = 0; z < 4; ++z) n.cursors[z] = static_cast<std::int8_t>(std::clamp(cursors[z], 0, 100));
    if (s.returnX > 0 || s.returnY > 0) {
        n.returnX = static_cast<std::int16_t>(s.returnX);
        n.returnY = static_cast<std::int16_t>(s.returnY);
        auto it = mapByName_.find(s.returnMapName);
        n.returnMap = it == mapByName_.end() ? Node::kNoMap : it->second;
    }
    // The current map's own cell is written before anything reads it.
    const std::optional<GridName> here = gridName(s.mapBaseName);
    for (int cell = 0; cell < 100; ++cell)
        if (!(here && here->index() == cell)) setLevel(n, cell, s.mapLevels[static_cast<std::size_t>(cell)]);
    // FIXME: the cursors are kept exactly. Folding cursors that differ only by lines without a
    // question would make the search far smaller, but a path through a folded state no longer
    // replays: the game shows the skipped lines where the search asked the question.
    return n;
}

GameState& WorldSearch::materialise(const Node& n) {
    const SearchMap& m = maps_[n.map];
    // The script tables and the picture change only with the map: they are copied only then.
    if (workMap_ != n.map) {
        work_ = m.loaded;
        workMap_ = n.map;
    }
    work_.charX = n.x;
    work_.charY = n.y;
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
    for (int cell = 0; cell < 100; ++cell) work_.mapLevels[static_cast<std::size_t>(cell)] = level(n, cell);
    work_.messageText.clear();
    work_.speakerTag.clear();
    work_.answerMark = 0;
    return work_;
}

std::uint32_t WorldSearch::intern(const Node& n, std::uint32_t parent, std::uint8_t key) {
    const auto [it, fresh] = index_.try_emplace(n, static_cast<std::uint32_t>(nodes_.size()));
    if (fresh) {
        nodes_.push_back(n);
        edges_.emplace_back();
        parent_.push_back(parent);
        parentKey_.push_back(key);
        depth_.push_back(parent == UINT32_MAX ? 0 : depth_[parent] + 1);
    }
    return it->second;
}

Node WorldSearch::press(const Node& from, unsigned vk) {
    materialise(from);
    view_->OnKeyDown(vk, 0, 0);
    Node to = extract(work_);
    workMap_ = to.map;
    // Each question answered once: a right answer is remembered with the state.
    if (mode_ == SearchMode::EachQuestionOnce) to.answered = from.answered;
    return to;
}

std::uint32_t WorldSearch::questionId(const Node& n) const {
    const int zone = n.code == 'y' ? 0 : n.code == 'B' ? 1 : n.code == 'R' ? 2 : n.code == 'Y' ? 3 : -1;
    if (zone < 0) return UINT32_MAX;
    const auto key = std::make_tuple(int(n.map), zone, int(n.cursors[static_cast<std::size_t>(zone)]));
    auto it = questions_.find(key);
    if (it == questions_.end()) it = questions_.emplace(key, static_cast<std::uint32_t>(questions_.size())).first;
    return it->second;
}

void WorldSearch::noteProbes(SearchMap& map, const StepJudgement& j, int direction) {
    const int w = map.loaded.sceneWidth, h = map.loaded.sceneHeight;
    const auto mark = [&](QPoint p, std::uint8_t flag) {
        if (p.x() >= 0 && p.y() >= 0 && p.x() < w && p.y() < h)
            map.probes[static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(w) + static_cast<std::size_t>(p.x())] |= flag;
    };
    for (int i = 0; i < j.probeCount; ++i) mark(j.probes[static_cast<std::size_t>(i)].at, SearchMap::kProbed);
    if (j.outcome != StepOutcome::Refused) return;
    const bool vertical = direction == 1 || direction == 3;
    const Probe& first = j.probes[0];
    const Probe& second = j.reprobe;
    if (vertical) mark(second.at, SearchMap::kProbed);
    const auto answer = [](const Probe& p) { return p.verdict.rule == terrain::Rule::Answer; };
    if (j.mixed) {
        if (answer(first)) mark(first.at, SearchMap::kHalfMet);
        if (answer(second)) mark(second.at, SearchMap::kHalfMet);
    } else if (j.code != 0) {
        mark(first.at, SearchMap::kSpoke);
        if (vertical) mark(second.at, SearchMap::kSpoke);
    }
}

void WorldSearch::expand(std::uint32_t at) {
    const Node n = nodes_[at];
    const auto link = [&](const Node& to, std::uint8_t key) {
        const std::uint32_t t = intern(to, at, key);
        edges_[at].push_back({t, key});
    };

    if (n.answerMode) {
        // Every answer key the game takes; keys that the zone judges alike lead alike.
        GameState& s = maps_[n.map].loaded;
        s.terrainCode = n.code;
        s.talkCursor = n.cursors[0];
        s.blueCursor = n.cursors[1];
        s.redCursor = n.cursors[2];
        s.yellowCursor = n.cursors[3];
        const std::uint32_t q = questionId(n);
        bool seen[4] = {};
        for (int k = 0; k < kAnswerKeyCount; ++k) {
            const AnswerVerdict v = judgeAnswer(s, kAnswerKeys[k]);
            if (seen[static_cast<int>(v)]) continue;
            if (v == AnswerVerdict::Correct && mode_ == SearchMode::EachQuestionOnce && answeredBit(n, q)) continue;
            seen[static_cast<int>(v)] = true;
            Node to = press(n, static_cast<unsigned>(kAnswerKeys[k]));
            if (v == AnswerVerdict::Correct && mode_ == SearchMode::EachQuestionOnce && q < 128)
                to.answered[q / 64] |= std::uint64_t{1} << (q % 64);
            link(to, static_cast<std::uint8_t>(static_cast<int>(Key::Answer0) + k));
        }
        return;
    }

    for (int direction = 1; direction <= 4; ++direction) {
        GameState& s = maps_[n.map].loaded;
        s.charX = n.x;
        s.charY = n.y;
        s.level = n.level;
        s.terrainCode = n.code;
        const StepJudgement j = judgeStep(s, direction);
        noteProbes(maps_[n.map], j, direction);
        const auto key = static_cast<std::uint8_t>(direction - 1);
        if (j.outcome == StepOutcome::Completed && !j.passage) {
            Node to = n;
            to.x = static_cast<std::int16_t>(j.to.x());
            to.y = static_cast<std::int16_t>(j.to.y());
            to.code = 0;
            link(to, key);
        } else if (j.outcome == StepOutcome::Refused && !j.runsEnter) {
            Node to = n;
            to.code = j.code;
            link(to, key);
        } else {
            const Node to = press(n, kVk[key]);
            if (j.outcome != StepOutcome::Refused) noteMapChange(at, n, to, direction, j.passage);
            link(to, key);
        }
    }
    // Enter with no zone selected only empties the box.
    if (n.code != 0) link(press(n, VK_RETURN), static_cast<std::uint8_t>(Key::Return));
    if (mode_ == SearchMode::AsTheGameAllows) link(press(n, VK_BACK), static_cast<std::uint8_t>(Key::Backspace));
}

void WorldSearch::noteMapChange(std::uint32_t at, const Node& before, const Node& after, int direction,
                                bool passage) {
    const SearchMap& here = maps_[before.map];
    // The passage's way back, or a way out that did change the map, needs no word.
    if (passage && before.returnMap != Node::kNoMap) {
        if (after.map == before.map && after.x == before.x && after.y == before.y)
            sites_.push_back({at, direction, true, "the way back through this passage does not read its map's picture",
                              MapChangeSite::Kind::DeadPassage, maps_[before.returnMap].name});
        return;
    }
    const EdgeJudgement edge = judgeEdge(here.name, direction, [this](const std::string& m) {
        std::error_code ec;
        return std::filesystem::is_regular_file(m + ".bmp", ec);
    });
    using EK = EdgeJudgement::Kind;
    const auto siteKind = passage ? MapChangeSite::Kind::DeadPassage : MapChangeSite::Kind::DeadEnd;
    if (edge.kind == EK::NotGrid || edge.kind == EK::NoNeighbour) {
        if (edge.kind == EK::NotGrid && !passage) return;  // a map off the grid has no edges at all
        std::string why = edge.kind == EK::NotGrid ? "the map's name ends in no grid position"
                                                   : "no picture lies along the grid line (searched";
        for (const auto& c : edge.searched) why += " " + c.substr(prefix_.size());
        if (edge.kind == EK::NoNeighbour) why += ")";
        sites_.push_back({at, direction, passage, why, siteKind, ""});
        return;
    }
    const bool entered = after.map != before.map || after.x != before.x || after.y != before.y ||
                         edge.target == here.name;
    if (edge.target == here.name && entered && after.map == before.map) {
        sites_.push_back({at, direction, passage, "it leads back onto the same map", MapChangeSite::Kind::SelfWrap,
                          edge.target});
        return;
    }
    if (entered && after.map != before.map) return;
    // Refused: say what stands at the entry point, as the entry check saw it.
    GameState probe = here.loaded;
    probe.charX = before.x;
    probe.charY = before.y;
    probe.facing = direction;
    probe.level = level(before, edge.targetCell);
    const std::optional<Bitmap> picture = pictures_.read(edge.target + ".bmp");
    const EntryJudgement entry = judgeEntry(probe, picture ? &*picture : nullptr);
    std::string why;
    const std::string target = edge.target.substr(prefix_.size());
    switch (entry.kind) {
        case EntryJudgement::Kind::Unreadable: why = target + ".bmp does not read as a picture"; break;
        case EntryJudgement::Kind::TooNarrow: why = target + ".bmp is narrower than her right side here"; break;
        case EntryJudgement::Kind::NoFacing: why = "she faces no direction"; break;
        default: {
            char buf[160];
            const COLORREF c = entry.colour;
            const char* rule = entry.verdict.rule == terrain::Rule::Answer   ? "an answer colour"
                               : entry.verdict.rule == terrain::Rule::Closed ? "ground closed at this level"
                                                                             : "a wall";
            std::snprintf(buf, sizeof buf, "%s.bmp at (%d,%d) is %d,%d,%d, %s", target.c_str(), entry.probe.x(),
                          entry.probe.y(), GetRValue(c), GetGValue(c), GetBValue(c), rule);
            why = buf;
            if (entry.verdict.rule == terrain::Rule::Closed)
                why += " (it opens at level " + std::to_string(entry.verdict.openFrom) + ")";
        }
    }
    sites_.push_back({at, direction, passage, why, siteKind, edge.target});
}

bool WorldSearch::run(std::size_t limit) {
    for (std::uint32_t at = 0; at < nodes_.size(); ++at) {
        if (nodes_.size() > limit) {
            complete_ = false;
            return false;
        }
        expand(at);
        expanded_ = at + 1;
    }
    return true;
}

std::vector<std::uint8_t> WorldSearch::pathTo(std::uint32_t node) const {
    std::vector<std::uint8_t> keys;
    for (std::uint32_t n = node; parent_[n] != UINT32_MAX; n = parent_[n]) keys.push_back(parentKey_[n]);
    std::reverse(keys.begin(), keys.end());
    return keys;
}

std::string WorldSearch::relativeName(std::uint16_t map) const {
    const std::string& name = maps_[map].name;
    return name.compare(0, prefix_.size(), prefix_) == 0 ? name.substr(prefix_.size()) : name;
}

}  // namespace pamuri::check
