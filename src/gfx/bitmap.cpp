// Bitmap storage and the block operations, done straight on the pixel rows.
#include "gfx/bitmap.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace pamuri {

Bitmap::Bitmap(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(0xFF000000u);
}

Bitmap::Bitmap(QImage image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}

COLORREF Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return CLR_INVALID;
    return fromQRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void Bitmap::setPixel(int x, int y, COLORREF colour) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = toQRgb(colour);
}

void blit(Bitmap& dst, int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy, BlitOp op,
          const QRect& clip) {
    if (dst.empty() || src.empty() || w <= 0 || h <= 0) return;
    // The destination rectangle, cut to the destination, the clip and the part the source has.
    QRect target = QRect(dx, dy, w, h) & dst.rect();
    if (clip.isValid()) target &= clip;
    target &= src.rect().translated(dx - sx, dy - sy);
    if (target.isEmpty()) return;

    const int cols = target.width();
    const int rows = target.height();
    const int srcX = target.left() - dx + sx;
    const int srcY = target.top() - dy + sy;
    // One detach and one address computation per block, not per row: blocks are small and many.
    QImage& out = dst.image();
    const QImage& in = src.image();
    const bool same = &out == &in;
    uchar* outBits = out.bits();
    const uchar* inBits = same ? outBits : in.constBits();
    const qsizetype outStride = out.bytesPerLine(), inStride = in.bytesPerLine();
    auto dstRow = [&](int r) {
        return reinterpret_cast<QRgb*>(outBits + (target.top() + r) * outStride) + target.left();
    };
    auto srcRow = [&](int r) { return reinterpret_cast<const QRgb*>(inBits + (srcY + r) * inStride) + srcX; };

    if (op == BlitOp::Copy) {
        // A copy within one bitmap may overlap; walk the rows in the safe direction.
        const bool upward = same && target.top() > srcY;
        for (int i = 0; i < rows; ++i) {
            const int r = upward ? rows - 1 - i : i;
            std::memmove(dstRow(r), srcRow(r), sizeof(QRgb) * static_cast<std::size_t>(cols));
        }
        return;
    }
    assert(!same && "OR and AND combine two different bitmaps");
    for (int r = 0; r < rows; ++r) {
        QRgb* __restrict d = dstRow(r);
        const QRgb* __restrict s = srcRow(r);
        if (op == BlitOp::Or)
            for (int c = 0; c < cols; ++c) d[c] |= s[c];
        else
            for (int c = 0; c < cols; ++c) d[c] = (d[c] & s[c]) | 0xFF000000u;
    }
}

}  // namespace pamuri
