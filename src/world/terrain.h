// The terrain colours by name: the values a map picture's pixels are compared with, which the
// paint keys of the edit mode also write.
#pragma once

#include "gfx/colour.h"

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

}  // namespace pamuri::terrain
