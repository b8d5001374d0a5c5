#include "view/window_surface.h"

#include "gfx/colour.h"

#include <QImage>

namespace pamuri {

void WindowSurface::resize(QSize size, const QRect& keep, COLORREF colour) {
    // A paint of the whole surface follows every change of size, and it starts by copying the
    // scene over keep: clearing only outside it touches each pixel once.
    bitmap_ = Bitmap(QImage(size, QImage::Format_RGB32));
    Dc clear(bitmap_);
    for (const QRect& r : QRegion(rect()).subtracted(keep & rect()))
        clear.fillRect(Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, colour);
    forgetBox();
    damageAll();
}

void WindowSurface::fill(COLORREF colour) {
    bitmap_.image().fill(toQRgb(colour));
    forgetBox();
    damageAll();
}

}  // namespace pamuri
