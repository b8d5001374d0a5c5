// What she can do on one map, kept once for every visit: the walk-around areas of each level, the
// states of the map with their keys, the steps towards other maps with their outcome at each level,
// and what the steps probe and where a way off the map leads nowhere.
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

}  // namespace pamuri::check
