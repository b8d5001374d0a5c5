// The terrain colours by name: the values a map picture's pixels are compared with, which the
// paint keys of the edit mode also write.
#pragma once

#include "text/colorref.h"

#include <span>

namespace pamuri::terrain {

// Why the table lets her onto a colour or not.
enum class Rule {
    Path,    // always open
    Opened,  // gated ground open at the level she has
    Closed,  // gated ground closed until level openFrom
    Answer,  // an answer colour: never open, selects its zone
    Wall,    // any colour the table does not name
};

// The table's judgement of one colour at a level; nothing else is read or changed.
struct Verdict {
    bool passable = false;
    char code = 0;     // the terrain code it leaves: 'R', 'Y', 'B' or 0
    Rule rule = Rule::Wall;
    int openFrom = 0;  // the level gated ground opens from, 0 for the others
};
Verdict judge(COLORREF colour, int level);

inline constexpr COLORREF kRed = RGB(255, 0, 0);              // answer colour 'R'
inline constexpr COLORREF kYellow = RGB(255, 255, 0);         // answer colour 'Y'
inline constexpr COLORREF kBlue = RGB(0, 0, 255);             // answer colour 'B'
inline constexpr COLORREF kOlive = RGB(128, 128, 0);          // path
inline constexpr COLORREF kPink = RGB(255, 128, 128);         // path
inline constexpr COLORREF kLightYellow = RGB(255, 255, 128);  // path
inline constexpr COLORREF kGreen = RGB(0, 255, 0);            // open from level 1
inline constexpr COLORREF kCyan = RGB(0, 255, 255);           // open from level 1
inline constexpr COLORREF kLightCyan = RGB(128, 255, 255);    // open from level 1
inline constexpr COLORREF kMagenta = RGB(255, 0, 255);        // the passage, open from level 2
inline constexpr COLORREF kBlack = RGB(0, 0, 0);              // open from level 3
inline constexpr COLORREF kWhite = RGB(255, 255, 255);        // open from level 3

// One colour of the terrain table. Every colour not in it is a wall.
struct TerrainEntry {
    COLORREF colour;
    char answer;   // 'R', 'Y' or 'B' for an answer colour, which never opens; else 0
    int openFrom;  // the lowest level at which the colour is passable
};

// The whole table, for tools that look at a picture's colours the way TerrainCheck does.
std::span<const TerrainEntry> table();
// The entry of exactly this colour, or null for a wall.
const TerrainEntry* find(COLORREF colour);

}  // namespace pamuri::terrain
