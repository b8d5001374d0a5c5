// Event forwarding from Qt to the view.
#include "app/view_widget.h"

#include "app/key_table.h"

#include "view/pamuri_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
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

void ViewWidget::paintEvent(QPaintEvent*) {
    if (!view_) return;
    if (!invalid_.isEmpty()) {
        const QRect damaged = invalid_.boundingRect() & QRect(QPoint(0, 0), view_->clientSize());
        invalid_ = QRegion();
        if (std::exchange(erase_, false)) view_->OnEraseBkgnd();
        if (!damaged.isEmpty()) view_->Paint(damaged);
    }
    QPainter p(this);
    p.drawImage(0, 0, view_->surface().image());
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    if (!view_) return;
    view_->OnSize(event->size().width(), event->size().height());
    // The view is cleared and painted whole at every change of size, growing or shrinking: the
    // message box and the panel depend on the client area's size.
    invalidateAll(true);
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    // Alt and keys with Alt belong to the menu bar, as system keys never reach the game's key handler.
    if (!view_ || event->modifiers() & Qt::AltModifier || event->key() == Qt::Key_Alt) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Every other key reaches the game, one without a code of its own too: any key restarts the
    // idle timer.
    view_->OnKeyDown(virtualKey(event->key(), event->modifiers(), event->nativeScanCode()), 1, 0);
    showSurface();
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    if (!view_ || event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    view_->OnLButtonDown(0, p.x(), p.y());
    showSurface();
}

}  // namespace pamuri
