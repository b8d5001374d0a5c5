// The search in two levels. On one map a plain step is decided by the step's judgement on the
// map's picture; everything that talks, asks, answers or changes the map runs the real key handler
// of a view over a snapshot of the state. What she can do on a map is kept once per map, shared by
// every visit; the visits carry the other maps' levels and answered questions.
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

WorldSearch::Walk& WorldSearch::walkOf(std::uint16_t map, int level) {
    auto& w = walks_[{map, level}];
    if (!w) w = std::make_unique<Walk>();
    return *w;
}

// Each step is judged once a spot and level.
const Step& WorldSearch::judged(std::uint16_t map, int level, QPoint p, int direction) {
    Spot& spot = walkOf(map, level).spots[spotKey(p)];
    const auto bit = static_cast<std::uint8_t>(1 << (direction - 1));
    if (!(spot.judged & bit)) {
        GameState& s = maps_[map].loaded;
        s.charX = p.x();
        s.charY = p.y();
        s.level = level;
        s.terrainCode = 0;
        spot.j[static_cast<std::size_t>(direction - 1)] = Step::of(judgeStep(s, direction));
        spot.judged |= bit;
    }
    return spot.j[static_cast<std::size_t>(direction - 1)];
}

// The spots she can walk to from p and back with plain steps.
int WorldSearch::areaOf(std::uint16_t map, int level, QPoint p) {
    if (const int a = walkOf(map, level).spots[spotKey(p)].area; a >= 0) return a;
    const auto plain = [&](QPoint from, int d) -> std::optional<QPoint> {
        const Step& j = judged(map, level, from, d);
        if (j.outcome != StepOutcome::Completed || j.passage) return std::nullopt;
        return j.to;
    };
    std::set<std::uint32_t> forward{spotKey(p)};
    std::vector<QPoint> queue{p};
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (int d = 1; d <= 4; ++d)
            if (const auto q = plain(queue[i], d); q && forward.insert(spotKey(*q)).second)
                queue.push_back(*q);
    std::vector<QPoint> members{p};
    std::set<std::uint32_t> back{spotKey(p)};
    for (std::size_t i = 0; i < members.size(); ++i)
        for (int d = 1; d <= 4; ++d) {
            const QPoint r = members[i] - kDelta[d - 1];
            if (!forward.count(spotKey(r)) || back.count(spotKey(r))) continue;
            if (const auto q = plain(r, d); q && *q == members[i]) {
                back.insert(spotKey(r));
                members.push_back(r);
            }
        }
    const int area = static_cast<int>(areas_.size());
    Walk& w = walkOf(map, level);
    for (QPoint m : members) w.spots[spotKey(m)].area = area;
    // The steps that lead out of the area or do more than walk: the only ones its nodes expand.
    // Every step of every spot is what she probes here.
    std::vector<std::pair<QPoint, int>> border;
    const std::set<std::uint32_t> inside(back);
    for (QPoint m : members)
        for (int d = 1; d <= 4; ++d) {
            const Step& j = judged(map, level, m, d);
            const bool within =
                j.outcome == StepOutcome::Completed && !j.passage && inside.count(spotKey(j.to));
            const bool still = j.outcome == StepOutcome::Refused && j.code == 0;
            if (!within && !still) border.push_back({m, d});
        }
    areas_.push_back(std::move(members));
    borders_.push_back(std::move(border));
    return area;
}

