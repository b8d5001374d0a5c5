// The viewport of a window the screen held smaller than the game's client area: the picture's
// part, the band below it from its left, the message box's right end at the window's edge, and
// the wheel over the band bringing the rest of a long line into view.
#include "app/view_widget.h"

#include "../support/fake_services.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollBar>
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
    // The scroll bar below the band takes its height from the picture's part; none beside it.
    const auto* bar = widget.findChild<QScrollBar*>(QStringLiteral("bandBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const int below = bar->height();
    EXPECT_EQ(bar->geometry().bottom(), 469);
    EXPECT_FALSE(widget.findChild<QScrollBar*>(QStringLiteral("pageBar"))->isVisible());
    const QRect part = widget.pictureShown();
    EXPECT_EQ(part.size(), QSize(600, 310 - below));
    EXPECT_TRUE(part.contains(QRect(1200, 150, 48, 100)));
    EXPECT_EQ(widget.toSurface(QPoint(10, 20)), part.topLeft() + QPoint(10, 20));
    // Under the picture the band starts at its own left edge: the status panel, then the box.
    EXPECT_EQ(widget.toSurface(QPoint(20, 400)), QPoint(20, 400 + below));
    // The window's last columns show the box's right end.
    EXPECT_EQ(widget.toSurface(QPoint(599, 400)), QPoint(1539, 400 + below));

    QWheelEvent wheel(QPointF(200, 400), widget.mapToGlobal(QPointF(200, 400)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
    const std::optional<QPoint> scrolled = widget.toSurface(QPoint(200, 400));
    ASSERT_TRUE(scrolled);
    EXPECT_GT(scrolled->x(), 200);
    EXPECT_EQ(scrolled->y(), 400 + below);
    EXPECT_EQ(widget.pictureShown(), part);  // the picture's part stays where she is
    EXPECT_EQ(widget.toSurface(QPoint(599, 400)), QPoint(1539, 400 + below));
    // The bar follows the wheel, and at its end shows the box up to its right end.
    EXPECT_EQ(bar->value(), scrolled->x() - 200);
    const_cast<QScrollBar*>(bar)->setValue(bar->maximum());
    EXPECT_EQ(widget.toSurface(QPoint(599 - 15, 400)), QPoint(1539 - 15, 400 + below));
    EXPECT_EQ(widget.pictureShown(), part);
}

}  // namespace
}  // namespace pamuri
