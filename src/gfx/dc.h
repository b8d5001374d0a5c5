// A drawing context bound to one bitmap: pen, brush colour, font, text colour, background mode,
// current position and an optional clip rectangle, as the game's drawing code expects them. A
// context on the window surface also records what each of its operations touched.
#pragma once

#include "gfx/bitmap.h"
#include "gfx/font.h"
#include "text/cp932.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pamuri {

struct Pen {
    int width = 1;
    COLORREF colour = RGB(0, 0, 0);
};

enum class BkMode { Transparent = 1, Opaque = 2 };

// Text format flags of DrawText that the game uses.
inline constexpr unsigned DT_WORDBREAK = 0x10;

// A rectangle given by its edges; right and bottom are outside it.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    QRect toQRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
};

// Told the bounding rectangle of the pixels of every operation of a drawing context.
class DamageSink {
public:
    virtual void touched(const QRect& area) = 0;

protected:
    ~DamageSink() = default;
};

class Dc {
public:
    // With a damage sink given, it is told what every operation touched.
    explicit Dc(Bitmap& target, QRect clip = QRect(), DamageSink* damage = nullptr);

    Bitmap& bitmap() { return *target_; }
    const Bitmap& bitmap() const { return *target_; }

    COLORREF getPixel(int x, int y) const { return target_->pixel(x, y); }
    void setPixel(int x, int y, COLORREF colour);
    void bitBlt(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, BlitOp op);
    void fillRect(const Rect& r, COLORREF colour);

    // Selecting returns what was selected before, so that callers can put it back.
    Pen selectPen(const Pen& pen);
    LogFont selectFont(const LogFont& font);
    COLORREF setTextColor(COLORREF colour);
    BkMode setBkMode(BkMode mode);

    void moveTo(int x, int y) { position_ = QPoint(x, y); }
    QPoint currentPosition() const { return position_; }
    void lineTo(int x, int y);
    // The elliptic arc inscribed in box, counter-clockwise from where the ray from the centre
    // towards start meets the ellipse to where the ray towards end does; a whole ellipse when
    // both rays coincide. arcTo first draws a line from the current position to the arc's start
    // and leaves the position at its end; arc leaves the position alone.
    void arc(const Rect& box, QPoint start, QPoint end);
    void arcTo(const Rect& box, QPoint start, QPoint end);
    void ellipse(const Rect& box);

    void textOut(int x, int y, std::string_view text);
    QSize textExtent(std::string_view text) const;
    // Returns the height the text takes, which may reach past the rectangle.
    int drawText(std::string_view text, const Rect& r, unsigned format);

private:
    struct ArcGeometry;
    void strokeArc(const Rect& box, QPoint start, QPoint end, bool connect);
    // Records that the operation drew inside area (cut to the bitmap and the clip).
    void touched(QRect area);
    int penReach() const { return pen_.width / 2 + 2; }

    Bitmap* target_;
    QRect clip_;
    DamageSink* damage_;
    Pen pen_;
    LogFont font_ = defaultFont();
    COLORREF textColour_ = RGB(0, 0, 0);
    COLORREF bkColour_ = RGB(255, 255, 255);
    BkMode bkMode_ = BkMode::Opaque;
    QPoint position_;
};

}  // namespace pamuri
