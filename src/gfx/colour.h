// Colour values as the game compares them: 0x00BBGGRR, red in the lowest byte.
#pragma once

#include "text/colorref.h"

#include <QColor>
#include <QRgb>

namespace pamuri {

// Pixels are stored as Qt's 0xFFRRGGBB; the alpha byte is always 0xFF.
constexpr QRgb toQRgb(COLORREF c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF fromQRgb(QRgb p) { return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16); }
inline QColor toQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The window background of the message box and the status panel.
COLORREF systemWindowColour();

}  // namespace pamuri
