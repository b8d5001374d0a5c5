// Event forwarding from Qt to the view, and the one key table of the game.
#include "app/view_widget.h"

#include "view/pamuri_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace pamuri {

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    invalid_ = QRegion(0, 0, 1 << 15, 1 << 15);  // a new window is all to be painted
}

void ViewWidget::invalidateAll() {
    invalid_ = QRegion(rect());
    update();
}

void ViewWidget::paintEvent(QPaintEvent*) {
    if (!view_) return;
    if (!invalid_.isEmpty()) {
        const QRect damaged = invalid_.boundingRect() & QRect(QPoint(0, 0), view_->clientSize());
        invalid_ = QRegion();
        if (!damaged.isEmpty()) view_->Paint(damaged);
    }
    QPainter p(this);
    p.drawImage(0, 0, view_->surface().image());
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    if (!view_) return;
    const QSize old = view_->clientSize();
    view_->OnSize(event->size().width(), event->size().height());
    // What the old surface did not cover is painted by the game.
    invalid_ += QRegion(rect()) - QRegion(QRect(QPoint(0, 0), old));
    update();
}

unsigned ViewWidget::virtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 0x60 + static_cast<unsigned>(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 0x41 + static_cast<unsigned>(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x30 + static_cast<unsigned>(qtKey - Qt::Key_0);
    switch (qtKey) {
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        default: return 0;
    }
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    if (!view_) return;
    const unsigned vk = virtualKey(event->key(), event->modifiers());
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
