// The terrain overlay: every terrain colour class tinted on the window only, walls plain, the scene
// buffer untouched, the picture exactly as before when it goes off, and kept while she steps and
// paints.
#include "../support/fake_services.h"
#include "core/terrain.h"

#include <gtest/gtest.h>
#include <set>

namespace pamuri::testing {
namespace {

constexpr int kSide = 300;

struct ColourCase {
    const char* name;
    COLORREF colour;
    bool tinted;
};

// One stripe of each colour across the top of the picture, 10 pixels wide each.
const ColourCase kColours[] = {
    {"OlivePath", terrain::kOlive, true},        {"PinkNearValue", RGB(255, 134, 132), true},
    {"GreenLevel1", terrain::kGreen, true},      {"CyanLevel1", terrain::kCyan, true},
    {"MagentaPassage", terrain::kMagenta, true}, {"BlackLevel3", terrain::kBlack, true},
    {"WhiteLevel3", terrain::kWhite, true},      {"RedAnswer", terrain::kRed, true},
    {"YellowAnswer", terrain::kYellow, true},    {"BlueAnswer", terrain::kBlue, true},
    {"NearMissWall", RGB(129, 128, 0), false},   {"GreyWall", RGB(64, 64, 64), false},
};

struct Overlaid {
    ViewFixture f;
    Overlaid() {
        f.state.sceneBitmap = Bitmap(kSide, kSide);
        f.state.sceneWidth = f.state.sceneHeight = kSide;
        Dc dc(f.state.sceneBitmap);
        dc.fillRect(Rect{0, 0, kSide, kSide}, terrain::kOlive);
        int x = 0;
        for (const ColourCase& c : kColours) {
            dc.fillRect(Rect{x, 0, x + 10, 60}, c.colour);
            x += 10;
        }
        f.state.firstDrawDone = 1;
        f.state.charX = 126;
        f.state.charY = 180;
        f.state.editMode = 1;
        f.view->Paint();
    }
    QImage surface() const { return f.view->surface().image().copy(); }
    QImage picture(const QImage& window) const { return window.copy(0, 0, kSide, kSide); }
};

TEST(TerrainOverlay, TintsEveryTerrainClassOnTheWindowAndLeavesWallsPlain) {
    Overlaid o;
    const QImage scene = o.f.state.sceneBitmap.image().copy();
    o.f.view->OnTerrainOverlay();
    EXPECT_TRUE(o.f.view->OnUpdateTerrainOverlay());
    o.f.view->Paint();
    EXPECT_EQ(o.f.state.sceneBitmap.image(), scene);

    const QImage window = o.surface();
    std::set<QRgb> tints;
    int x = 0;
    for (const ColourCase& c : kColours) {
        SCOPED_TRACE(c.name);
        // Two pixels of the stripe off the tint's diagonals: half the colour, half the tint.
        const QRgb shown = window.pixel(x + 2, 5), plain = scene.pixel(x + 2, 5);
        EXPECT_EQ(shown != plain, c.tinted);
        if (c.tinted) tints.insert(shown);
        x += 10;
    }
    // The classes are told apart: path, level 1, passage, level 3 and the three answer areas,
    // each colour of a class in its own shade.
    EXPECT_EQ(tints.size(), 10u);
}

TEST(TerrainOverlay, OffAgainShowsThePictureExactlyAsAPlainPaint) {
    Overlaid o;
    const QImage plain = o.surface();
    o.f.view->OnTerrainOverlay();
    o.f.view->Paint();
    ASSERT_NE(o.surface(), plain);
    o.f.view->OnTerrainOverlay();
    EXPECT_FALSE(o.f.view->OnUpdateTerrainOverlay());
    o.f.view->Paint();
    EXPECT_EQ(o.surface(), plain);
}

TEST(TerrainOverlay, GoesOffWithEditModeAndCannotBeSwitchedOnOutsideIt) {
    Overlaid o;
    const QImage plain = o.surface();
    o.f.view->OnTerrainOverlay();
    o.f.view->OnEditmodeToggle();
    EXPECT_FALSE(o.f.view->OnUpdateTerrainOverlay());
    o.f.view->Paint();
    EXPECT_EQ(o.surface(), plain);
    o.f.view->OnTerrainOverlay();
    EXPECT_FALSE(o.f.view->OnUpdateTerrainOverlay());
}

// What a whole paint shows is what the handlers left on the window: nothing plain where she was.
TEST(TerrainOverlay, StaysUnderHerWhenSheStepsAndOnThePaintedPoints) {
    Overlaid o;
    o.f.view->OnTerrainOverlay();
    o.f.view->Paint();
    const QImage scene = o.f.state.sceneBitmap.image().copy();
    for (unsigned key : {VK_RIGHT, VK_RIGHT, VK_UP, VK_LEFT}) o.f.view->OnKeyDown(key, 1, 0);
    ASSERT_EQ(o.f.state.charX, 144);
    EXPECT_EQ(o.f.state.sceneBitmap.image(), scene);
    const QImage stepped = o.picture(o.surface());
    o.f.view->Paint();
    EXPECT_EQ(stepped, o.picture(o.surface()));

    // A paint key writes the scene buffer; the window shows the new colour tinted.
    o.f.view->OnKeyDown('R', 1, 0);
    const QPoint ahead(o.f.state.charX - o.f.state.stepX, o.f.state.charY + 71);
    EXPECT_EQ(o.f.state.sceneBitmap.pixel(ahead.x(), ahead.y()), terrain::kRed);
    const QImage painted = o.picture(o.surface());
    o.f.view->Paint();
    EXPECT_EQ(painted, o.picture(o.surface()));
    EXPECT_NE(painted.pixel(ahead), qRgb(255, 0, 0));
}

TEST(TerrainOverlay, FollowsAPictureLoadedWhileItIsOn) {
    Overlaid o;
    o.f.view->OnTerrainOverlay();
    o.f.view->Paint();
    // Another picture in the scene buffer, of another size: the window shows it tinted at once.
    o.f.state.sceneBitmap = Bitmap(100, 100);
    o.f.state.sceneWidth = o.f.state.sceneHeight = 100;
    Dc(o.f.state.sceneBitmap).fillRect(Rect{0, 0, 100, 100}, terrain::kRed);
    o.f.view->Paint();
    const QRgb shown = o.f.view->surface().image().pixel(2, 5);
    EXPECT_NE(shown, qRgb(255, 0, 0));
    EXPECT_EQ(qGreen(shown), 0);
}

}  // namespace
}  // namespace pamuri::testing
