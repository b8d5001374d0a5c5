// The terrain colours by name: the values a map picture's pixels are compared with, which the
// paint keys of the edit mode also write.
#pragma once

#include "gfx/colour.h"

#include <optional>

namespace pamuri::terrain {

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

// What the terrain table says of one colour, for the tools that show or check terrain without
// taking a step: TerrainCheck decides by the same entry.
struct Entry {
    char answer;   // 'R', 'Y' or 'B' for an answer colour, which never opens; else 0
    int openFrom;  // the lowest level at which the colour is passable
};
// The table's entry for the exact colour, or nothing for a wall.
std::optional<Entry> lookup(COLORREF colour);

}  // namespace pamuri::terrain