// The cursors of the zones she has not selected are dropped: every state is kept as the one with
// those cursors at 0, its canonical state C(S). Why that is exact, as the game allows and with each
// question answered right once alike:
// - C(S) is reachable from S. Backspace sets the four cursors to 0 and changes nothing else, and in
//   answer mode a wrong answer (one exists: an answer is one character) leaves everything but the
//   zone's cursor as it was. So a wrong answer if a question waits, Backspace, then Enter (and a
//   wrong answer at each question on the way) with the zone still selected bring the selected
//   zone's cursor back where it was: a zone's lines are shown one by one from 0 whatever the
//   level, and in canonical states that cursor got where it is in the same way from 0, since it is
//   dropped as soon as another zone is selected.
// - Everything reachable from S is reachable from C(S). Steps, edges, passages and entries never
//   read a cursor (they read her spot, level, terrain code, return point and the maps' levels),
//   and a map change sets all cursors to 0. Only Enter, an answer and a bump into a zone read one,
//   that of the zone selected; with that cursor lower she gets to where S's would lead by more
//   Enters and wrong answers, at the same level. Lower cursors thus do all that higher ones do.
// So S and C(S) reach the same states but for the cursors: they are stuck, can get home, reach a
// place alike, and the search over canonical states (each key pressed from a canonical state,
// its result made canonical) finds every state she can get into. When a path is written out, the
// keys of the first point follow each key whose result was made canonical, so that it replays.
Node WorldSearch::canonical(Node n) {
    const int zone = zoneIndex(n.code);
    for (int z = 0; z < 4; ++z)
        if (z != zone) n.cursors[static_cast<std::size_t>(z)] = 0;
    n.area = -1;
    const int area = areaOf(n.map, n.level, QPoint(n.x, n.y));
    if ((n.code != 0 || n.answerMode) && areas_[static_cast<std::size_t>(area)].size() < 2) return n;
    n.area = area;
    const QPoint first = areas_[static_cast<std::size_t>(n.area)].front();
    n.x = static_cast<std::int16_t>(first.x());
    n.y = static_cast<std::int16_t>(first.y());
    return n;
}

