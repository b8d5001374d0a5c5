// Event forwarding from Qt to the view, the repaint of just what the game drew, and the one key
// table of the game.
#include "app/view_widget.h"

#include "view/pamuri_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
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

QRect ViewWidget::widgetRect(const QRect& surfaceRect) const { return surfaceRect; }
QRect ViewWidget::surfaceRect(const QRect& widgetArea) const { return widgetArea; }

QRegion ViewWidget::widgetRegion(const QRegion& surfaceRegion) const {
    QRegion out;
    for (const QRect& r : surfaceRegion) out += widgetRect(r);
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
    for (const QRect& r : event->region()) {
        const QRect source = surfaceRect(r) & image.rect();
        if (!source.isEmpty()) p.drawImage(widgetRect(source), image, source);
    }
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    if (!view_) return;
    view_->OnSize(event->size().width(), event->size().height());
    // The view is painted whole at every change of size, growing or shrinking: the message box
    // and the panel depend on the client area's size. OnSize has cleared it already.
    invalidateAll(false);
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
    const QPoint p = event->position().toPoint();
    view_->OnLButtonDown(0, p.x(), p.y());
    showSurface();
}

}  // namespace pamuri
