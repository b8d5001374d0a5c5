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
    // Copies what the handlers drew on the window surface to the screen.
    void showSurface() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    CPamuriView* view_ = nullptr;
    QRegion invalid_;  // what the next paint must draw through the game's paint handler
    bool erase_ = false;
};

}  // namespace pamuri
