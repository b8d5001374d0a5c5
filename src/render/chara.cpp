// The character sprite: composing the girl with her shadow over the scene, and showing her.
#include "core/chara_geometry.h"
#include "view/pamuri_view.h"

#include <algorithm>

namespace pamuri {

namespace {

constexpr int kCharHeight = kCharImageHeight;
constexpr int kShownRows = 85;  // only the top rows of the image are ever shown
constexpr int kShadowTop = 66;  // image row where the shadow strip goes
constexpr int kShadowHeight = 16;
constexpr int kShadowMaskX = 300;  // the sheet's shadow ellipse, at (300, 66)
constexpr int kMaskOffset = 50;    // a mask cell lies 50 pixels right of its figure cell

// Halves every colour component of the pixels of area in the strip.
void darken(Bitmap& strip, const QRect& area) {
    QImage& img = strip.image();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) row[x] = 0xFF000000u | ((row[x] >> 1) & 0x7F7F7Fu);
    }
}

const QRgb* row(const Bitmap& b, int x, int y) {
    return reinterpret_cast<const QRgb*>(b.image().constScanLine(y)) + x;
}
QRgb* row(Bitmap& b, int x, int y) { return reinterpret_cast<QRgb*>(b.image().scanLine(y)) + x; }

// The whole composition in one pass over each row, for the usual case that every block lies inside
// its bitmap: per pixel the same result as the copy, AND, OR, AND sequence, with a third of the
// memory traffic, since a step redraws her at every key.
void composeInOnePass(const Bitmap& scene, const Bitmap& sheet, Bitmap& strip, Bitmap& image, int x, int y,
                      int frameX, int rowY) {
    for (int r = 0; r < kShadowHeight; ++r) {
        const QRgb* ground = row(scene, x, y + kShadowTop + r);
        const QRgb* ellipse = row(sheet, kShadowMaskX, kShadowTop + r);
        QRgb* out = row(strip, 0, r);
        for (int c = 0; c < kCharWidth; ++c)
            out[c] = (0xFF000000u | ((ground[c] >> 1) & 0x7F7F7Fu)) | ellipse[c];
    }
    for (int r = 0; r < kCharHeight; ++r) {
        const QRgb* ground = row(scene, x, y + r);
        const QRgb* mask = row(sheet, frameX + kMaskOffset, rowY + r);
        const QRgb* figure = row(sheet, frameX, rowY + r);
        QRgb* out = row(image, 0, r);
        if (r >= kShadowTop && r < kShadowTop + kShadowHeight) {
            const QRgb* shadow = row(strip, 0, r - kShadowTop);
            for (int c = 0; c < kCharWidth; ++c) out[c] = ((ground[c] & shadow[c]) | mask[c]) & figure[c];
        } else {
            for (int c = 0; c < kCharWidth; ++c) out[c] = (ground[c] | mask[c]) & figure[c];
        }
    }
}

}  // namespace

void CPamuriView::CharaCompose(Dc& target, int x, int y) {
    // She stands on the picture as the window shows it, so that an overlay goes on under her.
    const Bitmap& scene = shownPicture();
    const Bitmap& sheet = s_.spriteSheet;
    Bitmap& strip = s_.shadowBitmap;
    Bitmap& image = s_.characterBitmap;

    if (!sheet.empty() && scene.rect().contains(QRect(x, y, kCharWidth, kCharHeight)) &&
        sheet.rect().contains(QRect(s_.spriteFrameX, s_.spriteRowY, kMaskOffset + kCharWidth, kCharHeight)) &&
        sheet.rect().contains(QRect(kShadowMaskX, kShadowTop, kCharWidth, kShadowHeight))) {
        composeInOnePass(scene, sheet, strip, image, x, y, s_.spriteFrameX, s_.spriteRowY);
        return;
    }

    // The shadow strip: the ground under her feet at half brightness, white outside the ellipse.
    // Where the strip has no picture behind it, it stays white, so it darkens nothing there; without
    // a sprite sheet there is neither girl nor shadow.
    Dc(strip).fillRect(Rect{0, 0, kCharWidth, kShadowHeight}, RGB(255, 255, 255));
    if (!s_.spriteSheet.empty()) {
        blit(strip, 0, 0, kCharWidth, kShadowHeight, scene, x, y + kShadowTop, BlitOp::Copy);
        const QRect copied =
            QRect(0, 0, kCharWidth, kShadowHeight) & scene.rect().translated(-x, -(y + kShadowTop));
        darken(strip, copied);
        blit(strip, 0, 0, kCharWidth, kShadowHeight, s_.spriteSheet, kShadowMaskX, kShadowTop, BlitOp::Or);
    }

    // Where the image has no picture behind it (her head above the top edge, a picture narrower
    // than she is), it starts from what the window shows there.
    if (!scene.rect().contains(QRect(x, y, kCharWidth, kCharHeight)))
        blit(image, 0, 0, kCharWidth, kCharHeight, target.bitmap(), x, y, BlitOp::Copy);
    blit(image, 0, 0, kCharWidth, kCharHeight, scene, x, y, BlitOp::Copy);
    blit(image, 0, kShadowTop, kCharWidth, kShadowHeight, strip, 0, 0, BlitOp::And);
    blit(image, 0, 0, kCharWidth, kCharHeight, s_.spriteSheet, s_.spriteFrameX + kMaskOffset, s_.spriteRowY,
         BlitOp::Or);
    blit(image, 0, 0, kCharWidth, kCharHeight, s_.spriteSheet, s_.spriteFrameX, s_.spriteRowY, BlitOp::And);
}

void CPamuriView::CharaDraw(Dc& target, int x, int y, int oldX, int oldY) {
    // The same height serves the old place: after a step down near the bottom the old image's lowest
    // rows are not put back, and the new image covers them.
    const int h = std::min(s_.sceneHeight - y, kShownRows);
    if (h <= 0) return;
    if (oldX > -50) target.bitBlt(oldX, oldY, kCharWidth, h, shownPicture(), oldX, oldY, BlitOp::Copy);
    target.bitBlt(x, y, kCharWidth, h, s_.characterBitmap, 0, 0, BlitOp::Copy);
}

}  // namespace pamuri
