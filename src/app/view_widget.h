// The widget that hosts the view: it turns Qt's events into calls of the view's handlers and shows
// the view's window surface. It holds no rule of the game.
#pragma once

#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

namespace pamuri {

class CPamuriView;

class ViewWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ViewWidget(QWidget* parent = nullptr);
    void setView(CPamuriView* view) { view_ = view; }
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
    // A rectangle of the surface as it lies on the widget, and the surface pixel under a widget
    // point (nothing when the point is beside the surface).
    QRect toWidget(const QRect& surfaceRect) const;
    std::optional<QPoint> toSurface(QPoint widgetPoint) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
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

    CPamuriView* view_ = nullptr;
    std::function<void(unsigned)> keyHook_;
    int zoom_ = 1;
    bool filling_ = false;
    QSize natural_;
    QSize client_;
    int factor_ = 1;
    QPoint offset_;  // where the surface's top-left corner lies on the widget
    QRegion invalid_;  // what the next paint must draw through the game's paint handler
    bool erase_ = false;
};

}  // namespace pamuri
