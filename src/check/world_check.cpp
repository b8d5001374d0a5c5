// Turning the two searches into findings: where she is stuck, where she cannot get back, the
// ground no step reaches, the ground only a repeated question opens, and the edges and passages
// that lead nowhere; each with a play file that leads there, confirmed by replaying it.
#include "check/world_check.h"

#include "check/colour_cache.h"
#include "check/lint.h"
#include "check/map_files.h"
#include "world/terrain.h"

#include <QRect>
#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <set>

namespace pamuri::check {

namespace {

// Her feet: the row charY + 71 across the 48 pixels of her image.
QRect footOf(QPoint at) { return QRect(at.x(), at.y() + 71, 48, 1); }

// A state found with the spot it stands for.
struct Found {
    StateRef state;
    QPoint at;
};

// Spots of one map that lie a step apart belong to one place.
std::vector<std::vector<Found>> places(const WorldSearch& search, const std::vector<Found>& found) {
    std::map<std::tuple<int, int, int>, std::vector<Found>> at;
    for (const Found& f : found) at[{search.nodes()[f.state.node].map, f.at.x(), f.at.y()}].push_back(f);
    std::set<std::tuple<int, int, int>> left;
    for (const auto& [k, v] : at) left.insert(k);
    std::vector<std::vector<Found>> out;
    while (!left.empty()) {
        std::vector<std::tuple<int, int, int>> queue{*left.begin()};
        left.erase(left.begin());
        std::vector<Found> group;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const auto [m, x, y] = queue[i];
            const auto& fs = at[queue[i]];
            group.insert(group.end(), fs.begin(), fs.end());
            // The spots a step away on the same map, up to the next that is not.
            for (auto it = left.lower_bound({m, x - 18, INT_MIN});
                 it != left.end() && std::get<0>(*it) == m && std::get<1>(*it) <= x + 18;) {
                if (std::abs(std::get<2>(*it) - y) <= 12) {
                    queue.push_back(*it);
                    it = left.erase(it);
                } else {
                    ++it;
                }
            }
        }
        out.push_back(std::move(group));
    }
    return out;
}

// The state of a group reached by the fewest keys.
const Found& nearest(const WorldSearch& search, const std::vector<Found>& group) {
    return *std::min_element(group.begin(), group.end(), [&](const Found& a, const Found& b) {
        return search.distance(a.state) < search.distance(b.state);
    });
}

QRect feetOf(const std::vector<Found>& group) {
    QRect r;
    for (const Found& f : group) r = r.united(footOf(f.at));
    return r;
}

const char* directionName(int d) { return d == 1 ? "up" : d == 2 ? "right" : d == 3 ? "down" : "left"; }

// What kind of ground a colour is, for the areas of a picture; 0 for a wall.
int groundKind(COLORREF c) {
    const terrain::Verdict v = terrain::judge(c, 3);
    if (v.rule == terrain::Rule::Answer) return v.code;
    if (!v.passable) return 0;
    return 1 + v.openFrom;
}

std::string groundName(int kind) {
    switch (kind) {
        case 'R': return "red answer area";
        case 'Y': return "yellow answer area";
        case 'B': return "blue answer area";
        case 1: return "path";
        case 2: return "ground that opens at level 1";
        case 3: return "passage ground (magenta, level 2)";
        default: return "ground that opens at level 3";
    }
}

struct Area {
    int kind;
    QRect rect;
    int pixels = 0;
    std::uint8_t flags = 0;  // the probe flags of all its pixels together
};

// The 4-connected areas of one kind of ground.
std::vector<Area> areasOf(const SearchMap& map) {
    const Bitmap& picture = map.loaded.sceneBitmap;
    const int w = picture.width(), h = picture.height();
    // One byte a pixel.
    std::vector<std::uint8_t> kind(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    ColourCache kindOf(groundKind);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) kind[static_cast<std::size_t>(y) * w + x] = kindOf(picture.pixel(x, y));
    std::vector<bool> seen(kind.size(), false);
    std::vector<Area> areas;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (seen[static_cast<std::size_t>(start)] || kind[static_cast<std::size_t>(start)] == 0) continue;
        Area a{kind[static_cast<std::size_t>(start)], QRect()};
        stack = {start};
        seen[static_cast<std::size_t>(start)] = true;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            const int x = p % w, y = p / w;
            a.rect = a.rect.united(QRect(x, y, 1, 1));
            ++a.pixels;
            a.flags |= map.probes[static_cast<std::size_t>(p)];
            const int next[4] = {x > 0 ? p - 1 : -1, x + 1 < w ? p + 1 : -1, y > 0 ? p - w : -1,
                                 y + 1 < h ? p + w : -1};
            for (int q : next)
                if (q >= 0 && !seen[static_cast<std::size_t>(q)] &&
                    kind[static_cast<std::size_t>(q)] == a.kind) {
                    seen[static_cast<std::size_t>(q)] = true;
                    stack.push_back(q);
                }
        }
        areas.push_back(a);
    }
    return areas;
}

