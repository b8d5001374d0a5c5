// The character sprite: composing figure, mask and shadow over the scene, and drawing the image
// with the old place put back from the scene buffer.
#include "../support/fake_services.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pamuri::testing {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kMarker = RGB(1, 2, 3);  // what the window shows before a drawing

// A bitmap whose every pixel is a different, reproducible colour: the compositing must follow its
// formula for any artwork, not only for artwork that keeps the cell conventions.
Bitmap noise(int w, int h, std::uint32_t seed) {
    Bitmap b(w, h);
    std::uint32_t v = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            v ^= v << 13;
            v ^= v >> 17;
            v ^= v << 5;
            b.setPixel(x, y, v & 0xFFFFFF);
        }
    return b;
}

Bitmap solid(int w, int h, COLORREF c) {
    Bitmap b(w, h);
    Dc(b).fillRect(Rect{0, 0, w, h}, c);
    return b;
}

struct Chara {
    ViewFixture f;
    explicit Chara(Bitmap scene, Bitmap sheet = noise(350, 400, 7)) {
        f.state.sceneWidth = scene.width();
        f.state.sceneHeight = scene.height();
        f.state.sceneBitmap = std::move(scene);
        f.state.spriteSheet = std::move(sheet);
        f.view->windowDc().fillRect(Rect{0, 0, 800, 560}, kMarker);
    }
    void composeAndDraw(int x, int y, int oldX = -100, int oldY = -100) {
        Dc window = f.view->windowDc();
        f.view->CharaCompose(window, x, y);
        f.view->CharaDraw(window, x, y, oldX, oldY);
    }
    COLORREF shown(int x, int y) const { return f.view->surface().pixel(x, y); }
};

// Image pixel (i, j) of the character at (x, y): the scene, darkened under the shadow mask, then
// (background OR mask) AND figure. behind is what shows where the scene has no pixel.
COLORREF expected(const GameState& s, int x, int y, int i, int j, COLORREF behind = kMarker) {
    const Bitmap& sheet = s.spriteSheet;
    const bool inScene = s.sceneBitmap.rect().contains(x + i, y + j);
    COLORREF c = inScene ? s.sceneBitmap.pixel(x + i, y + j) : behind;
    if (inScene && j >= 66 && j < 82) c &= ((c >> 1) & 0x7F7F7Fu) | sheet.pixel(300 + i, j);
    const COLORREF mask = sheet.pixel(s.spriteFrameX + 50 + i, s.spriteRowY + j);
    return (c | mask) & sheet.pixel(s.spriteFrameX + i, s.spriteRowY + j);
}

TEST(CharaCompose, EveryPixelIsSceneWithShadowThenMaskOrThenFigureAnd) {
    struct Case {
        int frameX, rowY, x, y;
    };
    for (const Case c :
         {Case{0, 0, 0, 0}, Case{100, 100, 30, 20}, Case{200, 200, 72, 30}, Case{100, 300, 11, 7}}) {
        Chara t(noise(120, 130, 99));
        t.f.state.spriteFrameX = c.frameX;
        t.f.state.spriteRowY = c.rowY;
        Dc window = t.f.view->windowDc();
        t.f.view->CharaCompose(window, c.x, c.y);
        for (int j = 0; j < 100; ++j)
            for (int i = 0; i < 48; ++i)
                ASSERT_EQ(t.f.state.characterBitmap.pixel(i, j), expected(t.f.state, c.x, c.y, i, j))
                    << "frame " << c.frameX << " row " << c.rowY << " at " << i << "," << j;
    }
}

// A sheet that keeps the conventions: white figure cells and black mask cells where the figure is
// transparent, a white shadow mask with a black ellipse core and an outline pixel.
Bitmap conventionalSheet() {
    Bitmap sheet = solid(350, 400, kWhite);
    Dc dc(sheet);
    dc.fillRect(Rect{150, 100, 198, 200}, kBlack);  // mask cell of frame 100, row 100
    dc.setPixel(120, 130, RGB(255, 0, 0));          // an opaque red figure pixel
    dc.setPixel(170, 130, kWhite);
    dc.setPixel(121, 130, RGB(0, 0, 64));  // a dark figure pixel over a lighter mask
    dc.setPixel(171, 130, RGB(0, 0, 255));
    dc.fillRect(Rect{310, 70, 338, 78}, kBlack);  // the shadow's core
    dc.setPixel(309, 70, RGB(0, 0, 128));         // its outline
    return sheet;
}

