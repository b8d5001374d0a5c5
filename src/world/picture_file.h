// Reading map pictures from BMP files into bitmaps in the screen's format.
#pragma once

#include "gfx/bitmap.h"

#include <optional>
#include <string>

namespace pamuri {

// The largest picture the game takes: a 16384-pixel window is already beyond any screen, and the
// scene buffer, the window and its surfaces all follow the picture's size.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;  // 16384 x 4096

// Whether a picture or window of this size is within the limits above.
constexpr bool sizeWithinLimits(long long width, long long height) {
    return width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels;
}

// The picture in the file, or nothing when the file is missing, is not a regular file (a FIFO
// would block the game for good), is no picture Qt can read, is truncated, or is beyond the size
// limits. Run-length compressed pictures are decoded here; the pixels their stream skips take
// palette entry 0. 16-bit pictures read back with the colour values a 16-bit display gives (each
// 5- or 6-bit value repeated into the low bits: 5-bit 16 is 132, 6-bit 32 is 130), so that they
// play like their 24-bit twins.
std::optional<Bitmap> readPicture(const std::string& path);

}  // namespace pamuri
