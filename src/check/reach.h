// What the searches found she reaches on each map, for the tools that draw a world (the overlays,
// the atlas) and for comparing two versions of a world.
#pragma once

#include <QPoint>
#include <QSize>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pamuri::check {

class WorldSearch;

struct MapReach {
    std::string map;  // relative to the checked folder, with '/', without extension
    QSize size;       // the picture's size
    // Every spot she stands at (her top-left corner: charX, charY), with the lowest level of this
    // map at which she stands there: as the author means it (each question answered once) and as
    // the game allows (questions repeated).
    std::map<std::pair<int, int>, int> lowestLevel;
    std::map<std::pair<int, int>, int> lowestLevelRepeating;
    // Every way off the map she tries: an edge step or a passage step, whether it took her to
    // another map, and where she stood when she tried it.
    struct Exit {
        int direction = 0;  // 1 up, 2 right, 3 down, 4 left
        bool passage = false;
        bool works = false;
        std::string target;  // the map it leads to (relative, as above), empty when none
        QPoint at;           // her top-left corner when she tried it
    };
    std::vector<Exit> exits;
};

// Per map, in the order the maps were first entered; maps never entered are left out.
std::vector<MapReach> reachOf(const WorldSearch& once, const WorldSearch& asTheGameAllows);

}  // namespace pamuri::check
