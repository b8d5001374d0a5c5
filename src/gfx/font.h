// Font descriptions in the game's terms: a cell height in pixels and a face name.
#pragma once

#include "text/cp932.h"

#include <QFont>

namespace pamuri {

inline constexpr int SHIFTJIS_CHARSET = 128;

struct LogFont {
    int lfHeight = 0;  // positive: cell height (ascent plus descent) in pixels
    int lfWidth = 0;
    int lfCharSet = 0;
    MbString lfFaceName;  // code page 932
};

// The Qt font for a description. Japanese faces the system lacks fall back to installed ones:
// "ＭＳ Ｐ明朝" to IPAPMincho (or Noto Serif CJK JP), anything else to IPAPGothic.
QFont resolveFont(const LogFont& description);

// The font a fresh drawing context holds: a proportional Gothic face with a 16-pixel cell.
LogFont defaultFont();

}  // namespace pamuri
