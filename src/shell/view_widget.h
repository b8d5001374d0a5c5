// The widget that hosts the view: it turns Qt's events into calls of the view's handlers and shows
// the view's window surface. It holds no rule of the game.
#pragma once

#include <QRegion>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QScrollBar;

namespace pamuri {

class CPamuriView;

class ViewWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ViewWidget(QWidget* parent = nullptr);
    void setView(CPamuriView* view) { view_ = view; }
    const CPamuriView* view() const { return view_; }

    // What a screen reader was last told the message box and the status panel show.
    const QString& spokenMessage() const { return spokenMessage_; }
    void setSpokenMessage(const QString& text) { spokenMessage_ = text; }
    const QString& spokenStatus() const { return spokenStatus_; }
    void setSpokenStatus(const QString& text) { spokenStatus_ = text; }
    // Told of every key before the game takes it (read-aloud stops or repeats on keys).
    void setKeyHook(std::function<void(unsigned)> hook) { keyHook_ = std::move(hook); }

    // A paint of the whole client area is wanted, cleared first when erase is set.
    void invalidateAll(bool erase);
    // Puts on the screen what the handlers drew on the window surface since the last call: just
    // the rectangles they touched.
    void showSurface();
    // Runs the game's paint for what was asked to be painted again, outside a paint event, so that
    // a first map that sizes the window is painted once, at its size.
    void paintGame();
    // The same, with the damage put on the screen before the call returns.
    void showSurfaceNow();

    // The factor chosen in the menu: every pixel of the window surface is shown as a factor by
    // factor square, and the client area the game sees is the widget's size divided by it. While
    // the widget fills the screen the largest whole factor that fits is used instead, centred.
    void setZoom(int factor);
    int zoom() const { return zoom_; }
    // Set while the window is maximised or full screen.
    void setFilling(bool filling);
    bool filling() const { return filling_; }
    // The client area at factor 1 that the window's sizing asks for; shown whole while filling.
    void setNaturalSize(QSize size);
    QSize naturalSize() const { return natural_; }
    // The client area at factor 1 that the widget shows now.
    QSize clientSize() const { return client_; }
    // The factor and the place of the surface on the widget now.
    int shownFactor() const { return factor_; }
    // A rectangle of the surface as it lies on the widget (through the picture's part when the
    // viewport is on), and the surface pixel under a widget point (nothing when the point is
    // beside the surface).
    QRect toWidget(const QRect& surfaceRect) const;
    std::optional<QPoint> toSurface(QPoint widgetPoint) const;
    // Where the shown parts of a rectangle of the surface lie on the widget, through every part
    // the viewport shows (the picture's, the band's); empty when none of it is shown.
    QRect shownOnWidget(const QRect& surfaceRect) const;

    // The viewport: whenever the widget is smaller than the client area the game asked for (the
    // screen could not hold the window, or the user shrank it), the game keeps that whole client
    // area and the widget shows the part of the picture around her, with the status panel and
    // the message box below it in view. Where the widget cannot hold even those, the page of
    // picture and band scrolls up and down with a scroll bar and the wheel. Nothing of it reaches
    // the game: its client area, picture and coordinates stay as they are. Larger than asked
    // for, the widget gives the game all of its room.
    void setCapped(bool capped);
    bool viewportOn() const { return pieces_.size() > 1; }
    // The part of the picture shown while the viewport is on; the whole client area otherwise.
    QRect pictureShown() const { return pieces_.empty() ? QRect() : pieces_.front().source; }
    // Moves the picture's part so that she stands a few steps inside it; true when it moved.
    bool follow();
    // How far the page is scrolled down, and how far it can be, in widget pixels (0 when the
    // widget holds the picture's part and the whole band).
    int pageScroll() const { return pageScroll_; }
    int pageOverflow() const { return pageOverflow_; }
    void setPageScroll(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    // Works out factor, offset and client size from the widget's size, and tells the view.
    void relayout();
    // The surface pixels a rectangle of the widget covers, and a region of the surface as it lies
    // on the widget; with toWidget and toSurface the only places that map between the two.
    QRect surfaceRect(const QRect& widgetArea) const;
    QRegion widgetRegion(const QRegion& surfaceRegion) const;
    // The game's paint of what was asked to be painted again, if anything was.
    void runGamePaint();

    // One part of the surface as it lies on the widget, at the factor: the whole client area, or
    // with the viewport the picture's part, the left of the band below it (status panel and
    // message box) and the box's right end.
    struct Piece {
        QRect source;  // surface pixels
        QPoint at;     // where its top-left corner lies on the widget
        QRect onWidget(int factor) const { return QRect(at, source.size() * factor); }
    };
    void layPieces();
    // The scroll bars beside the page and below the band: made once, their width returned, and
    // shown where the page is higher than pageHeight and the band's left part narrower than the box.
    int ensureScrollBars();
    void placeScrollBars(int pageHeight, int bandWidth);
    const Piece* pieceAt(QPoint widgetPoint) const;

    CPamuriView* view_ = nullptr;
    std::vector<Piece> pieces_;
    bool capped_ = false;
    QPoint scroll_;      // the picture's part's top-left corner on the surface
    bool centreNext_ = true;
    QString spokenMessage_, spokenStatus_;
    int bandScroll_ = 0;  // how far the band's left part is scrolled by the wheel
    QScrollBar* pageBar_ = nullptr;
    QScrollBar* bandBar_ = nullptr;
    int pageScroll_ = 0, pageOverflow_ = 0, bandOverflow_ = 0;
    std::function<void(unsigned)> keyHook_;
    int zoom_ = 1;
    bool filling_ = false;
    QSize natural_;
    QSize client_;
    int factor_ = 1;
    QPoint offset_;  // where the surface's top-left corner lies on the widget
    QRegion invalid_;  // surface pixels the next paint must draw through the game's paint handler
    bool erase_ = false;
};

}  // namespace pamuri
