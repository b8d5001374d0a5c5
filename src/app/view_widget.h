// The widget that hosts the view: it turns Qt's events into calls of the view's handlers and shows
// the view's window surface. It holds no rule of the game.
#pragma once

#include <QRegion>
#include <QWidget>

namespace pamuri {

class CPamuriView;

class ViewWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ViewWidget(QWidget* parent = nullptr);
    void setView(CPamuriView* view) { view_ = view; }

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

    // The game's key code (a Windows virtual-key code) of a Qt key, or 0 for a key that has none.
    static unsigned virtualKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode = 0);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    // Where a rectangle of the window surface shows in the widget, and back. The only place that
    // maps between the two.
    QRect widgetRect(const QRect& surfaceRect) const;
    QRect surfaceRect(const QRect& widgetArea) const;
    QRegion widgetRegion(const QRegion& surfaceRegion) const;
    // The game's paint of what was asked to be painted again, if anything was.
    void runGamePaint();

    CPamuriView* view_ = nullptr;
    QRegion invalid_;  // what the next paint must draw through the game's paint handler
    bool erase_ = false;
};

}  // namespace pamuri
