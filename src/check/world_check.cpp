// The whole check of a world: the lints of every map, the two searches, and the findings they
// give (one function a kind, in trap_findings.cpp, map_change_findings.cpp and
// ground_findings.cpp), each with a play file that leads there, confirmed by replaying it.
#include "check/world_check.h"

#include "check/finding_parts.h"
#include "check/lint.h"
#include "check/map_files.h"
#include "world/picture_file.h"

#include <QRect>
#include <algorithm>
#include <fstream>
#include <set>

namespace pamuri::check {

namespace {

// Runs the whole check of a folder and writes play files. checkWorld lints each picture, runs two
// searches from the first map, and lets searchFindings add what they show to the same list of
// findings. Play files refer to findings by their position in that list, so its order must hold
// until they are written and replayed; sorting comes last. The route functions use a finished
// search alone and build their text from the same expect lines.
void searchFindings(const WorldSearch& game, const WorldSearch& once, Builder& b) {
    Findings f(game, once, b);
    // A guard stopped a search: the traps and map changes it found hold; what it did not find
    // proves nothing, so nothing is said of ground or maps never reached.
    const bool complete = game.complete() && once.complete();
    if (!complete) f.incomplete();
    f.stuck();
    f.noWayBack();
    // These two and unreachedGround speak of what was not reached, which only two complete
    // searches can show.
    if (complete) {
        f.neverOpens();
        f.repeatOnly();
    }
    f.deadEnds();
    f.selfWraps();
    f.deadPassages();
    if (complete) f.unreachedGround();
}

// Compares names, so both sides must be relative to the folder and without extension. A map the
// search holds but has not marked mayEnter is still told as unreached.
void unreachedMaps(const CheckOptions& o, const WorldSearch& game, std::vector<Finding>& out) {
    std::set<std::string> entered;
    for (std::uint16_t m = 0; m < game.maps().size(); ++m)
        if (game.maps()[m].mayEnter) entered.insert(game.relativeName(m));
    for (const std::string& name : worldMaps(o.dir))
        if (!entered.count(name))
            out.push_back({"unreached-map", Severity::Warning, name + ".bmp", 0, std::nullopt,
                           "no edge or passage from the first map " + o.start +
                               " ever leads to this map; give it a neighbour on its grid line or a passage",
                           ""});
}

// Entries named like a picture or a script that are no file: the game passes a picture by as if
// no map were there, and reads no line of a script.
void strangeMaps(const std::filesystem::path& dir, std::vector<Finding>& out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const bool picture = it->path().extension() == ".bmp";
        if (!picture && it->path().extension() != ".txt") continue;
        // Kept apart from ec, which ends the loop when set: a broken link must be told, not stop
        // the walk. The status is that of a link's target, so a link to a regular file is passed
        // over.
        std::error_code status;
        const fs::file_status s = fs::status(it->path(), status);
        if (fs::is_regular_file(s)) continue;
        const char* what = fs::is_directory(s) ? "a folder"
                           : fs::is_fifo(s)    ? "a named pipe"
                           : status            ? "a link that leads to no file"
                                               : "no file but a device or socket";
        out.push_back({"not-a-picture", Severity::Warning, it->path().lexically_relative(dir).generic_string(), 0,
                       std::nullopt,
                       std::string("this is ") + what +
                           (picture ? ", not a picture file: the game passes it by as if there were no map here, so "
                                      "the edges of its neighbours do not lead to it. Rename it or put a picture in "
                                      "its place"
                                    : ", not a script file: the game reads no line from it, as if the map had no "
                                      "script. Rename it or put a script in its place"),
                       ""});
    }
}

}  // namespace

