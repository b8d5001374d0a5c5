// The viewport of a window the screen held smaller than the game's client area: the picture's
// part, the band below it from its left, the message box's right end at the window's edge, and
// the wheel over the band bringing the rest of a long line into view.
#include "shell/view_widget.h"

#include "shell/view_accessible.h"

#include "../support/fake_services.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QBitArray>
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

// Windows smaller than the game's client area, by the screen or by hand, down to where not even
// the status panel and the message box fit: she is in view, the game keeps its client area, and
// every pixel of the band below the picture can be brought into view with the scroll bars.
struct SmallWindow {
    const char* name;
    QSize widget;
    int zoom;
    bool pageScrolls, bandScrolls;
};

class ViewportOfASmallWindow : public ::testing::TestWithParam<SmallWindow> {};

TEST_P(ViewportOfASmallWindow, ShowsHerAndBringsEveryPixelOfTheBandIntoView) {
    const SmallWindow c = GetParam();
    // A picture of 640 x 480 and the client area its window asks for; a widget wider than that
    // gives the game its whole width.
    const QSize asked(680, 690);
    const QSize client = asked.expandedTo(c.widget / c.zoom);
    const int bandTop = 490;
    testing::ViewFixture f;
    f.state.sceneWidth = 640;
    f.state.sceneHeight = 480;
    f.state.charX = 288;
    f.state.charY = 360;
    ViewWidget widget;
    widget.setView(f.view.get());
    widget.setZoom(c.zoom);
    widget.setNaturalSize(asked);
    widget.resize(c.widget);
    widget.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.view->clientSize(), client);
    ASSERT_TRUE(widget.viewportOn());
    EXPECT_TRUE(widget.pictureShown().contains(QRect(288, 360, 48, 100)));
    auto* page = widget.findChild<QScrollBar*>(QStringLiteral("pageBar"));
    auto* band = widget.findChild<QScrollBar*>(QStringLiteral("bandBar"));
    ASSERT_TRUE(page && band);
    EXPECT_EQ(page->isVisible(), c.pageScrolls);
    EXPECT_EQ(band->isVisible(), c.bandScrolls);
    EXPECT_EQ(widget.pageOverflow() > 0, c.pageScrolls);
    // A screen reader is told where the message box lies on the screen: below the picture's part.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&widget);
    ASSERT_NE(window, nullptr);
    QAccessibleInterface* box = nullptr;
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i)->text(QAccessible::Name) == kMessageBoxName) box = window->child(i);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(widget.toSurface(widget.mapFromGlobal(box->rect().topLeft())), QPoint(95, bandTop));

    // Every position of the bars a page apart, and their ends: what the widget shows beside them.
    const auto stops = [](const QScrollBar* bar) {
        std::vector<int> at{0};
        if (bar->isVisible())
            for (int v = bar->pageStep(); v < bar->maximum() + bar->pageStep(); v += bar->pageStep())
                at.push_back(std::min(v, bar->maximum()));
        return at;
    };
    QBitArray seen(client.width() * client.height());
    for (int down : stops(page)) {
        page->setValue(down);
        for (int across : stops(band)) {
            band->setValue(across);
            QRegion shown(widget.rect());
            for (const QScrollBar* bar : {page, band})
                if (bar->isVisible()) shown -= bar->geometry();
            for (const QRect& r : shown)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        if (const std::optional<QPoint> p = widget.toSurface(QPoint(x, y)))
                            seen.setBit(p->y() * client.width() + p->x());
        }
    }
    int missing = 0;
    QPoint first(-1, -1);
    for (int y = bandTop; y < client.height(); ++y)
        for (int x = 0; x < client.width(); ++x)
            if (!seen.testBit(y * client.width() + x) && missing++ == 0) first = QPoint(x, y);
    EXPECT_EQ(missing, 0) << "first at " << first.x() << "," << first.y();
    EXPECT_EQ(f.view->clientSize(), client);  // scrolling is the window's only
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportOfASmallWindow,
    ::testing::Values(SmallWindow{"LowerThanTheClientArea", QSize(700, 560), 1, false, false},
                      SmallWindow{"AScreenOf600x400", QSize(600, 375), 1, false, true},
                      SmallWindow{"AScreenOf320x240", QSize(320, 215), 1, true, true},
                      SmallWindow{"LowerThanTheBand", QSize(600, 150), 1, true, true},
                      SmallWindow{"AScreenOf800x600AtFactor2", QSize(800, 575), 2, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pamuri
