// The whole check of a world: every map's lints, the two searches from the first map and what
// they find, each finding with a play file that leads there when it has a path.
#pragma once

#include "check/finding.h"
#include "check/reach.h"
#include "check/search.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pamuri::check {

struct CheckOptions {
    std::filesystem::path dir;             // the start folder
    std::string start = "tekku/tekku1-1";  // the first map, relative to dir
    std::filesystem::path reproDir;        // where play files go; empty for none
    std::size_t stateLimit = 20'000'000;   // a guard: each search stops past this many states
    std::size_t memoryLimitMb = 2048;      // a guard: the searches stop past this much memory, together
    bool everyCombination = false;         // search every combination of levels (see WorldSearch)
    // Called now and then while the searches run: maps entered, states searched.
    std::function<void(std::size_t maps, std::size_t states)> progress;
};

// Replays a play file with dir as the start directory; empty when it ran to its end, else why not.
using Replay = std::function<std::string(const std::filesystem::path& playFile)>;

struct CheckResult {
    std::vector<Finding> findings;  // sorted by file, then line or position
    std::string error;              // set when the check could not run
    std::size_t states = 0;         // states searched, both searches
    std::vector<MapReach> reach;    // what she reaches on each map entered
};

CheckResult checkWorld(const CheckOptions& options, const Replay& replay);

// Every map of the folder, as names relative to it without extension: each .bmp, recursively.
std::vector<std::string> worldMaps(const std::filesystem::path& dir);

// A play file that starts the world at the first map and presses the keys, then checks where
// she stands.
std::string playFile(const WorldSearch& search, const std::string& start, const WorldSearch::Path& path,
                     const std::string& comment);
std::string expectLine(const WorldSearch& search, std::uint16_t map, QPoint at, int level);

// The shortest route from the first map to map:x,y as a play file; empty when she cannot get there.
std::string routeTo(const WorldSearch& search, const std::string& start, const std::string& map, int x,
                    int y);
// One route that answers every question she can reach, each right once, with expect lines.
std::string routeEveryQuestion(WorldSearch& once, const std::string& start);

}  // namespace pamuri::check
