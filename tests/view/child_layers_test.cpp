// For small children, on the window only: closed ground hatched by the level's own rule, and the
// sparkle of ground that opens, which redraws nothing but that ground (and her, where she stands
// on it). The scene buffer stays as it was throughout.
#include "../support/fake_services.h"
#include "core/terrain.h"

#include <gtest/gtest.h>

namespace pamuri::testing {
namespace {

constexpr int kSide = 300;

struct ColourCase {
    const char* name;
    COLORREF colour;
    int openFrom;  // 0 for a colour that is never hatched
};

const ColourCase kColours[] = {
    {"Olive", terrain::kOlive, 0},     {"Green", terrain::kGreen, 1},     {"Cyan", terrain::kCyan, 1},
    {"LightCyan", terrain::kLightCyan, 1}, {"Magenta", terrain::kMagenta, 2}, {"Black", terrain::kBlack, 3},
    {"White", terrain::kWhite, 3},     {"Red", terrain::kRed, 0},         {"Wall", RGB(64, 64, 64), 0},
};

// Stripes of every colour across the top, 20 pixels wide; she stands below them.
struct Kind {
    ViewFixture f;
    Kind() {
        f.state.sceneBitmap = Bitmap(kSide, kSide);
        f.state.sceneWidth = f.state.sceneHeight = kSide;
        Dc dc(f.state.sceneBitmap);
        dc.fillRect(Rect{0, 0, kSide, kSide}, terrain::kOlive);
        int x = 0;
        for (const ColourCase& c : kColours) {
            dc.fillRect(Rect{x, 0, x + 20, 60}, c.colour);
            x += 20;
        }
        f.state.firstDrawDone = 1;
        f.state.charX = 126;
        f.state.charY = 180;
        f.view->setForSmallChildren(true);
        f.view->Paint();
        f.view->takeDamage();
    }
    int changedIn(int stripe) const {
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 20 * stripe; x < 20 * stripe + 20; ++x)
                n += f.view->surface().image().pixel(x, y) != f.state.sceneBitmap.image().pixel(x, y);
        return n;
    }
};

TEST(ChildLayers, HatchesExactlyTheGroundTheLevelKeepsClosed) {
    for (int level = 0; level <= 3; ++level) {
        Kind k;
        const QImage scene = k.f.state.sceneBitmap.image().copy();
        k.f.state.level = level;
        k.f.view->Paint();
        for (std::size_t i = 0; i < std::size(kColours); ++i) {
            const ColourCase& c = kColours[i];
            SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(level));
            const bool closed = c.openFrom > level;
            const int changed = k.changedIn(static_cast<int>(i));
            if (closed) {
                EXPECT_GT(changed, 20 * 60 / 6);  // a hatch, not a fill
                EXPECT_LT(changed, 20 * 60 / 2);
            } else {
                EXPECT_EQ(changed, 0);
            }
        }
        EXPECT_EQ(k.f.state.sceneBitmap.image(), scene);
    }
    // Off, the window shows the picture as it is.
    Kind k;
    k.f.view->setForSmallChildren(false);
    k.f.view->Paint();
    for (std::size_t i = 0; i < std::size(kColours); ++i) EXPECT_EQ(k.changedIn(static_cast<int>(i)), 0);
}

TEST(ChildLayers, TheSparkleRedrawsOnlyTheGroundThatOpenedAndEndsWithIt) {
    Kind k;
    GameState& s = k.f.state;
    const QImage scene = s.sceneBitmap.image().copy();
    s.terrainCode = 'R';
    s.redCount = 2;
    s.redTag[1] = mb("問");
    s.redText[1] = "q";
    s.redTag[2] = mb("答");
    s.redText[2] = "1";
    k.f.view->NextLine();
    k.f.view->takeDamage();
    k.f.view->AnswerCheck('1');
    ASSERT_EQ(s.level, 1);
    ASSERT_TRUE(k.f.timers.isSet(kSparkleTimer));
    // The three colours that open at level 1 lie side by side: stripes 1 to 3.
    const QRect opened(20, 0, 60, 60);
    const QRect box(0, s.sceneHeight, k.f.view->clientSize().width(), k.f.view->clientSize().height());
    for (const QRect& r : k.f.view->takeDamage()) EXPECT_TRUE(opened.contains(r) || box.contains(r));
    int ticks = 0;
    while (k.f.timers.isSet(kSparkleTimer) && ticks < 20) {
        k.f.view->OnTimer(kSparkleTimer);
        ++ticks;
        for (const QRect& r : k.f.view->takeDamage()) EXPECT_TRUE(opened.contains(r)) << ticks;
    }
    EXPECT_EQ(ticks, 8);  // about a second at 125 ms a frame
    for (int stripe = 1; stripe <= 3; ++stripe) EXPECT_EQ(k.changedIn(stripe), 0);
    EXPECT_GT(k.changedIn(4), 0);  // magenta stays closed
    EXPECT_EQ(s.sceneBitmap.image(), scene);
}

TEST(ChildLayers, ANewPictureEndsTheSparkleOfTheOldOne) {
    Kind k;
    GameState& s = k.f.state;
    s.terrainCode = 'R';
    s.redCount = 2;
    s.redTag[1] = mb("問");
    s.redText[1] = "q";
    s.redTag[2] = mb("答");
    s.redText[2] = "1";
    k.f.view->NextLine();
    k.f.view->AnswerCheck('1');
    ASSERT_TRUE(k.f.timers.isSet(kSparkleTimer));
    // Another map, all olive: nothing of the old map's opened ground is drawn on it.
    s.sceneBitmap = Bitmap(kSide, kSide);
    Dc(s.sceneBitmap).fillRect(Rect{0, 0, kSide, kSide}, terrain::kOlive);
    k.f.view->takeDamage();
    k.f.view->OnTimer(kSparkleTimer);
    EXPECT_FALSE(k.f.timers.isSet(kSparkleTimer));
    EXPECT_TRUE(k.f.view->takeDamage().isEmpty());
    k.f.view->Paint();
    for (int stripe = 0; stripe < 9; ++stripe) EXPECT_EQ(k.changedIn(stripe), 0);
}

}  // namespace
}  // namespace pamuri::testing