// Areas smaller than this are specks that the picture lints speak of, not ground.
constexpr int kSmallestArea = 20;

struct Builder {
    const WorldSearch& search;
    const std::string& start;
    std::vector<Finding>& out;
    std::vector<std::pair<std::size_t, std::string>> plays;  // finding, play file text

    void add(Finding f, std::optional<Found> at, const std::string& comment) {
        if (at)
            plays.emplace_back(out.size(),
                               playFile(search, start, search.pathTo(at->state, at->at), comment));
        out.push_back(std::move(f));
    }
    std::string file(std::uint16_t map) const { return search.relativeName(map) + ".bmp"; }
};

void searchFindings(const WorldSearch& game, const WorldSearch& once, Builder& b) {
    const auto& nodes = game.nodes();
    const std::uint16_t first = 0;

    // A guard only: what the search did not reach proves nothing when it stopped early.
    if (!game.complete() || !once.complete()) {
        b.add({"search-incomplete", Severity::Warning, game.relativeName(first) + ".bmp", 0, std::nullopt,
               "the search stopped after " + std::to_string(game.nodes().size() + once.nodes().size()) +
                   " states: nothing it reports about stuck, no-way-back, unreachable and repeat-only ground "
                   "holds; "
                   "split the world into fewer questions a map",
               ""},
              std::nullopt, "");
        return;
    }

    // Stuck: no key ever moves her again.
    std::vector<Found> stuck;
    for (StateRef s : game.stuck()) stuck.push_back({s, QPoint(nodes[s.node].x, nodes[s.node].y)});
    for (const auto& place : places(game, stuck)) {
        const Found& n = nearest(game, place);
        b.add({"stuck", Severity::Error, b.file(nodes[n.state.node].map), 0, feetOf(place),
               "she can get here and then no key ever moves her again (all four steps are refused); "
               "close the gap that lets her in or open a way out",
               ""},
              n, "stuck: no key moves her from here");
    }
    std::vector<Found> noWayBack;
    for (StateRef s : game.noWayBack()) noWayBack.push_back({s, QPoint(nodes[s.node].x, nodes[s.node].y)});
    std::set<std::uint16_t> reported;
    std::vector<std::vector<Found>> lost = places(game, noWayBack);
    std::sort(lost.begin(), lost.end(), [&](const auto& a, const auto& c) {
        return game.distance(nearest(game, a).state) < game.distance(nearest(game, c).state);
    });
    for (const auto& place : lost) {
        const Found& n = nearest(game, place);
        if (!reported.insert(nodes[n.state.node].map).second) continue;
        b.add({"no-way-back", Severity::Warning, b.file(nodes[n.state.node].map), 0, footOf(n.at),
               "from here she can never get back to the first map " + game.relativeName(first) +
                   "; add a way back (an edge or a passage)",
               ""},
              n, "no-way-back: the first map can never be reached again from here");
    }

    // Ground only a repeated question opens.
    std::set<std::tuple<std::string, int, int>> reachedOnce;
    for (std::uint32_t n = 0; n < once.nodes().size(); ++n)
        for (QPoint p : once.spots(n))
            reachedOnce.insert({once.relativeName(once.nodes()[n].map), p.x(), p.y()});
    std::vector<Found> repeatOnly;
    const std::vector<std::optional<StateRef>>& nearestOf = game.nearestStates();
    for (std::uint32_t n = 0; n < nodes.size(); ++n) {
        if (!nearestOf[n]) continue;
        for (QPoint p : game.spots(n))
            if (!reachedOnce.count({game.relativeName(nodes[n].map), p.x(), p.y()}))
                repeatOnly.push_back({*nearestOf[n], p});
    }
    for (const auto& place : places(game, repeatOnly)) {
        const Found& n = nearest(game, place);
        b.add({"repeat-only", Severity::Warning, b.file(nodes[n.state.node].map), 0, feetOf(place),
               "she reaches this ground only by answering a question again (after Backspace or leaving "
               "the map); give the map another question or open the ground at a lower level",
               ""},
              n, "repeat-only: reached only by answering a question again");
    }

    // Edges and passages that lead nowhere.
    std::set<std::tuple<int, int, int, std::string>> said;
    for (const MapChangeSite& site : game.mapChanges()) {
        const Node& n = nodes[site.node];
        if (!said.insert({n.map, site.direction, static_cast<int>(site.kind), site.why}).second) continue;
        const QRect feet = footOf(site.at);
        const std::optional<StateRef> state = nearestOf[site.node];
        std::optional<Found> at;
        if (state) at = Found{*state, site.at};
        std::string what =
            site.passage ? "the passage" : std::string("leaving ") + directionName(site.direction);
        switch (site.kind) {
            case MapChangeSite::Kind::DeadEnd:
                b.add(
                    {"dead-end", Severity::Note, b.file(n.map), 0, feet,
                     what + " here is a dead end: " + site.why +
                         "; paint a path at the entry point if she should get in",
                     ""},
                    at,
                    "dead-end: the next step " + std::string(directionName(site.direction)) + " is refused");
                break;
            case MapChangeSite::Kind::SelfWrap:
                b.add({"self-wrap", Severity::Warning, b.file(n.map), 0, feet,
                       what + " here " + site.why +
                           " (no other picture the game can read lies on its grid line); add the neighbouring map "
                           "or close the edge",
                       ""},
                      std::nullopt, "");
                break;
            case MapChangeSite::Kind::DeadPassage:
                b.add({"dead-passage", Severity::Warning, b.file(n.map), 0, feet,
                       what + " leads nowhere: " + site.why +
                           "; put a map where the passage leads or paint an entry",
                       ""},
                      at, "dead-passage: the next step onto the passage leads nowhere");
                break;
        }
    }

    // Ground no step ever probes, and answer areas that never speak.
    for (std::uint16_t m = 0; m < game.maps().size(); ++m) {
        for (const Area& a : areasOf(game.maps()[m])) {
            if (a.pixels < kSmallestArea) continue;
            const bool answer = a.kind == 'R' || a.kind == 'Y' || a.kind == 'B';
            if (!(a.flags & SearchMap::kProbed)) {
                b.add({"unreachable", Severity::Warning, b.file(m), 0, a.rect,
                       "this " + groundName(a.kind) + " (" + std::to_string(a.pixels) +
                           " pixels) is never reached: she never stands next to it at any level; connect it "
                           "to a path or "
                           "paint it as a wall",
                       ""},
                      std::nullopt, "");
            } else if (answer && !(a.flags & SearchMap::kSpoke) && (a.flags & SearchMap::kHalfMet)) {
                b.add({"half-met-area", Severity::Warning, b.file(m), 0, a.rect,
                       "no up or down step meets this " + groundName(a.kind) +
                           " with both probe points (she probes at charX and charX + 48), so it never "
                           "speaks; widen it "
                           "or centre it on the path",
                       ""},
                      std::nullopt, "");
            }
        }
    }
}