std::vector<std::string> worldMaps(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // Folder links are not followed, so a link loop ends nowhere; a folder that cannot be read is passed by.
    for (auto it = std::filesystem::recursive_directory_iterator(
             dir, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".bmp") continue;
        // With the folder w, w/tekku/tekku1-1.bmp becomes tekku/tekku1-1; the 4 is the length of
        // ".bmp".
        std::string rel = it->path().lexically_relative(dir).generic_string();
        names.push_back(rel.substr(0, rel.size() - 4));
    }
    // A folder is listed in no fixed order, so sorting keeps the results the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The line ends with its own line break, so callers can join it to the next without adding one.
std::string expectLine(const WorldSearch& search, std::uint16_t map, QPoint at, int level) {
    return "expect mapBaseName=\"" + search.relativeName(map) + "\" charX=" + std::to_string(at.x()) +
           " charY=" + std::to_string(at.y()) + " level=" + std::to_string(level) + "\n";
}

// The comment must be a single line, as only its start gets a # sign. The keys follow the start
// line in path order, and the last line checks the map, position and level they should lead to.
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
    // Without the folder nothing else is tried, and the result holds only the error.
    if (!std::filesystem::is_directory(o.dir, ec)) {
        result.error = "no such folder: " + o.dir.string();
        return result;
    }
    const std::string prefix = o.dir.string() + "/";
    strangeMaps(o.dir, result.findings);
    PictureCache pictures;
    PictureSizes sizes;
    for (const std::string& name : worldMaps(o.dir)) {
        // Read on its own, not kept: a folder may hold thousands of pictures the search never enters.
        const std::optional<Bitmap> picture = readPicture(prefix + name + ".bmp");
        // A picture that cannot be read is still linted, with a null pointer in place of its
        // pixels.
        std::vector<Finding> lints = lintMap(o.dir, name, picture ? &*picture : nullptr);
        result.findings.insert(result.findings.end(), lints.begin(), lints.end());
        lints = lintPictureFile(prefix + name + ".bmp", name + ".bmp", picture ? &*picture : nullptr);
        result.findings.insert(result.findings.end(), lints.begin(), lints.end());
        // The key has the extension because findings name their file that way; clipToPictures gets
        // these sizes later.
        if (picture) sizes[name + ".bmp"] = picture->image().size();
    }

    WorldSearch game(prefix, SearchMode::AsTheGameAllows, pictures);
    WorldSearch once(prefix, SearchMode::EachQuestionOnce, pictures);
    if (o.everyCombination) {
        game.searchEveryCombination();
        once.searchEveryCombination();
    }
    // If either search cannot start, the findings of the lints stay in the result beside the
    // error, not yet clipped or sorted.
    if (!game.start(o.start) || !once.start(o.start)) {
        result.error = "the first map " + o.start + ".bmp does not read as a picture in " + o.dir.string();
        return result;
    }
    game.setProgress(o.progress);
    once.setProgress(o.progress);
    // The second search runs while the first keeps its states: the guard holds for both together.
    const std::size_t heapBefore = heapInUseMb();
    game.setHeapBaseline(heapBefore);
    once.setHeapBaseline(heapBefore);
    game.run(o.stateLimit, o.memoryLimitMb);
    once.run(o.stateLimit, o.memoryLimitMb);
    // Has to stand between the runs and searchFindings, which reads the decided ground.
    decideRepeatOnly(game, once);
    result.states = game.statesSearched() + once.statesSearched();
    result.reach = reachOf(once, game);

    // The builder adds to result.findings itself, and its plays hold indexes into that list. Until
    // the plays are done, findings may be added at the end but not moved or removed.
    Builder b{game, o.start, result.findings, {}};
    searchFindings(game, once, b);
    // Needs the game's search only, so a guard that stopped the other one does not silence it.
    if (game.complete()) unreachedMaps(o, game, result.findings);
    clipToPictures(result.findings, sizes);

    // Every path is confirmed by the play runner before it is reported with its play file.
    if (!o.reproDir.empty()) {
        std::filesystem::create_directories(o.reproDir, ec);
        int number = 0;
        for (const auto& [at, text] : b.plays) {
            Finding& f = result.findings[at];
            char name[64];
            // The number counts play files in the order they were built, not the final order of
            // the findings; the first could be 01-stuck.play.
            std::snprintf(name, sizeof name, "%02d-%s.play", ++number, f.code.c_str());
            const std::filesystem::path file = std::filesystem::absolute(o.reproDir / name, ec);
            // The stream is a temporary, closed at the end of this statement, so the file is fully
            // written before replay opens it.
            std::ofstream(file, std::ios::binary) << text;
            // Without a replay function the file counts as good and is named unconfirmed. With
            // one, a failed replay keeps the finding but puts the reason in its message and leaves
            // repro unset.
            const std::string failed = replay ? replay(file) : std::string();
            if (failed.empty())
                f.repro = file.string();
            else
                f.message += " (its play file " + file.string() + " did not replay: " + failed + ")";
        }
    }

    // Safe for the play files only now that their indexes are used up. Findings with equal keys
    // keep the order they were added in.
    std::stable_sort(result.findings.begin(), result.findings.end(), [](const Finding& a, const Finding& b) {
        const auto where = [](const Finding& f) {
            // A finding without a rectangle gets -1 and so comes before one at the top edge, y 0.
            // With y ahead of x, the rest follow in reading order.
            return std::make_tuple(f.file, f.line, f.rect ? f.rect->y() : -1, f.rect ? f.rect->x() : -1);
        };
        return where(a) < where(b);
    });
    return result;
}

// A node can cover several spots, so each node of the map is searched for the point, and the one
// with the shortest distance is used. The point goes to pathTo as well, so the route ends on that
// spot. The text is empty when no reached node has it.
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

// Writes the keys of one long route with checks between them, so that a replay which goes wrong
// stops near the cause. Position is checked at the start, after each change of map and after each
// answer, not after each key.
std::string routeEveryQuestion(WorldSearch& once, const std::string& start) {
    std::string text =
        "# One route through the world that answers every question she can reach, each right once.\n"
        "# Written by pamuri --route DIR --every-question; run it with DIR as the start directory.\n"
        "start " +
        start + "\n";
    const WorldSearch::Path begin = once.pathTo({0, once.nodes().empty() ? 0u : 0u});
    text += expectLine(once, begin.map, begin.at, begin.level);
    for (const WorldSearch::Pressed& k : once.everyQuestion()) {
        // The check for answer mode comes before the key, because it is this key that gives the
        // answer; the mark can only be checked after it.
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
