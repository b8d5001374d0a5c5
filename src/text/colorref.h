// Colour values as the game compares them: 0x00BBGGRR, red in the lowest byte. Plain numbers with
// no drawing type, so that the rules and the drawing layer share them.
#pragma once

#include <cstdint>

namespace pamuri {

using COLORREF = std::uint32_t;

// What a pixel read gives for a point outside the picture; all 32 bits set, so it is no colour.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace pamuri
