// Decoding run-length compressed BMP pixel streams (4 and 8 bits a pixel) into screen-format bitmaps.
#pragma once

#include "gfx/bitmap.h"
#include "world/picture_file.h"

#include <QIODevice>
#include <cstdint>
#include <optional>
#include <vector>

namespace pamuri {

struct RleLayout {
    int width = 0, height = 0;  // checked against the picture limits by the caller
    int bitCount = 8;           // 4 or 8
    std::vector<QRgb> palette;  // the entries the file holds, at least one
};

// Reads the stream from the device's current position. Pixels the stream skips (end of line,
// delta, an early end of the picture or of the file) keep palette entry 0, as in a picture whose
// pixel memory starts zeroed; indices beyond the palette take entry 0 too, and are counted in
// notes when given. Nothing when the pixels cannot be allocated.
std::optional<Bitmap> decodeRle(QIODevice& stream, const RleLayout& layout, PictureNotes* notes = nullptr);

}  // namespace pamuri
