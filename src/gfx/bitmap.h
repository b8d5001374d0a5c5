// A bitmap in the screen's format (32-bit RGB) with the three block operations the game uses.
#pragma once

#include "gfx/colour.h"

#include <QImage>
#include <QRect>

namespace pamuri {

// The raster operations of block copies: plain copy, bitwise OR, bitwise AND.
enum class BlitOp { Copy, Or, And };

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);  // contents black
    explicit Bitmap(QImage image);  // converted to the screen format

    bool empty() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QRect rect() const { return image_.rect(); }
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }
    void reset() { image_ = QImage(); }

    // CLR_INVALID outside the bitmap.
    COLORREF pixel(int x, int y) const;
    // Points outside the bitmap are left alone.
    void setPixel(int x, int y, COLORREF colour);

private:
    QImage image_;
};

// Combines the w by h block of src at (sx, sy) into dst at (dx, dy). Only pixels that exist in both
// bitmaps, and lie inside clip when one is given, are touched.
void blit(Bitmap& dst, int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy, BlitOp op,
          const QRect& clip = QRect());

}  // namespace pamuri