COLORREF half(COLORREF c) { return (c >> 1) & 0x7F7F7Fu; }

TEST(CharaCompose, FigureShowsOverTheSceneAndTheShadowHalvesTheGroundInsideItsEllipse) {
    for (const COLORREF ground : {kWhite, kBlack, RGB(200, 100, 50)}) {
        Chara t(solid(100, 120, ground), conventionalSheet());
        t.f.state.spriteFrameX = 100;
        t.f.state.spriteRowY = 100;
        Dc window = t.f.view->windowDc();
        t.f.view->CharaCompose(window, 10, 5);
        const Bitmap& img = t.f.state.characterBitmap;
        EXPECT_EQ(img.pixel(20, 30), RGB(255, 0, 0)) << ground;
        EXPECT_EQ(img.pixel(21, 30), RGB(0, 0, 64)) << ground;
        EXPECT_EQ(img.pixel(5, 5), ground) << ground;                                     // transparent
        EXPECT_EQ(img.pixel(20, 72), ground & half(ground)) << ground;                    // in the ellipse
        EXPECT_EQ(img.pixel(9, 70), ground & (half(ground) | RGB(0, 0, 128))) << ground;  // its outline
        EXPECT_EQ(img.pixel(2, 70), ground) << ground;                                    // outside it
        EXPECT_EQ(img.pixel(20, 82), ground) << ground;                                   // below the strip
    }
}

TEST(CharaCompose, ShadowOnWhiteIsHalfBrightAndOnBlackInvisible) {
    struct Case {
        COLORREF ground, shadow;
    };
    for (const Case c : {Case{kWhite, RGB(127, 127, 127)}, Case{kBlack, kBlack}}) {
        Chara t(solid(100, 120, c.ground), conventionalSheet());
        t.f.state.spriteFrameX = 100;
        t.f.state.spriteRowY = 100;
        t.composeAndDraw(10, 5);
        EXPECT_EQ(t.shown(10 + 20, 5 + 72), c.shadow);
        EXPECT_EQ(t.shown(10 + 37, 5 + 77), c.shadow);
        EXPECT_EQ(t.shown(10 + 38, 5 + 77), c.ground);
    }
}

TEST(CharaCompose, WithoutASpriteSheetTheCharacterAndHerShadowAreInvisible) {
    Chara t(noise(100, 120, 3), Bitmap());
    Dc window = t.f.view->windowDc();
    t.f.view->CharaCompose(window, 10, 10);
    for (int j = 0; j < 100; ++j)
        for (int i = 0; i < 48; ++i)
            ASSERT_EQ(t.f.state.characterBitmap.pixel(i, j), t.f.state.sceneBitmap.pixel(10 + i, 10 + j))
                << i << "," << j;
}

TEST(CharaCompose, StaleShadowStripContentNeverReachesTheImage) {
    // At y 50 the strip's rows 4 to 15 (image rows 70 to 81) have no scene behind them; what the
    // strip held before must not darken anything, there or elsewhere.
    Chara t(solid(100, 120, kWhite), conventionalSheet());
    t.f.state.spriteFrameX = 100;
    t.f.state.spriteRowY = 100;
    t.f.view->windowDc().fillRect(Rect{0, 0, 800, 560}, RGB(250, 250, 250));
    t.f.state.shadowBitmap = noise(48, 50, 5);
    Dc window = t.f.view->windowDc();
    t.f.view->CharaCompose(window, 0, 50);
    for (int j = 0; j < 100; ++j)
        for (int i = 0; i < 48; ++i)
            ASSERT_EQ(t.f.state.characterBitmap.pixel(i, j),
                      expected(t.f.state, 0, 50, i, j, RGB(250, 250, 250)))
                << i << "," << j;
}

TEST(CharaCompose, WhereAPictureIsNarrowerThanTheCharacterSheShowsOverTheWindow) {
    Chara t(noise(30, 120, 11));
    t.composeAndDraw(0, 0);
    for (int j = 0; j < 85; ++j)
        for (int i = 0; i < 48; ++i)
            ASSERT_EQ(t.shown(i, j), expected(t.f.state, 0, 0, i, j)) << i << "," << j;
}

TEST(CharaDraw, ShowsTheTop85RowsOfTheImageAtItsPlace) {
    Chara t(noise(200, 200, 13));
    t.composeAndDraw(40, 30);
    for (int j = -1; j < 101; ++j)
        for (int i = -1; i < 49; ++i) {
            const bool drawn = i >= 0 && i < 48 && j >= 0 && j < 85;
            const COLORREF want = drawn ? t.f.state.characterBitmap.pixel(i, j) : kMarker;
            ASSERT_EQ(t.shown(40 + i, 30 + j), want) << i << "," << j;
        }
}

