// The viewport of a window the screen held smaller than the game's client area: the picture's
// part, the band below it from its left, the message box's right end at the window's edge, and
// the wheel over the band bringing the rest of a long line into view.
#include "shell/view_widget.h"

#include "../support/fake_services.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QWheelEvent>

namespace pamuri {
namespace {

TEST(Viewport, ShowsThePictureAroundHerTheBandFromItsLeftAndTheBoxsEndAndTheWheelScrollsTheBand) {
    testing::ViewFixture f;
    f.state.sceneWidth = 1500;
    f.state.sceneHeight = 300;
    f.state.charX = 1200;
    f.state.charY = 150;
    ViewWidget widget;
    widget.setView(f.view.get());
    widget.setNaturalSize(QSize(1540, 470));
    widget.setCapped(true);
    widget.resize(600, 470);
    widget.show();
    ASSERT_EQ(f.view->clientSize(), QSize(1540, 470));  // the game keeps its whole client area
    ASSERT_TRUE(widget.viewportOn());
    const QRect part = widget.pictureShown();
    EXPECT_EQ(part.size(), QSize(600, 310));
    EXPECT_TRUE(part.contains(QRect(1200, 150, 48, 100)));
    EXPECT_EQ(widget.toSurface(QPoint(10, 20)), part.topLeft() + QPoint(10, 20));
    // Under the picture the band starts at its own left edge: the status panel, then the box.
    EXPECT_EQ(widget.toSurface(QPoint(20, 400)), QPoint(20, 400));
    // The window's last columns show the box's right end.
    EXPECT_EQ(widget.toSurface(QPoint(599, 400)), QPoint(1539, 400));

    QWheelEvent wheel(QPointF(200, 400), widget.mapToGlobal(QPointF(200, 400)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
    const std::optional<QPoint> scrolled = widget.toSurface(QPoint(200, 400));
    ASSERT_TRUE(scrolled);
    EXPECT_GT(scrolled->x(), 200);
    EXPECT_EQ(scrolled->y(), 400);
    EXPECT_EQ(widget.pictureShown(), part);  // the picture's part stays where she is
    EXPECT_EQ(widget.toSurface(QPoint(599, 400)), QPoint(1539, 400));
}

}  // namespace
}  // namespace pamuri
