// Reading map pictures from BMP files into bitmaps in the screen's format.
#pragma once

#include "gfx/bitmap.h"

#include <QRect>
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

// What a picture holds that the game reads in a way of its own, for the checker to say.
struct PictureNotes {
    bool zeroMask = false;        // a colour mask of 0: refused, as no colour can be told
    long long beyondPalette = 0;  // pixels whose index lies past the palette's end
    QRect beyondPaletteArea;      // where they are

    void noteBeyondPalette(int x, int y) {
        ++beyondPalette;
        beyondPaletteArea = beyondPaletteArea.united(QRect(x, y, 1, 1));
    }
};

// The picture in the file, or nothing when the file is missing, is not a regular file (a FIFO
// would block the game for good), is beyond the size limits, or is not a picture the game
// understands from its header: a BMP with a 12, 40, 108 or 124-byte header, one plane, 1, 4, 8,
// 16, 24 or 32 bits a pixel, no compression, run-length compression at 4 or 8 bits or colour masks
// at 16 or 32 bits (none of them 0), its palette and every uncompressed row in the file. Nothing
// is decoded before the header has been judged. Run-length compressed pictures are decoded here;
// the pixels their stream skips and every index past the palette's end take palette entry 0.
// 16-bit pictures read back with the colour values a 16-bit display gives (each 5- or 6-bit value
// repeated into the low bits: 5-bit 16 is 132, 6-bit 32 is 130), so that they play like their
// 24-bit twins. notes, when given, learns what the checker should say about the file.
std::optional<Bitmap> readPicture(const std::string& path, PictureNotes* notes = nullptr);

// The notes of readPicture for the file, decoding it only when they depend on its pixels.
PictureNotes pictureNotes(const std::string& path);

}  // namespace pamuri
