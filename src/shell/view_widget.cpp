// Event forwarding from Qt to the view, and the repaint of just what the game drew.
#include "shell/view_widget.h"

#include "shell/key_table.h"
#include "shell/view_accessible.h"
#include "shell/off_thread_sound.h"

#include "core/chara_geometry.h"
#include "view/pamuri_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace pamuri {

namespace {
// The band below the picture starts this far under its bottom edge (the border band).
constexpr int kBorderBand = 10;
// The message box's right end, frame and margin, kept in view beside its left part.
constexpr int kBoxEnd = 15;
// Her box, and how many steps she stays inside the picture's part.
constexpr int kMarginSteps = 3;
// The least of the picture the viewport shows above the band: her height and a step each side.
constexpr int kLeastPicture = kCharImageHeight + 24;

int floorDiv(int v, int d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }
int ceilDiv(int v, int d) { return v >= 0 ? (v + d - 1) / d : -(-v / d); }
}  // namespace

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    invalid_ = QRegion(0, 0, 1 << 15, 1 << 15);  // a new window is all to be painted
    installViewAccessibility();
}

void ViewWidget::invalidateAll(bool erase) {
    invalid_ = QRegion(0, 0, 1 << 15, 1 << 15);
    erase_ = erase_ || erase;
    update();
}

const ViewWidget::Piece* ViewWidget::pieceAt(QPoint widgetPoint) const {
    for (const Piece& piece : pieces_)
        if (piece.onWidget(factor_).contains(widgetPoint)) return &piece;
    return nullptr;
}

QRect ViewWidget::surfaceRect(const QRect& widgetArea) const {
    QRect out;
    for (const Piece& piece : pieces_) {
        const QRect on = widgetArea & piece.onWidget(factor_);
        if (on.isEmpty()) continue;
        const QPoint from = on.topLeft() - piece.at;
        const QPoint to = on.bottomRight() - piece.at + QPoint(1, 1);
        const QRect r(QPoint(floorDiv(from.x(), factor_), floorDiv(from.y(), factor_)),
                      QPoint(ceilDiv(to.x(), factor_) - 1, ceilDiv(to.y(), factor_) - 1));
        out |= r.translated(piece.source.topLeft()) & piece.source;
    }
    return out;
}

QRegion ViewWidget::widgetRegion(const QRegion& surfaceRegion) const {
    QRegion out;
    for (const Piece& piece : pieces_)
        for (const QRect& r : surfaceRegion.intersected(piece.source))
            out += QRect(piece.at + (r.topLeft() - piece.source.topLeft()) * factor_, r.size() * factor_);
    return out;
}

void ViewWidget::showSurface() {
    if (!view_) return;
    announceViewChanges(*this, *view_);
    if (follow()) update();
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
    announceViewChanges(*this, *view_);
    const bool moved = follow();
    runGamePaint();
    const QRegion damage = view_->takeDamage();
    if (moved)
        repaint();
    else if (!damage.isEmpty())
        repaint(widgetRegion(damage));
}

