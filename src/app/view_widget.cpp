// Event forwarding from Qt to the view, the repaint of just what the game drew, and the one key
// table of the game.
#include "app/view_widget.h"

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
    if (invalid_.isEmpty()) return;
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

unsigned ViewWidget::virtualKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    if (modifiers & Qt::KeypadModifier && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 0x60 + static_cast<unsigned>(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 0x41 + static_cast<unsigned>(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x30 + static_cast<unsigned>(qtKey - Qt::Key_0);
    // A digit key with Shift is still its digit key, as the game's key codes count keys, not
    // characters. X keycodes 10 to 19 are the digit row 1 to 9 and 0 on every layout.
    if (modifiers & Qt::ShiftModifier && scanCode >= 10 && scanCode <= 19)
        return scanCode == 19 ? 0x30 : 0x31 + (scanCode - 10);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab: return 0x09;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Shift: return 0x10;
        case Qt::Key_Control: return 0x11;
        case Qt::Key_Pause: return 0x13;
        case Qt::Key_CapsLock: return 0x14;
        case Qt::Key_Escape: return 0x1B;
        case Qt::Key_Space: return 0x20;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return 0x23;
        case Qt::Key_Home: return 0x24;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Insert: return 0x2D;
        case Qt::Key_Delete: return 0x2E;
        case Qt::Key_Asterisk: return (modifiers & Qt::KeypadModifier) ? 0x6A : 0xBA;
        case Qt::Key_Plus: return (modifiers & Qt::KeypadModifier) ? 0x6B : 0xBB;
        case Qt::Key_Minus: return (modifiers & Qt::KeypadModifier) ? 0x6D : 0xBD;
        case Qt::Key_Period: return (modifiers & Qt::KeypadModifier) ? 0x6E : 0xBE;
        case Qt::Key_Slash: return (modifiers & Qt::KeypadModifier) ? 0x6F : 0xBF;
        case Qt::Key_Comma: return 0xBC;
        case Qt::Key_Semicolon: return 0xBB;
        case Qt::Key_Colon: return 0xBA;
        case Qt::Key_At: return 0xC0;
        case Qt::Key_BracketLeft: return 0xDB;
        case Qt::Key_Backslash:
        case Qt::Key_yen: return 0xDC;
        case Qt::Key_BracketRight: return 0xDD;
        case Qt::Key_AsciiCircum: return 0xDE;
        case Qt::Key_Underscore: return 0xE2;
        default: return 0;
    }
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    // Keys with Alt belong to the menu bar, as system keys never reach the game's key handler.
    if (!view_ || event->modifiers() & Qt::AltModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const unsigned vk = virtualKey(event->key(), event->modifiers(), event->nativeScanCode());
    if (vk == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    view_->OnKeyDown(vk, 1, 0);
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
