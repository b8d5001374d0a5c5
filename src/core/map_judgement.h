// The judgements of the map changes: which picture an edge leads to along the grid, whether she
// may enter it and where, and what a passage step does. They read and change nothing, so the game
// and the world checker decide every map change by the same rules.
#pragma once

#include "core/pixel_view.h"
#include "core/play_state.h"
#include "core/terrain.h"

#include <QPoint>
#include <QSize>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pamuri {

// A grid name ends in a digit, any character and a digit: the horizontal position (growing to
// the right) and the vertical one (growing upward).
struct GridName {
    std::string stem;  // everything before the last three bytes
    std::string cell;  // digit, separator, digit
    int x = -1, y = -1;
    int index() const { return x * 10 + y; }  // the map's cell of mapLevels
};
std::optional<GridName> gridName(const std::string& mapName);

// Where an edge leads: the first existing picture along the grid line in the direction.
struct EdgeJudgement {
    enum class Kind {
        NotGrid,      // the map's name is no grid name: no edge leads anywhere
        NoDirection,  // not one of the four directions
        NoNeighbour,  // none of the nine candidates exists
        Neighbour,    // target is the first existing candidate
    };
    Kind kind = Kind::NotGrid;
    int hereCell = -1;
    std::vector<std::string> searched;  // the candidate names tried, in order
    std::string target;                 // map name without extension
    int targetCell = -1;
};
EdgeJudgement judgeEdge(const std::string& mapName, int direction,
                        const std::function<bool(const std::string& mapName)>& pictureExists);
// The game's own test of a candidate: the map's picture file is there, a regular file.
bool mapPictureExists(const std::string& mapName);

// Whether she may enter a neighbouring picture at the side opposite the edge she left (facing),
// and where she would stand.
struct EntryJudgement {
    enum class Kind {
        Unreadable,  // the file is no readable picture
        TooNarrow,   // a vertical move into a picture narrower than her right side
        NoFacing,    // facing is none of the four directions
        Refused,     // the ground at her foot point there does not let her in
        Accepted,
    };
    Kind kind = Kind::Unreadable;
    QPoint to;     // her new top-left corner
    QPoint probe;  // her foot point there
    COLORREF colour = CLR_INVALID;
    terrain::Verdict verdict;
};
// picture is the candidate as read, null when it does not read; the state gives facing, the
// position, stepX and the level she would have there.
EntryJudgement judgeEntry(const PlayState& s, const PixelView* picture);
// The same over a picture of that size whose pixels pixelAt reads (points inside it only).
EntryJudgement judgeEntry(const PlayState& s, QSize size, const std::function<COLORREF(QPoint)>& pixelAt);

// A completed step onto the passage colour: out to the neighbour in the facing direction the first
// time, back to the remembered spot the next.
struct PassageJudgement {
    bool goesOut = true;
    bool changesMap = false;  // coming back to a spot on another map
};
PassageJudgement judgePassage(const PlayState& s);

}  // namespace pamuri