void ViewWidget::runGamePaint() {
    // While an effect plays the game is inside a handler: the window shows the surface as it is,
    // and the game paints what was asked for once the effect is over.
    if (OffThreadSound::effectPlaying()) return;
    const QRect client(QPoint(0, 0), view_->clientSize());
    if (erase_) invalid_ = QRegion(client);  // the erase clears all of it
    invalid_ &= QRegion(client);
    if (invalid_.isEmpty() && !erase_) return;
    // Only what the widget shows is painted; the rest of the surface waits until it is scrolled
    // into view.
    QRegion shown;
    for (const Piece& piece : pieces_) shown += piece.source;
    const QRect damaged = (invalid_ & shown).boundingRect();
    if (std::exchange(erase_, false)) view_->OnEraseBkgnd();
    if (!damaged.isEmpty()) view_->Paint(damaged.contains(client) ? QRect() : damaged);
    // Asked for again while painting, when the first map gave the window its size: that paint has
    // drawn all of it at the new size.
    if (view_->clientSize() != client.size() || damaged.contains(client))
        invalid_ = QRegion();
    else
        invalid_ -= damaged;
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
    QRegion beside = event->region();
    for (const Piece& piece : pieces_) beside -= piece.onWidget(factor_);
    for (const QRect& r : beside) p.fillRect(r, toQColor(systemWindowColour()));
    // Without smoothing every surface pixel becomes a block of whole device pixels.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Piece& piece : pieces_) {
        for (const QRect& r : event->region().intersected(piece.onWidget(factor_))) {
            const QRect source = surfaceRect(r) & piece.source & image.rect();
            if (source.isEmpty()) continue;
            p.drawImage(QRect(piece.at + (source.topLeft() - piece.source.topLeft()) * factor_,
                              source.size() * factor_),
                        image, source);
        }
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

void ViewWidget::setCapped(bool capped) {
    if (capped == capped_) return;
    capped_ = capped;
    relayout();
}

void ViewWidget::setNaturalSize(QSize size) {
    natural_ = size.expandedTo(QSize(1, 1));
    centreNext_ = true;  // a new picture: she is shown in the middle of it
    // The window is resized next; the client area is worked out now when the widget keeps its
    // size (filling the screen, held by the screen, or already as large).
    const QSize room(width() / factor_, height() / factor_);
    if (filling_ || capped_ || room.expandedTo(natural_) != client_) relayout();
}

void ViewWidget::relayout() {
    const QSize area = size();
    if (filling_ && natural_.isValid()) {
        factor_ = std::max(1, std::min(area.width() / natural_.width(), area.height() / natural_.height()));
        // Too large for the screen even at factor 1, the whole client area stays the game's and
        // the viewport shows what the screen holds of it.
        client_ = natural_;
    } else {
        factor_ = zoom_;
        client_ = QSize(area.width() / factor_, area.height() / factor_);
        // A window smaller than the game asked for, held so by the screen or shrunk by the user,
        // keeps the client area asked for; a larger one gives the game all its room.
        if (natural_.isValid()) client_ = client_.expandedTo(natural_);
        if (!natural_.isValid()) natural_ = client_.expandedTo(QSize(1, 1));  // before any sizing
    }
    const QSize shown = client_ * factor_;
    offset_ = filling_ ? QPoint(std::max(0, (area.width() - shown.width()) / 2),
                                std::max(0, (area.height() - shown.height()) / 2))
                       : QPoint(0, 0);
    layPieces();
    if (!view_) return;
    view_->OnSize(client_.width(), client_.height());
    follow();
    // The view is painted whole at every change of size, growing or shrinking: the message box
    // and the panel depend on the client area's size. OnSize has cleared it already.
    invalidateAll(false);
}

void ViewWidget::layPieces() {
    pieces_.clear();
    const QSize room(width() / factor_, height() / factor_);
    if (room.width() >= client_.width() && room.height() >= client_.height()) {
        pieces_.push_back({QRect(QPoint(0, 0), client_), offset_});
        placeScrollBars(0, 0);
        return;
    }
    // The picture with its border band above, the status panel and the message box below.
    const int bandTop = std::clamp(view_ ? view_->state().sceneHeight + kBorderBand : 0, 0, client_.height());
    const int band = client_.height() - bandTop;
    // The scroll bars take their room from the widget: the one below the band when the box is
    // wider than the widget, the one beside the page when the page is taller than the widget.
    const int barWidth = ensureScrollBars();
    // The page is taller than the widget where the band and the least of the picture do not fit
    // above the bar below the band, when there is one.
    const auto pictureFor = [&](bool withBarBelow) {
        const int h = (height() - (withBarBelow ? barWidth : 0)) / factor_;
        return h < client_.height() ? std::min(bandTop, std::max(h - band, kLeastPicture)) : bandTop;
    };
    const auto overflows = [&](bool withBarBelow) {
        return (pictureFor(withBarBelow) + band) * factor_ > height() - (withBarBelow ? barWidth : 0);
    };
    bool across = room.width() < client_.width();
    const bool down = overflows(across);
    // The bar beside the page can make the band too narrow; the bar below it then only adds to
    // the page's overflow.
    if (down && !across) across = (width() - barWidth) / factor_ < client_.width();
    const int pictureHeight = pictureFor(across);
    const int shownWidth = (width() - (down ? barWidth : 0)) / factor_;
    const int pageHeight = height() - (across ? barWidth : 0);
    const int pictureWidth = std::min(shownWidth, client_.width());
    pageOverflow_ = down ? (pictureHeight + band) * factor_ - pageHeight : 0;
    pageScroll_ = std::clamp(pageScroll_, 0, pageOverflow_);
    const QPoint top = offset_ - QPoint(0, pageScroll_);
    scroll_.setX(std::clamp(scroll_.x(), 0, client_.width() - pictureWidth));
    scroll_.setY(std::clamp(scroll_.y(), 0, bandTop - pictureHeight));
    pieces_.push_back({QRect(scroll_, QSize(pictureWidth, pictureHeight)), top});
    if (band <= 0) {
        placeScrollBars(pageHeight, 0);
        return;
    }
    const QPoint below = top + QPoint(0, pictureHeight * factor_);
    if (!across) {
        pieces_.push_back({QRect(0, bandTop, client_.width(), band), below});
        placeScrollBars(pageHeight, 0);
        return;
    }
    // Narrower than the box: its left part, which the wheel and the bar below scroll, and its
    // right end.
    const int end = std::min(kBoxEnd, shownWidth / 4);
    const int left = shownWidth - end;
    bandOverflow_ = client_.width() - end - left;
    bandScroll_ = std::clamp(bandScroll_, 0, bandOverflow_);
    pieces_.push_back({QRect(bandScroll_, bandTop, left, band), below});
    pieces_.push_back({QRect(client_.width() - end, bandTop, end, band), below + QPoint(left * factor_, 0)});
    placeScrollBars(pageHeight, left * factor_);
}

int ViewWidget::ensureScrollBars() {
    if (!pageBar_) {
        pageBar_ = new QScrollBar(Qt::Vertical, this);
        pageBar_->setObjectName(QStringLiteral("pageBar"));
        pageBar_->setAccessibleName(QStringLiteral("うえ・した"));
        bandBar_ = new QScrollBar(Qt::Horizontal, this);
        bandBar_->setObjectName(QStringLiteral("bandBar"));
        bandBar_->setAccessibleName(QStringLiteral("メッセージの　よこ"));
        for (QScrollBar* bar : {pageBar_, bandBar_}) {
            bar->setFocusPolicy(Qt::NoFocus);  // the keys stay the game's
            bar->hide();
        }
        connect(pageBar_, &QScrollBar::valueChanged, this, &ViewWidget::setPageScroll);
        connect(bandBar_, &QScrollBar::valueChanged, this, [this](int v) {
            if (v == bandScroll_) return;
            bandScroll_ = v;
            layPieces();
            update();
        });
    }
    return pageBar_->sizeHint().width();
}

void ViewWidget::placeScrollBars(int pageHeight, int bandWidth) {
    if (!pageBar_) return;
    const int bar = pageBar_->sizeHint().width();
    const QSignalBlocker quietPage(pageBar_), quietBand(bandBar_);
    pageBar_->setVisible(pageOverflow_ > 0 && pageHeight > 0);
    if (pageBar_->isVisibleTo(this)) {
        pageBar_->setRange(0, pageOverflow_);
        pageBar_->setPageStep(pageHeight);
        pageBar_->setSingleStep(20 * factor_);
        pageBar_->setValue(pageScroll_);
        pageBar_->setGeometry(width() - bar, 0, bar, pageHeight);
    }
    bandBar_->setVisible(bandWidth > 0);
    if (bandBar_->isVisibleTo(this)) {
        bandBar_->setRange(0, bandOverflow_);
        bandBar_->setPageStep(bandWidth / factor_);
        bandBar_->setSingleStep(60);
        bandBar_->setValue(bandScroll_);
        bandBar_->setGeometry(0, pageHeight, bandWidth, bar);
    }
}

void ViewWidget::setPageScroll(int pixels) {
    pixels = std::clamp(pixels, 0, pageOverflow_);
    if (pixels == pageScroll_) return;
    pageScroll_ = pixels;
    layPieces();
    update();
}

bool ViewWidget::follow() {
    if (!view_ || !viewportOn()) return false;
    const GameState& s = view_->state();
    const QRect shown = pieces_.front().source;
    const int mx = kMarginSteps * std::max(s.stepX, 1), my = kMarginSteps * std::max(s.stepY, 1);
    QPoint to = shown.topLeft();
    // Centred on a new picture, and when she is not wholly in view (a passage, a new viewport).
    const bool centre = std::exchange(centreNext_, false) ||
                        !shown.contains(QRect(s.charX, s.charY, kCharWidth, kCharImageHeight));
    const auto keep = [centre](int at, int from, int size, int margin, int length) {
        // Centred as well when the part is too small for her and the margins.
        if (centre || size < length + 2 * margin) return from + length / 2 - size / 2;
        if (from - margin < at) return from - margin;
        if (from + length + margin > at + size) return from + length + margin - size;
        return at;
    };
    to.setX(keep(to.x(), s.charX, shown.width(), mx, kCharWidth));
    to.setY(keep(to.y(), s.charY, shown.height(), my, kCharImageHeight));
    const int bandTop = std::clamp(s.sceneHeight + kBorderBand, 0, client_.height());
    to.setX(std::clamp(to.x(), 0, std::max(0, client_.width() - shown.width())));
    to.setY(std::clamp(to.y(), 0, std::max(0, bandTop - shown.height())));
    if (to == shown.topLeft()) return false;
    scroll_ = to;
    layPieces();
    return true;
}

QRect ViewWidget::toWidget(const QRect& surfaceRect) const {
    const Piece& piece = pieces_.empty() ? Piece{QRect(), offset_} : pieces_.front();
    return QRect(piece.at + (surfaceRect.topLeft() - piece.source.topLeft()) * factor_,
                 surfaceRect.size() * factor_);
}

QRect ViewWidget::shownOnWidget(const QRect& surfaceRect) const {
    QRect out;
    for (const Piece& piece : pieces_)
        if (const QRect r = surfaceRect & piece.source; !r.isEmpty())
            out |= QRect(piece.at + (r.topLeft() - piece.source.topLeft()) * factor_, r.size() * factor_);
    return out;
}

std::optional<QPoint> ViewWidget::toSurface(QPoint widgetPoint) const {
    const Piece* piece = pieceAt(widgetPoint);
    if (!piece) return std::nullopt;
    const QPoint p = widgetPoint - piece->at;
    return piece->source.topLeft() + QPoint(p.x() / factor_, p.y() / factor_);
}

void ViewWidget::wheelEvent(QWheelEvent* event) {
    // While the widget cannot hold the picture's part and the whole band, the wheel turned up or
    // down scrolls the page, wherever it is.
    const QPoint delta = event->angleDelta();
    if (pageOverflow_ > 0 && delta.y() != 0 && !(event->modifiers() & Qt::ShiftModifier)) {
        setPageScroll(pageScroll_ - delta.y() * 3 * pageBar_->singleStep() / 120);
        return;
    }
    // The wheel over the band below the picture brings the rest of a long line of the message box
    // into view, when the box is wider than the window.
    const Piece* piece = pieceAt(event->position().toPoint());
    if (pieces_.size() < 3 || piece != &pieces_[1]) {
        QWidget::wheelEvent(event);
        return;
    }
    const int steps = delta.y() + delta.x();
    bandScroll_ -= steps / 120 * 60;
    layPieces();
    update();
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
