// Colour values as the game compares them: 0x00BBGGRR, red in the lowest byte.
#pragma once

#include <QColor>
#include <QRgb>
#include <cstdint>

namespace pamuri {

using COLORREF = std::uint32_t;

// What a pixel read gives for a point outside the bitmap; all 32 bits set, so it is no colour.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// Pixels are stored as Qt's 0xFFRRGGBB; the alpha byte is always 0xFF.
constexpr QRgb toQRgb(COLORREF c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF fromQRgb(QRgb p) { return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16); }
inline QColor toQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The window background of the message box and the status panel.
COLORREF systemWindowColour();

}  // namespace pamuri