const std::vector<QPoint>& WorldSearch::spots(std::uint32_t node) const {
    static thread_local std::vector<QPoint> one(1);
    static const std::vector<QPoint> none;
    const Node& n = nodes_[node];
    // Talk in an area stands for the spots she talks at, which her walks of the area hold.
    if (n.area >= 0 && (n.code != 0 || n.answerMode)) return none;
    if (n.area >= 0) return areas_[static_cast<std::size_t>(n.area)];
    one[0] = QPoint(n.x, n.y);
    return one;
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

// What a node's steps probe is marked on its map's picture once the node is in a run, so that only
// states that can be played mark it.
void WorldSearch::noteNode(std::uint32_t id, Layer layer) {
    Noted& noted = noted_[static_cast<std::size_t>(layer)];
    if (noted.nodes.size() < nodes_.size()) noted.nodes.resize(nodes_.size(), 0);
    if (noted.nodes[id]) return;
    noted.nodes[id] = 1;
    const Node n = nodes_[id];
    if (layer == Layer::Played) {
        maps_[n.map].entered = true;
        noteNode(id, Layer::Bounded);
    }
    maps_[n.map].mayEnter = true;
    // What a spot's steps probe depends on the map, her level and the zone selected only: each is
    // marked once, however many states share it.
    const bool area = n.area >= 0;
    if (area) {
        if (noted.areas.size() <= static_cast<std::size_t>(n.area)) noted.areas.resize(areas_.size(), 0);
        if (std::exchange(noted.areas[static_cast<std::size_t>(n.area)], 1)) return;
    } else if (!noted.spots.insert({n.map, n.level, spotKey(QPoint(n.x, n.y)), n.code}).second) {
        return;
    }
    GameState& s = maps_[n.map].loaded;
    const std::vector<QPoint> one{QPoint(n.x, n.y)};
    for (QPoint p : area ? areas_[static_cast<std::size_t>(n.area)] : one)
        for (int d = 1; d <= 4; ++d) {
            s.charX = p.x();
            s.charY = p.y();
            s.level = n.level;
            s.terrainCode = area ? 0 : n.code;
            SearchMap& m = maps_[n.map];
            noteProbes(layer == Layer::Played ? m.probes : m.mayProbe, s.sceneWidth, s.sceneHeight, judgeStep(s, d), d);
        }
}

void WorldSearch::noteProbes(std::vector<std::uint8_t>& probes, int w, int h, const StepJudgement& j,
                             int direction) {
    const auto mark = [&](QPoint p, std::uint8_t flag) {
        if (p.x() >= 0 && p.y() >= 0 && p.x() < w && p.y() < h)
            probes[static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(w) + static_cast<std::size_t>(p.x())] |=
                flag;
    };
    for (int i = 0; i < j.probeCount; ++i) mark(j.probes[static_cast<std::size_t>(i)].at, SearchMap::kProbed);
    if (j.outcome != StepOutcome::Refused) return;
    const bool vertical = isVertical(direction);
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

WorldSearch::Edge WorldSearch::press(std::uint32_t at, const Node& n, QPoint p, unsigned vk, std::uint8_t key,
                                     int cell, int cellLevel, std::uint64_t answered, int stepDirection,
                                     bool passage) {
    materialise(n, p, cell, cellLevel);
    play_->pressKey(vk);
    Node to = extract(work_);
    workMap_ = to.map;
    if (stepDirection) {
        const std::size_t sites = sites_.size(), tries = tries_.size();
        noteMapChange(at, p, n, to, stepDirection, passage, cell >= 0 ? cellLevel : n.level);
        for (std::size_t i = sites; i < sites_.size(); ++i) sites_[i].cellLevel = cell >= 0 ? cellLevel : -1;
        for (std::size_t i = tries; i < tries_.size(); ++i) {
            tries_[i].node = at;
            tries_[i].cellLevel = cell >= 0 ? cellLevel : -1;
        }
    }
    Edge e{Edge::Local, key, p, QPoint(to.x, to.y), 0};
    if (to.map != n.map) {
        const int from = maps_[n.map].cell;
        exits_.push_back({at, to, from, from >= 0 ? work_.mapLevels[static_cast<std::size_t>(from)] : 0});
        e.kind = Edge::Leave;
        e.target = static_cast<std::uint32_t>(exits_.size() - 1);
        return e;
    }
    to.answered = answered;
    const Node c = canonical(to);
    if (c.cursors != to.cursors) e.fix = settle();
    e.target = intern(c);
    return e;
}

std::uint32_t WorldSearch::fixFor(const Node& real, QPoint at) {
    if (canonical(real).cursors == real.cursors) return 0;
    materialise(real, at);
    return settle();
}

// Presses the keys that take her from the state work_ holds to its canonical state: a wrong
// answer if a question waits, Backspace, and the selected zone's lines again up to where they were.
std::uint32_t WorldSearch::settle() {
    const auto cursorOf = [this](int zone) -> int {
        const int* c[] = {&work_.talkCursor, &work_.blueCursor, &work_.redCursor, &work_.yellowCursor};
        return *c[zone];
    };
    const char code = work_.terrainCode;
    const int zone = zoneIndex(code);
    const int target = zone >= 0 ? std::clamp(cursorOf(zone), 0, 100) : 0;
    const bool asking = work_.answerMode != 0;
    std::vector<std::uint8_t> keys;
    const auto wrong = [&] {
        for (int k = 0; k < kAnswerKeyCount; ++k)
            if (judgeAnswer(work_, kAnswerKeys[k]) != AnswerVerdict::Correct) {
                play_->pressKey(static_cast<unsigned>(kAnswerKeys[k]));
                keys.push_back(static_cast<std::uint8_t>(static_cast<int>(Key::Answer0) + k));
                return;
            }
    };
    if (work_.answerMode) wrong();
    play_->pressKey(VK_BACK);
    keys.push_back(static_cast<std::uint8_t>(Key::Backspace));
    for (int guard = 0; zone >= 0 && cursorOf(zone) < target && guard < 2 * target + 2; ++guard) {
        if (work_.answerMode) {
            wrong();
        } else {
            play_->pressKey(VK_RETURN);
            keys.push_back(static_cast<std::uint8_t>(Key::Return));
        }
    }
    assert((zone < 0 || cursorOf(zone) == target) && (work_.answerMode != 0) == asking);
    (void)asking;
    fixes_.push_back(std::move(keys));
    return static_cast<std::uint32_t>(fixes_.size() - 1);
}

void WorldSearch::expandStep(std::uint32_t at, const Node& n, QPoint p, int direction, const Step& j,
                             std::vector<Edge>& out) {
    const auto key = static_cast<std::uint8_t>(direction - 1);
    const auto local = [&](Node to, QPoint spot) {
        to.x = static_cast<std::int16_t>(spot.x());
        to.y = static_cast<std::int16_t>(spot.y());
        const Node c = canonical(to);
        if (c != n) out.push_back({Edge::Local, key, p, spot, intern(c), fixFor(to, spot)});
    };
    if (j.outcome == StepOutcome::Completed && !j.passage) {
        Node to = n;
        to.code = 0;
        local(to, j.to);
    } else if (j.outcome == StepOutcome::Refused && !j.runsEnter) {
        Node to = n;
        to.code = j.code;
        local(to, p);
    } else if (j.outcome == StepOutcome::Refused) {
        out.push_back(press(at, n, p, kVk[key], key, -1, 0, n.answered, 0, false));
    } else {
        // Off the edge, or out through a passage: the next map's level decides, unless the way
        // leads back onto this map or nowhere.
        const bool goesOut = j.outcome == StepOutcome::LeavesPicture || (n.returnX <= 0 && n.returnY <= 0);
        const int cell = goesOut ? maps_[n.map].edgeCells[static_cast<std::size_t>(direction - 1)] : -1;
        if (cell >= 0) {
            chances_.push_back({at, p, direction, cell, j.passage, {}});
            out.push_back({Edge::Chance, key, p, p, static_cast<std::uint32_t>(chances_.size() - 1)});
        } else {
            out.push_back(press(at, n, p, kVk[key], key, -1, 0, n.answered, direction, j.passage));
        }
    }
}

// A step towards another map does not read the cursors: going in resets them, and a refused
// entry leaves them as they were. Nor does it read her level once the step is taken: she comes in
// at the next map's level (the entry check reads that one), the map she leaves keeps hers, and a
// refused entry gives hers back. So its outcome is kept for the spot, the direction and what the
// step reads (code, return point, the next map's level), with the level left filled in.
WorldSearch::Edge WorldSearch::resolve(std::uint32_t chance, int level) {
    auto& outcome = chances_[chance].outcome[static_cast<std::size_t>(level)];
    if (outcome) return *outcome;
    const Chance c = chances_[chance];
    const Node n = nodes_[c.source];
    const auto key = static_cast<std::uint8_t>(c.direction - 1);
    const TryKey k{n.map, c.at.x(), c.at.y(), c.direction, n.code, n.returnX, n.returnY, n.returnMap, level};
    Edge e;
    if (const auto hit = tried_.find(k); hit != tried_.end()) {
        const Node& was = hit->second.first;
        e = Edge{Edge::Local, key, c.at, QPoint(was.x, was.y), 0};
        if (was.map != n.map) {
            e.kind = Edge::Leave;
            const auto first = static_cast<std::uint32_t>(hit->second.second);
            const auto [x, fresh] =
                releft_.try_emplace({first, n.level}, static_cast<std::uint32_t>(exits_.size()));
            if (fresh) {
                Exit again = exits_[first];
                again.source = c.source;
                again.levelLeft = n.level;
                exits_.push_back(again);
            }
            e.target = exits_[first].levelLeft == n.level ? first : x->second;
        } else {
            Node to = n;
            to.x = was.x;
            to.y = was.y;
            to.code = was.code;
            to.returnX = was.returnX;
            to.returnY = was.returnY;
            to.returnMap = was.returnMap;
            e.fix = fixFor(to, e.to);
            e.target = intern(canonical(to));
        }
    } else {
        e = press(c.source, n, c.at, kVk[key], key, c.cell, level, n.answered, c.direction, c.passage);
        Node was = e.kind == Edge::Leave ? exits_[e.target].entered : nodes_[e.target];
        was.x = static_cast<std::int16_t>(e.to.x());
        was.y = static_cast<std::int16_t>(e.to.y());
        tried_.emplace(k, std::make_pair(was, e.kind == Edge::Leave ? static_cast<int>(e.target) : 0));
    }
    chances_[chance].outcome[static_cast<std::size_t>(level)] = e;
    return e;
}

void WorldSearch::expand(std::uint32_t at) {
    expanded_[at] = 1;
    const Node n = nodes_[at];
    const bool talking = n.code != 0 || n.answerMode;
    const QPoint here = n.area >= 0 ? areas_[static_cast<std::size_t>(n.area)].front() : QPoint(n.x, n.y);
    std::vector<Edge> out;
    if (n.answerMode) {
        // Every answer key the game takes; keys that the zone judges alike lead alike.
        GameState& s = maps_[n.map].loaded;
        s.terrainCode = n.code;
        s.talkCursor = n.cursors[0];
        s.blueCursor = n.cursors[1];
        s.redCursor = n.cursors[2];
        s.yellowCursor = n.cursors[3];
        const std::uint32_t q = questionBit(n);
        const bool once = mode_ == SearchMode::EachQuestionOnce && q != UINT32_MAX;
        const std::uint64_t bit = once ? std::uint64_t{1} << q : 0;
        bool seen[4] = {};
        for (int k = 0; k < kAnswerKeyCount; ++k) {
            const AnswerVerdict v = judgeAnswer(maps_[n.map].loaded, kAnswerKeys[k]);
            const bool right = v == AnswerVerdict::Correct;
            if (seen[static_cast<int>(v)] || (right && (n.answered & bit))) continue;
            seen[static_cast<int>(v)] = true;
            out.push_back(press(at, n, here, static_cast<unsigned>(kAnswerKeys[k]),
                                static_cast<std::uint8_t>(static_cast<int>(Key::Answer0) + k), -1, 0,
                                right ? n.answered | bit : n.answered, 0, false));
        }
    } else if (n.area >= 0 && talking) {
        // A zone selected at some spot of an area: every step she can take from there she can take
        // as well after a step into the area (the zone selected or not, a step reads only her spot
        // and level, and bumping into the zone again selects it anew), so the keys that are more
        // than a step are the ones that talk.
        Node walking = n;
        walking.code = 0;
        out.push_back(
            {Edge::Local, kIntoArea, here, here, intern(canonical(walking)), fixFor(walking, here)});
    } else if (n.area >= 0) {
        // Bumping into a zone from any spot of the area runs the same Enter action: the game's talk
        // reads the zone and the cursors, never her spot; so it is pressed once a zone.
        std::map<char, std::uint32_t> bumped;
        const std::vector<std::pair<QPoint, int>> border = borders_[static_cast<std::size_t>(n.area)];
        for (const auto& [p, d] : border) {
            const Step& j = judged(n.map, n.level, p, d);
            if (j.outcome == StepOutcome::Refused && j.runsEnter) {
                if (auto b = bumped.find(j.code); b != bumped.end()) {
                    out.push_back({Edge::Local, static_cast<std::uint8_t>(d - 1), p, p, b->second});
                    continue;
                }
                expandStep(at, n, p, d, j, out);
                if (out.back().kind == Edge::Local && out.back().to == p) bumped[j.code] = out.back().target;
                continue;
            }
            expandStep(at, n, p, d, j, out);
        }
    } else {
        GameState& s = maps_[n.map].loaded;
        for (int d = 1; d <= 4; ++d) {
            s.charX = here.x();
            s.charY = here.y();
            s.level = n.level;
            s.terrainCode = n.code;
            expandStep(at, n, here, d, Step::of(judgeStep(s, d)), out);
        }
    }
    if (!n.answerMode) {
        // Enter with no zone selected only empties the box; Backspace restarts the talk anywhere.
        if (n.code != 0)
            out.push_back(press(at, n, here, VK_RETURN, static_cast<std::uint8_t>(Key::Return), -1, 0,
                                n.answered, 0, false));
        // In both searches: Backspace repeats the talk, and only a right answer is kept once.
        out.push_back(press(at, n, here, VK_BACK, static_cast<std::uint8_t>(Key::Backspace), -1, 0,
                            n.answered, 0, false));
    }
    // Keys from different spots of an area that lead to the same node: the first is kept.
    std::set<std::uint32_t> kept;
    std::vector<Edge> unique;
    for (const Edge& e : out)
        if (e.kind != Edge::Local || kept.insert(e.target).second) unique.push_back(e);
    edges_[at] = std::move(unique);
}

void WorldSearch::noteMapChange(std::uint32_t at, QPoint p, const Node& before, const Node& after,
                                int direction, bool passage, int targetLevel) {
    const SearchMap& here = maps_[before.map];
    MapTry tried{before.map, p, direction, passage, after.map != before.map, {}};
    if (tried.works) tried.target = relativeName(after.map);
    // The passage's way back, or a way out that did change the map, needs no word.
    if (passage && before.returnMap != Node::kNoMap) {
        tried.target = relativeName(before.returnMap);
        tries_.push_back(tried);
        if (after.map == before.map && after.x == p.x() && after.y == p.y())
            sites_.push_back({at, p, direction, true,
                              "the way back through this passage does not read its map's picture",
                              MapChangeSite::Kind::DeadPassage, maps_[before.returnMap].name});
        return;
    }
    const EdgeJudgement edge =
        judgeEdge(here.name, direction, [this](const std::string& n) { return pictureExists(n); });
    using EK = EdgeJudgement::Kind;
    if (edge.kind == EK::Neighbour && !tried.works)
        tried.target = edge.target.compare(0, prefix_.size(), prefix_) == 0
                           ? edge.target.substr(prefix_.size())
                           : edge.target;
    tries_.push_back(tried);
    const auto siteKind = passage ? MapChangeSite::Kind::DeadPassage : MapChangeSite::Kind::DeadEnd;
    if (edge.kind == EK::NotGrid || edge.kind == EK::NoNeighbour) {
        if (edge.kind == EK::NotGrid && !passage) return;  // a map off the grid has no edges at all
        std::string why = edge.kind == EK::NotGrid ? "the map's name ends in no grid position"
                                                   : "no picture lies along the grid line (searched";
        for (const auto& c : edge.searched) why += " " + c.substr(prefix_.size());
        if (edge.kind == EK::NoNeighbour) why += ")";
        sites_.push_back({at, p, direction, passage, why, siteKind, ""});
        return;
    }
    const bool entered =
        after.map != before.map || after.x != p.x() || after.y != p.y() || edge.target == here.name;
    if (edge.target == here.name && entered && after.map == before.map) {
        sites_.push_back({at, p, direction, passage, "it leads back onto the same map",
                          MapChangeSite::Kind::SelfWrap, edge.target});
        return;
    }
    if (entered && after.map != before.map) return;
    // Refused: say what stands at the entry point, as the entry check saw it.
    GameState probe = here.loaded;
    probe.charX = p.x();
    probe.charY = p.y();
    probe.facing = direction;
    probe.level = targetLevel;
    const std::optional<Bitmap> picture = pictures_.read(edge.target + ".bmp");
    const EntryJudgement entry = judgeEntry(probe, picture ? &*picture : nullptr);
    std::string why;
    const std::string target = edge.target.substr(prefix_.size());
    switch (entry.kind) {
        case EntryJudgement::Kind::Unreadable: why = target + ".bmp does not read as a picture"; break;
        case EntryJudgement::Kind::TooNarrow:
            why = target + ".bmp is narrower than her right side here";
            break;
        case EntryJudgement::Kind::NoFacing: why = "she faces no direction"; break;
        default: {
            char buf[160];
            const COLORREF c = entry.colour;
            const char* rule = entry.verdict.rule == terrain::Rule::Answer   ? "an answer colour"
                               : entry.verdict.rule == terrain::Rule::Closed ? "ground closed at this level"
                                                                             : "a wall";
            std::snprintf(buf, sizeof buf, "%s.bmp at (%d,%d) is %d,%d,%d, %s", target.c_str(),
                          entry.probe.x(), entry.probe.y(), GetRValue(c), GetGValue(c), GetBValue(c), rule);
            why = buf;
            if (entry.verdict.rule == terrain::Rule::Closed)
                why += " (it opens at level " + std::to_string(entry.verdict.openFrom) + ")";
        }
    }
    sites_.push_back({at, p, direction, passage, why, siteKind, edge.target});
}

std::uint32_t WorldSearch::neighbourKey(const Visit& v) const {
    const SearchMap& m = maps_[nodes_[v.entry].map];
    std::uint32_t key = 0;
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
    for (std::uint32_t i = 0; i < r.nodes.size(); ++i) {
        const std::uint32_t id = r.nodes[i];
        if (!expanded_[id]) expand(id);
        noteNode(id);
        ++searched_;
        std::vector<Run::Arc> out;
        const Node& here = nodes_[id];
        bool moves = here.area >= 0 && areas_[static_cast<std::size_t>(here.area)].size() > 1;
        // Resolving a chance may add nodes, and so move the edge lists: each edge is read anew.
        for (std::size_t k = 0; k < edges_[id].size(); ++k) {
            Edge e = edges_[id][k];
            if (e.kind == Edge::Chance) {
                const int d = chances_[e.target].direction;
                e = resolve(e.target, static_cast<int>(neighbours >> (2 * (d - 1)) & 3));
            }
            if (e.kind == Edge::Leave) {
                // Ways off the map that put her in the same state on the next map lead to the
                // same visit: the first found is kept.
                if (exits_[e.target].node == UINT32_MAX)
                    exits_[e.target].node = intern(canonical(exits_[e.target].entered));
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
    if (x.fromCell >= 0) setLevel(key.levels, x.fromCell, x.levelLeft);
    if (maps_[there].cell >= 0) setLevel(key.levels, maps_[there].cell, 0);
    key.answered.resize(std::max<std::size_t>(key.answered.size(), std::max(here, there) + 1u), 0);
    key.answered[here] = nodes_[r.nodes[from]].answered;
    Node entered = x.entered;
    entered.answered = key.answered[there];
    key.answered[there] = 0;
    while (!key.answered.empty() && key.answered.back() == 0) key.answered.pop_back();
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
        if (dist != visits_[v].dist) continue;
        if (!guardHolds(limit, memoryMb)) return false;
        searchVisit(v, true);
        const Run& r = runs_[visits_[v].run];
        for (std::uint32_t i = 0; i < r.exits.size(); ++i) {
            const std::uint32_t next = visits_[v].next[i];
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
        std::vector<std::vector<std::pair<std::uint32_t, bool>>> back(r.nodes.size());
        for (std::uint32_t i = 0; i < r.nodes.size(); ++i)
            for (const Run::Arc& a : r.out[i])
                if (a.edge.kind == Edge::Local) back[a.to].push_back({i, true});
        const std::vector<std::uint8_t> free = reaching(back, r.moves);
        for (std::uint32_t i = 0; i < r.nodes.size(); ++i) {
            if (free[i]) continue;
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

std::size_t WorldSearch::distance(StateRef s) const {
    const Visit& v = visits_[s.visit];
    const Run& r = runs_[v.run];
    return v.dist + r.dist[r.at.at(s.node)];
}

std::vector<std::uint8_t> WorldSearch::walkBetween(std::uint16_t map, int level, QPoint from,
                                                   QPoint to) const {
    if (from == to) return {};
    const auto w = walks_.find({map, level});
    if (w == walks_.end()) return {};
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
    for (std::uint32_t v = state.visit; visits_[v].parent != UINT32_MAX; v = visits_[v].parent)
        chain.push_back({visits_[v].parent, visits_[v].parentExit});
    std::reverse(chain.begin(), chain.end());
    std::vector<Pressed> out;
    at = visits_[0].spot;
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

void WorldSearch::searchVisit(std::uint32_t v, bool listed) {
    if (visits_[v].run != UINT32_MAX) return;
    const std::uint32_t r = runOf(visits_[v].entry, neighbourKey(visits_[v]));
    visits_[v].run = r;
    if (listed) runs_[r].visits.push_back(v);
    for (std::uint32_t i = 0; i < runs_[r].exits.size(); ++i) {
        const std::uint32_t next = visitAfter(v, i);
        visits_[v].next.push_back(next);
    }
}

// The route goes from question to question over visits with every level they have on the way, so
// that each next map is the one the game would show: the nearest question not yet answered is
// searched for each time, not the whole world.
std::vector<WorldSearch::Pressed> WorldSearch::everyQuestion(std::size_t limit) {
    std::vector<Pressed> out;
    QPoint at = visits_[0].spot;
    std::set<std::tuple<int, int, int>> done;
    const auto question = [&](const Node& n) {
        const int zone = zoneIndex(n.code);
        return std::make_tuple(int(n.map), zone,
                               zone < 0 ? 0 : int(n.cursors[static_cast<std::size_t>(zone)]));
    };
    scope_ = Scope::Exact;
    visitIndex_->clear();
    Visit first;
    first.entry = visits_[0].entry;
    first.levels = visits_[0].levels;
    first.spot = visits_[0].spot;
    const auto firstIndex = static_cast<std::uint32_t>(visits_.size());
    visitIndex_->emplace(VisitKey{first.entry, first.levels, {}}, firstIndex);
    visits_.push_back(std::move(first));
    // The state she is in: a visit and an index into its run.
    std::uint32_t visit = firstIndex, index = 0;
    searchVisit(visit, false);
    for (;;) {
        using State = std::pair<std::uint32_t, std::uint32_t>;
        std::map<State, std::pair<State, const Run::Arc*>> back{{{visit, index}, {{UINT32_MAX, 0}, nullptr}}};
        std::deque<State> queue{{visit, index}};
        std::optional<State> found;
        const Run::Arc* answer = nullptr;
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
        const std::size_t key = out.size();
        take(out, at, r.nodes[found->second], answer->edge);
        out[key].answer = true;
        visit = found->first;
        index = answer->to;
    }
    scope_ = Scope::Witness;
    return out;
}

std::size_t WorldSearch::visitCount() const { return visits_.size(); }

std::string WorldSearch::relativeName(std::uint16_t map) const {
    const std::string& name = maps_[map].name;
    return name.compare(0, prefix_.size(), prefix_) == 0 ? name.substr(prefix_.size()) : name;
}

}  // namespace pamuri::check
