// The window surface: the retained picture of the view's client area. The game's handlers draw on
// it at once, through drawing contexts that note what they touched; the widget puts just that on
// the screen, and reading "the window" reads it.
#pragma once

#include "gfx/bitmap.h"
#include "gfx/dc.h"
#include "text/colorref.h"

#include <QRect>
#include <QRegion>
#include <QSize>
#include <utility>

namespace pamuri {

class WindowSurface {
public:
    const Bitmap& bitmap() const { return bitmap_; }
    QSize size() const { return bitmap_.image().size(); }
    QRect rect() const { return bitmap_.rect(); }

    // Made anew at a size, cleared to the colour outside keep (which the next paint covers
    // anyway), all of it to be shown.
    void resize(QSize size, const QRect& keep, COLORREF colour);
    // All of it cleared to the colour and to be shown.
    void fill(COLORREF colour);
    // A drawing context clipped to clip (all of the surface when clip is not valid) that notes
    // what it draws.
    Dc dc(const QRect& clip = QRect()) { return Dc(bitmap_, clip, &damage_); }
    // What drawing has touched since the last call; cleared by the call.
    QRegion takeDamage() { return std::exchange(damage_.region, QRegion()); }
    void damageAll() { damage_.region = QRegion(rect()); }

    // The message box as last drawn: where it lies, and what has been drawn over it since.
    void boxDrawn(const QRect& area) {
        damage_.boxArea = area;
        damage_.overBox = QRect();
    }
    QRect drawnOverBox() const { return damage_.overBox; }
    // Whatever replaced the surface's pixels other than through a drawing context: the box is
    // gone too.
    void forgetBox() { damage_.boxArea = damage_.overBox = QRect(); }

private:
    Bitmap bitmap_;
    struct Damage final : DamageSink {
        QRegion region;
        QRect boxArea, overBox;
        void touched(const QRect& area) override {
            region += area;
            overBox |= area & boxArea;
        }
    } damage_;
};

}  // namespace pamuri
