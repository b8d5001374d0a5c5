// Event forwarding from Qt to the view, and the repaint of just what the game drew.
#include "app/view_widget.h"

#include "app/key_table.h"
#include "app/off_thread_sound.h"

#include "view/pamuri_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace pamuri {

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    invalid_ = QRegion(0, 0, 1 << 15, 1 << 15);  // a new window is all to be painted
}

void ViewWidget::invalidateAll(bool erase) {
    invalid_ = QRegion(rect());
    erase_ = erase_ || erase;
    update();
}

QRect ViewWidget::surfaceRect(const QRect& widgetArea) const {
    const QPoint from = widgetArea.topLeft() - offset_;
    const QPoint to = widgetArea.bottomRight() - offset_ + QPoint(1, 1);
    const auto down = [this](int v) { return v >= 0 ? v / factor_ : -((-v + factor_ - 1) / factor_); };
    const auto up = [this](int v) { return v >= 0 ? (v + factor_ - 1) / factor_ : -(-v / factor_); };
    return QRect(QPoint(down(from.x()), down(from.y())), QPoint(up(to.x()) - 1, up(to.y()) - 1));
}

QRegion ViewWidget::widgetRegion(const QRegion& surfaceRegion) const {
    QRegion out;
    for (const QRect& r : surfaceRegion) out += toWidget(r);
    return out;
}

void ViewWidget::showSurface() {
    if (!view_) return;
    const QRegion damage = view_->takeDamage();
    if (!damage.isEmpty()) update(widgetRegion(damage));
}

void ViewWidget::paintGame() {
    if (!view_) return;
    runGamePaint();
    showSurface();
}

void ViewWidget::showSurfaceNow() {
    if (!view_) return;
    runGamePaint();
    const QRegion damage = view_->takeDamage();
    if (!damage.isEmpty()) repaint(widgetRegion(damage));
}

void ViewWidget::runGamePaint() {
    // While an effect plays the game is inside a handler: the window shows the surface as it is,
    // and the game paints what was asked for once the effect is over.
    if (invalid_.isEmpty() || OffThreadSound::effectPlaying()) return;
    const QRect damaged = surfaceRect(invalid_.boundingRect()) & QRect(QPoint(0, 0), view_->clientSize());
    if (std::exchange(erase_, false)) view_->OnEraseBkgnd();
    if (!damaged.isEmpty()) view_->Paint(damaged);
    // Asked for again while painting, when the first map gave the window its size: that paint has
    // drawn all of it at the new size.
    invalid_ = QRegion();
    erase_ = false;
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    if (!view_) return;
    runGamePaint();
    // What the game's paint drew beyond this event's area is shown by the next one.
    if (const QRegion beyond = widgetRegion(view_->takeDamage()) - event->region(); !beyond.isEmpty())
        update(beyond);
    // Only what the event names is copied, so the platform flushes only those pixels.
    const QImage& image = view_->surface().image();
    QPainter p(this);
    // Beside a zoomed or centred surface the widget shows the window colour.
    const QRegion beside = event->region() - QRegion(toWidget(image.rect()));
    for (const QRect& r : beside) p.fillRect(r, toQColor(systemWindowColour()));
    // Without smoothing every surface pixel becomes a block of whole device pixels.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRect& r : event->region()) {
        const QRect source = surfaceRect(r) & image.rect();
        if (!source.isEmpty()) p.drawImage(toWidget(source), image, source);
    }
}

void ViewWidget::resizeEvent(QResizeEvent*) { relayout(); }

void ViewWidget::setZoom(int factor) {
    zoom_ = std::clamp(factor, 1, 3);
    relayout();
}

void ViewWidget::setFilling(bool filling) {
    filling_ = filling;
    relayout();
}

void ViewWidget::setNaturalSize(QSize size) {
    natural_ = size.expandedTo(QSize(1, 1));
    if (filling_) relayout();
}

void ViewWidget::relayout() {
    const QSize area = size();
    if (filling_ && natural_.isValid()) {
        factor_ = std::max(1, std::min(area.width() / natural_.width(), area.height() / natural_.height()));
        // Too large for the screen even at factor 1, the client area is what the screen holds.
        client_ = factor_ == 1 ? natural_.boundedTo(area) : natural_;
        offset_ = QPoint((area.width() - client_.width() * factor_) / 2,
                         (area.height() - client_.height() * factor_) / 2);
    } else {
        factor_ = zoom_;
        client_ = QSize(area.width() / factor_, area.height() / factor_);
        offset_ = QPoint(0, 0);
        if (!natural_.isValid()) natural_ = client_.expandedTo(QSize(1, 1));  // before any sizing
    }
    if (!view_) return;
    view_->OnSize(client_.width(), client_.height());
    // The view is painted whole at every change of size, growing or shrinking: the message box
    // and the panel depend on the client area's size. OnSize has cleared it already.
    invalidateAll(false);
}

QRect ViewWidget::toWidget(const QRect& surfaceRect) const {
    return QRect(offset_ + surfaceRect.topLeft() * factor_, surfaceRect.size() * factor_);
}

std::optional<QPoint> ViewWidget::toSurface(QPoint widgetPoint) const {
    const QPoint p = widgetPoint - offset_;
    if (p.x() < 0 || p.y() < 0) return std::nullopt;
    const QPoint s(p.x() / factor_, p.y() / factor_);
    if (s.x() >= client_.width() || s.y() >= client_.height()) return std::nullopt;
    return s;
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    // Alt and keys with Alt belong to the menu bar, as system keys never reach the game's key handler.
    if (!view_ || event->modifiers() & Qt::AltModifier || event->key() == Qt::Key_Alt) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Every other key reaches the game, one without a code of its own too: any key restarts the
    // idle timer.
    const unsigned key = virtualKey(event->key(), event->modifiers(), event->nativeScanCode());
    if (keyHook_) keyHook_(key);
    view_->OnKeyDown(key, 1, 0);
    showSurface();
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    if (!view_ || event->button() != Qt::LeftButton) return;
    // A click beside the zoomed surface is outside the client area the game knows.
    const std::optional<QPoint> p = toSurface(event->position().toPoint());
    if (!p) return;
    view_->OnLButtonDown(0, p->x(), p->y());
    showSurface();
}

}  // namespace pamuri
