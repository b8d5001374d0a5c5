// Lines, wide pens, arcs and text of the drawing context, where the start screen and the frames
// of the game need them.
#include "gfx/dc.h"

#include <gtest/gtest.h>

namespace pamuri {
namespace {

TEST(WidePen, TenPixelLineCoversFivePixelsEachSideOfItsPath) {
    Bitmap b(40, 40);
    Dc dc(b);
    dc.selectPen(Pen{10, RGB(192, 0, 192)});
    dc.moveTo(0, 20);
    dc.lineTo(30, 20);
    for (int y = 10; y < 30; ++y) EXPECT_EQ(b.pixel(10, y), (y >= 15 && y < 25) ? RGB(192, 0, 192) : 0u) << y;
}

TEST(Arc, WholeEllipseWhenStartAndEndRaysCoincide) {
    Bitmap b(300, 300);
    Dc dc(b);
    dc.selectPen(Pen{20, RGB(255, 255, 128)});
    dc.arc(Rect{80, 140, 220, 220}, QPoint(80, 140), QPoint(80, 140));
    // The four extreme points of the ellipse, centre (150, 180), radii 70 and 40.
    for (QPoint p : {QPoint(80, 180), QPoint(219, 180), QPoint(150, 140), QPoint(150, 219)})
        EXPECT_EQ(b.pixel(p.x(), p.y()), RGB(255, 255, 128)) << p.x() << "," << p.y();
    EXPECT_EQ(b.pixel(150, 180), 0u);  // hollow
}

TEST(Arc, RunsCounterClockwiseFromTheStartRayToTheEndRay) {
    // From the ray towards (240, 240) (lower right) counter-clockwise to the ray towards (120, 240)
    // (just left of straight down): the right, top and left of the ellipse are drawn, the bottom
    // between the two rays is not.
    Bitmap b(300, 300);
    Dc dc(b);
    dc.selectPen(Pen{20, RGB(0, 255, 0)});
    dc.arc(Rect{60, 120, 240, 240}, QPoint(240, 240), QPoint(120, 240));
    const COLORREF green = RGB(0, 255, 0);
    EXPECT_EQ(b.pixel(239, 180), green);  // right
    EXPECT_EQ(b.pixel(150, 121), green);  // top
    EXPECT_EQ(b.pixel(61, 180), green);   // left
    EXPECT_NE(b.pixel(150, 239), green);  // bottom, between the rays
}

TEST(ArcTo, DrawsTheConnectingLineAndMovesThePositionToTheArcsEnd) {
    Bitmap b(300, 300);
    Dc dc(b);
    dc.moveTo(40, 100);
    dc.selectPen(Pen{20, RGB(0, 255, 255)});
    dc.arcTo(Rect{40, 100, 260, 260}, QPoint(40, 100), QPoint(120, 0));
    const COLORREF cyan = RGB(0, 255, 255);
    EXPECT_EQ(b.pixel(42, 102), cyan);   // the line starts at the old position
    EXPECT_EQ(b.pixel(259, 180), cyan);  // the far right of the ellipse is on the arc
    EXPECT_EQ(b.pixel(150, 259), cyan);  // and its bottom
    // The end point: where the ray towards (120, 0) meets the ellipse, a little left of the top.
    const QPoint end = dc.currentPosition();
    EXPECT_NEAR(end.x(), 137, 1);
    EXPECT_NEAR(end.y(), 101, 1);
}

TEST(Text, OpaqueTextPaintsItsBackgroundAndExtentHasTheCellHeight) {
    Bitmap b(200, 40);
    Dc dc(b);
    const MbString text = mb("Pamuri用");
    const QSize extent = dc.textExtent(text);
    EXPECT_EQ(extent.height(), 16);
    EXPECT_GT(extent.width(), 30);
    dc.textOut(5, 5, text);
    EXPECT_EQ(b.pixel(5, 5), RGB(255, 255, 255));  // opaque white background at the corner
    bool inked = false;
    for (int y = 5; y < 21; ++y)
        for (int x = 5; x < 5 + extent.width(); ++x) inked |= b.pixel(x, y) == 0u;
    EXPECT_TRUE(inked);
    EXPECT_EQ(b.pixel(4, 5), 0u);  // nothing left of the text
}

// A text drawn again over itself, as the blinking prompt is at every tick, must not grow bolder:
// on a transparent background the second drawing changes no pixel, in either face and on any
// background.
TEST(Text, TransparentTextDrawnTwiceInPlaceChangesNoPixel) {
    for (const char* face : {"IPAPGothic", "ＭＳ Ｐ明朝"}) {
        Bitmap b(240, 60);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 240; ++x) b.setPixel(x, y, RGB(x, 255 - y * 4, (x * y) & 255));
        Dc dc(b);
        dc.selectFont(LogFont{40, 0, SHIFTJIS_CHARSET, mb(face)});
        dc.setBkMode(BkMode::Transparent);
        dc.setTextColor(RGB(200, 30, 90));
        const MbString text = mb(" 一文字、答えを押す。");
        dc.textOut(3, 4, text);
        const QImage once = b.image().copy();
        dc.textOut(3, 4, text);
        EXPECT_EQ(b.image(), once) << face;
        EXPECT_NE(once.pixel(20, 30), 0u);
    }
}

TEST(Font, PositiveHeightIsTheCellHeight) {
    for (int cell : {20, 25, 30, 35, 40, 45}) {
        Bitmap b(10, 10);
        Dc dc(b);
        dc.selectFont(LogFont{cell, 0, SHIFTJIS_CHARSET, mb("ＭＳ Ｐ明朝")});
        EXPECT_EQ(dc.textExtent(mb("あ")).height(), cell);
    }
}

}  // namespace
}  // namespace pamuri