void unreachedMaps(const CheckOptions& o, const WorldSearch& game, std::vector<Finding>& out) {
    std::set<std::string> entered;
    for (std::uint16_t m = 0; m < game.maps().size(); ++m) entered.insert(game.relativeName(m));
    for (const std::string& name : worldMaps(o.dir))
        if (!entered.count(name))
            out.push_back({"unreached-map", Severity::Warning, name + ".bmp", 0, std::nullopt,
                           "no edge or passage from the first map " + o.start +
                               " ever leads to this map; give it a neighbour on its grid line or a passage",
                           ""});
}

}  // namespace

std::vector<std::string> worldMaps(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".bmp") continue;
        std::string rel = std::filesystem::relative(it->path(), dir, ec).generic_string();
        names.push_back(rel.substr(0, rel.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string expectLine(const WorldSearch& search, std::uint16_t map, QPoint at, int level) {
    return "expect mapBaseName=\"" + search.relativeName(map) + "\" charX=" + std::to_string(at.x()) +
           " charY=" + std::to_string(at.y()) + " level=" + std::to_string(level) + "\n";
}

std::string playFile(const WorldSearch& search, const std::string& start, const WorldSearch::Path& path,
                     const std::string& comment) {
    std::string text =
        "# " + comment + "\n# Run it with the checked folder as the start directory.\nstart " + start + "\n";
    for (std::uint8_t k : path.keys) text += "key " + keyName(k) + "\n";
    return text + expectLine(search, path.map, path.at, path.level);
}

CheckResult checkWorld(const CheckOptions& o, const Replay& replay) {
    CheckResult result;
    std::error_code ec;
    if (!std::filesystem::is_directory(o.dir, ec)) {
        result.error = "no such folder: " + o.dir.string();
        return result;
    }
    const std::string prefix = o.dir.string() + "/";
    PictureCache pictures;
    for (const std::string& name : worldMaps(o.dir)) {
        const std::optional<Bitmap> picture = pictures.read(prefix + name + ".bmp");
        std::vector<Finding> lints = lintMap(o.dir, name, picture ? &*picture : nullptr);
        result.findings.insert(result.findings.end(), lints.begin(), lints.end());
    }

    std::vector<Finding> files = lintMapFiles(o.dir, pictures);
    result.findings.insert(result.findings.end(), files.begin(), files.end());

    WorldSearch game(prefix, SearchMode::AsTheGameAllows, pictures);
    WorldSearch once(prefix, SearchMode::EachQuestionOnce, pictures);
    if (!game.start(o.start) || !once.start(o.start)) {
        result.error = "the first map " + o.start + ".bmp does not read as a picture in " + o.dir.string();
        return result;
    }
    game.run(o.stateLimit);
    once.run(o.stateLimit);
    result.states = game.statesSearched() + once.statesSearched();
    result.reach = reachOf(once, game);

    Builder b{game, o.start, result.findings, {}};
    searchFindings(game, once, b);
    unreachedMaps(o, game, result.findings);
    clipToPictures(result.findings, o.dir, pictures);

    // Every path is confirmed by the play runner before it is reported with its play file.
    if (!o.reproDir.empty()) {
        std::filesystem::create_directories(o.reproDir, ec);
        int number = 0;
        for (const auto& [at, text] : b.plays) {
            Finding& f = result.findings[at];
            char name[64];
            std::snprintf(name, sizeof name, "%02d-%s.play", ++number, f.code.c_str());
            const std::filesystem::path file = std::filesystem::absolute(o.reproDir / name, ec);
            std::ofstream(file, std::ios::binary) << text;
            const std::string failed = replay ? replay(file) : std::string();
            if (failed.empty())
                f.repro = file.string();
            else
                f.message += " (its play file " + file.string() + " did not replay: " + failed + ")";
        }
    }

    std::stable_sort(result.findings.begin(), result.findings.end(), [](const Finding& a, const Finding& b) {
        const auto where = [](const Finding& f) {
            return std::make_tuple(f.file, f.line, f.rect ? f.rect->y() : -1, f.rect ? f.rect->x() : -1);
        };
        return where(a) < where(b);
    });
    return result;
}

std::string routeTo(const WorldSearch& search, const std::string& start, const std::string& map, int x,
                    int y) {
    const auto& nearest = search.nearestStates();
    std::optional<StateRef> best;
    for (std::uint32_t n = 0; n < search.nodes().size(); ++n) {
        if (!nearest[n] || search.relativeName(search.nodes()[n].map) != map) continue;
        const auto& spots = search.spots(n);
        if (std::find(spots.begin(), spots.end(), QPoint(x, y)) == spots.end()) continue;
        if (!best || search.distance(*nearest[n]) < search.distance(*best)) best = nearest[n];
    }
    if (!best) return {};
    return playFile(
        search, start, search.pathTo(*best, QPoint(x, y)),
        "The shortest way to " + map + " at (" + std::to_string(x) + "," + std::to_string(y) + ")");
}

std::string routeEveryQuestion(const WorldSearch& once, const std::string& start) {
    std::string text =
        "# One route through the world that answers every question she can reach, each right once.\n"
        "# Written by pamuri --route DIR --every-question; run it with DIR as the start directory.\n"
        "start " +
        start + "\n";
    const WorldSearch::Path begin = once.pathTo({0, once.nodes().empty() ? 0u : 0u});
    text += expectLine(once, begin.map, begin.at, begin.level);
    for (const WorldSearch::Pressed& k : once.everyQuestion()) {
        if (k.answer)
            text +=
                "# a question of " + once.relativeName(k.map) + ": the right answer\nexpect answerMode=1\n";
        text += "key " + keyName(k.key) + "\n";
        if (k.newMap)
            text += "# now on " + once.relativeName(k.map) + "\n" + expectLine(once, k.map, k.at, k.level);
        if (k.answer) text += "expect answerMark=1\n" + expectLine(once, k.map, k.at, k.level);
    }
    return text;
}

}  // namespace pamuri::check
