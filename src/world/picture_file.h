// Reading map pictures from BMP files into bitmaps in the screen's format.
#pragma once

#include "gfx/bitmap.h"

#include <optional>
#include <string>

namespace pamuri {

// The picture in the file, or nothing when the file is missing, is no picture Qt can read, is
// truncated, or would need more than 1 GiB of pixels. 16-bit pictures read back with the colour
// values a 16-bit display gives (each 5- or 6-bit value repeated into the low bits: 5-bit 16 is
// 132, 6-bit 32 is 130), so that they play like their 24-bit twins.
std::optional<Bitmap> readPicture(const std::string& path);

}  // namespace pamuri
