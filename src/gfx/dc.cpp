// Drawing context operations: block work goes straight to the pixel rows, lines, arcs and text go
// through QPainter on the same image, without anti-aliasing for lines so that edges are exact.
#include "gfx/dc.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QtMath>
#include <cmath>

namespace pamuri {

COLORREF systemWindowColour() {
    const QColor c = QGuiApplication::palette().color(QPalette::Base);
    return RGB(c.red(), c.green(), c.blue());
}

namespace {

QPen toQPen(const Pen& pen) {
    // A one-pixel pen leaves out a line's last point; wider pens have round ends and joins.
    if (pen.width <= 1) return QPen(toQColor(pen.colour), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return QPen(toQColor(pen.colour), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Carriage returns count as line breaks, as they do in the game's texts.
QString displayText(std::string_view text) {
    QString s = fromCp932(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

}  // namespace

struct Dc::ArcGeometry {
    QRectF box;
    double startDeg = 0;
    double spanDeg = 360;
    QPointF startPoint, endPoint;
};

Dc::Dc(Bitmap& target, QRect clip, DamageSink* damage) : target_(&target), clip_(clip), damage_(damage) {}

void Dc::touched(QRect area) {
    if (!damage_) return;
    area &= target_->rect();
    if (clip_.isValid()) area &= clip_;
    if (!area.isEmpty()) damage_->touched(area);
}

void Dc::setPixel(int x, int y, COLORREF colour) {
    if (clip_.isValid() && !clip_.contains(x, y)) return;
    target_->setPixel(x, y, colour);
    touched(QRect(x, y, 1, 1));
}

void Dc::bitBlt(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, BlitOp op) {
    blit(*target_, x, y, w, h, src, sx, sy, op, clip_);
    // Only what the source has is copied.
    if (w > 0 && h > 0) touched(QRect(x, y, w, h) & src.rect().translated(x - sx, y - sy));
}

void Dc::fillRect(const Rect& r, COLORREF colour) {
    QRect area = r.toQRect() & target_->rect();
    if (clip_.isValid()) area &= clip_;
    if (area.isEmpty()) return;
    touched(area);
    const QRgb value = toQRgb(colour);
    QImage& img = target_->image();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(row + area.left(), row + area.right() + 1, value);
    }
}

Pen Dc::selectPen(const Pen& pen) { return std::exchange(pen_, pen); }
LogFont Dc::selectFont(const LogFont& font) { return std::exchange(font_, font); }
COLORREF Dc::setTextColor(COLORREF colour) { return std::exchange(textColour_, colour); }
BkMode Dc::setBkMode(BkMode mode) { return std::exchange(bkMode_, mode); }

void Dc::lineTo(int x, int y) {
    QPainter p(&target_->image());
    if (clip_.isValid()) p.setClipRect(clip_);
    p.setPen(toQPen(pen_));
    p.drawLine(position_, QPoint(x, y));
    const int reach = penReach();
    touched(QRect(position_, QPoint(x, y)).normalized().adjusted(-reach, -reach, reach, reach));
    position_ = QPoint(x, y);
}

void Dc::strokeArc(const Rect& box, QPoint start, QPoint end, bool connect) {
    const double a = (box.right - box.left) / 2.0;
    const double b = (box.bottom - box.top) / 2.0;
    if (a <= 0 || b <= 0) return;
    const QPointF centre((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
    // The point where the ray towards p meets the ellipse, as the ellipse's parametric angle.
    auto angleOf = [&](QPoint p) {
        const double dx = p.x() - centre.x(), dy = p.y() - centre.y();
        if (dx == 0 && dy == 0) return 0.0;
        return std::atan2(-dy / b, dx / a);
    };
    const double t0 = angleOf(start), t1 = angleOf(end);
    double span = t1 - t0;
    while (span <= 0) span += 2 * M_PI;
    if (std::abs(span - 2 * M_PI) < 1e-9 || (start == end)) span = 2 * M_PI;
    const QPointF from(centre.x() + a * std::cos(t0), centre.y() - b * std::sin(t0));
    const QPointF to(centre.x() + a * std::cos(t0 + span), centre.y() - b * std::sin(t0 + span));

    QPainter p(&target_->image());
    if (clip_.isValid()) p.setClipRect(clip_);
    p.setPen(toQPen(pen_));
    if (connect) p.drawLine(QPointF(position_), from);
    QPainterPath path;
    path.arcMoveTo(QRectF(box.left, box.top, 2 * a, 2 * b), qRadiansToDegrees(t0));
    path.arcTo(QRectF(box.left, box.top, 2 * a, 2 * b), qRadiansToDegrees(t0), qRadiansToDegrees(span));
    p.drawPath(path);
    const int reach = penReach();
    QRect area = QRect(box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1);
    if (connect) area |= QRect(position_, from.toPoint()).normalized();
    touched(area.adjusted(-reach, -reach, reach, reach));
    if (connect) position_ = to.toPoint();
}

void Dc::arc(const Rect& box, QPoint start, QPoint end) { strokeArc(box, start, end, false); }
void Dc::arcTo(const Rect& box, QPoint start, QPoint end) { strokeArc(box, start, end, true); }

void Dc::ellipse(const Rect& box) {
    const QPoint corner(box.left, box.top);
    strokeArc(box, corner, corner, false);
}

void Dc::textOut(int x, int y, std::string_view text) {
    QFont font = resolveFont(font_);
    const QFontMetrics fm(font);
    const QString s = displayText(text);
    QPainter p(&target_->image());
    if (clip_.isValid()) p.setClipRect(clip_);
    if (bkMode_ == BkMode::Opaque)
        p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.ascent() + fm.descent()), toQColor(bkColour_));
    // A text on a transparent background is drawn in whole pixels: the blinking prompt is drawn
    // again over itself at every tick, and blended edges would darken a little more each time.
    // Drawn twice, such a text changes no pixel.
    if (bkMode_ == BkMode::Transparent) {
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
        p.setRenderHint(QPainter::TextAntialiasing, false);
    }
    p.setFont(font);
    p.setPen(toQColor(textColour_));
    p.drawText(QPoint(x, y + fm.ascent()), s);
    // Glyphs may reach a little beyond their advance and below the descent.
    const QRect cell(x, y, fm.horizontalAdvance(s), fm.ascent() + fm.descent());
    touched((cell | fm.boundingRect(s).translated(x, y + fm.ascent())).adjusted(-2, -2, 2, 2));
}

QSize Dc::textExtent(std::string_view text) const {
    const QFontMetrics fm(resolveFont(font_));
    return QSize(fm.horizontalAdvance(displayText(text)), fm.ascent() + fm.descent());
}

int Dc::drawText(std::string_view text, const Rect& r, unsigned format) {
    const QRect box = r.toQRect();
    if (box.isEmpty()) return 0;
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    QPainter p(&target_->image());
    p.setClipRect(clip_.isValid() ? (box & clip_) : box);
    touched(box);
    p.setFont(resolveFont(font_));
    const QString s = displayText(text);
    if (bkMode_ == BkMode::Opaque) p.fillRect(p.boundingRect(box, flags, s), toQColor(bkColour_));
    p.setPen(toQColor(textColour_));
    QRect used;
    p.drawText(box, flags, s, &used);
    return used.height();
}

}  // namespace pamuri