TEST(CharaDraw, HeightIsCutAtTheBottomOfTheScene) {
    struct Case {
        int y, rows;
    };
    for (const Case c : {Case{200 - 40, 40}, Case{200 - 85, 85}, Case{200 - 86, 85}, Case{200 - 1, 1}}) {
        Chara t(noise(100, 200, 17));
        t.composeAndDraw(10, c.y);
        for (int j = 0; j < 100; ++j)
            ASSERT_EQ(t.shown(30, c.y + j), j < c.rows ? expected(t.f.state, 10, c.y, 20, j) : kMarker)
                << "y " << c.y << " row " << j;
    }
}

TEST(CharaDraw, NothingIsDrawnOrRestoredWhenTheCharacterIsAtOrBelowTheBottom) {
    for (int y : {200, 205}) {
        Chara t(noise(100, 200, 19));
        t.composeAndDraw(10, y, 20, 100);
        for (int j = 0; j < 560; j += 3)
            for (int i = 0; i < 120; i += 3)
                ASSERT_EQ(t.shown(i, j), kMarker) << "y " << y << " at " << i << "," << j;
    }
}

TEST(CharaDraw, OldPlaceIsRestoredFromTheSceneOnlyWhenOldXIsAboveMinus50) {
    // A block that starts left of -47 has no visible column, so the difference shows from -47 on.
    struct Case {
        int oldX;
        int restoredColumns;
    };
    for (const Case c : {Case{-100, 0}, Case{-50, 0}, Case{-49, 0}, Case{-40, 8}, Case{0, 48}}) {
        Chara t(noise(300, 200, 23));
        t.composeAndDraw(200, 50, c.oldX, 10);
        for (int i = 0; i < 60; ++i) {
            const bool restored = i < c.oldX + 48 && i >= c.oldX;
            ASSERT_EQ(t.shown(i, 10), restored ? t.f.state.sceneBitmap.pixel(i, 10) : kMarker)
                << c.oldX << " column " << i;
            ASSERT_EQ(t.shown(i, 10 + 50), restored ? t.f.state.sceneBitmap.pixel(i, 60) : kMarker);
        }
        int count = 0;
        for (int i = 0; i < 48; ++i) count += t.shown(i, 10) != kMarker;
        EXPECT_EQ(count, c.restoredColumns) << c.oldX;
    }
}

TEST(CharaDraw, AStepDownNearTheBottomRestoresTheOldPlaceWithTheNewHeight) {
    Chara t(noise(100, 200, 29));
    const int oldY = 200 - 80, newY = oldY + 12;  // h 68 for the new place
    t.composeAndDraw(10, oldY);
    t.composeAndDraw(10, newY, 10, oldY);
    for (int j = 0; j < 80; ++j) {
        const int y = oldY + j;
        const COLORREF want =
            y < newY ? t.f.state.sceneBitmap.pixel(30, y) : expected(t.f.state, 10, newY, 20, y - newY);
        ASSERT_EQ(t.shown(30, y), want) << "row " << y;
    }
}

TEST(CharaDraw, StaysInsideTheClipOfThePaint) {
    Chara t(noise(200, 200, 31));
    t.f.state.firstDrawDone = 1;
    t.f.state.charX = 40;
    t.f.state.charY = 30;
    t.f.view->Paint(QRect(0, 0, 60, 60));
    EXPECT_EQ(t.shown(59, 59), t.f.state.characterBitmap.pixel(19, 29));
    EXPECT_EQ(t.shown(60, 59), kMarker);
    EXPECT_EQ(t.shown(59, 60), kMarker);
}

TEST(CharaComposeAndDraw, NeverWriteTheSceneBuffer) {
    Chara t(noise(100, 120, 37));
    const QImage before = t.f.state.sceneBitmap.image().copy();
    for (QPoint p : {QPoint(0, 0), QPoint(52, 20), QPoint(30, 100), QPoint(-10, -60), QPoint(70, 110)}) {
        t.composeAndDraw(p.x(), p.y(), 20, 20);
        ASSERT_EQ(t.f.state.sceneBitmap.image(), before) << p.x() << "," << p.y();
    }
}

}  // namespace
}  // namespace pamuri::testing
