// The scene buffer as the rules read it: a pixel view over a bitmap, which it does not copy.
#pragma once

#include "core/pixel_view.h"
#include "gfx/bitmap.h"

#include <utility>

namespace pamuri {

class ScenePixels final : public PixelView {
public:
    explicit ScenePixels(const Bitmap& picture) : picture_(picture) {}
    int width() const override { return picture_.width(); }
    int height() const override { return picture_.height(); }
    COLORREF pixel(int x, int y) const override { return picture_.pixel(x, y); }

private:
    const Bitmap& picture_;
};

// A decoded map picture handed to the rules, which the view takes back as its scene buffer.
struct BitmapPicture final : PixelView {
    explicit BitmapPicture(Bitmap b) : bitmap(std::move(b)) {}
    int width() const override { return bitmap.width(); }
    int height() const override { return bitmap.height(); }
    COLORREF pixel(int x, int y) const override { return bitmap.pixel(x, y); }
    Bitmap bitmap;
};

}  // namespace pamuri
