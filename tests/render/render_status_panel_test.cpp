// The status panel: map information, current location, the face chosen by the message's last mark
// and the close-up of the scene ahead, each read back from the window.
#include "../support/fake_services.h"

#include <gtest/gtest.h>

namespace pamuri::testing {
namespace {

constexpr COLORREF kMarker = RGB(1, 2, 3);  // what the window shows before the panel is drawn
constexpr COLORREF kFrog = RGB(10, 200, 30);

// Face block k (rows 150 k to 150 k + 149) in its own colour; the frog's head below them.
COLORREF faceColour(int row) { return RGB(40 + row / 10, 7, 99); }
// Green rises by 20 for each digit, from 5 for 0 to 185 for 9, so one pixel is enough to tell
// which numeral was copied.
COLORREF digitColour(int d) { return RGB(200, 20 * d + 5, 17); }

// Eight blocks fill rows 0 to 1199, their red rising by 15 from block to block: 40 for row 0, 55
// for row 150, 145 for row 1050. The frog's head then takes 42 by 37 pixels from row 1200.
Bitmap faceStrip() {
    Bitmap b(95, 1240);
    Dc dc(b);
    for (int row = 0; row <= 1050; row += 150) dc.fillRect(Rect{0, row, 95, row + 150}, faceColour(row));
    dc.fillRect(Rect{0, 1200, 42, 1237}, kFrog);
    return b;
}

// Cell d starts at column 26 d. There are eleven cells, and d % 10 gives the last one the colour
// of 0 again, so a check for the numeral 0 accepts a copy from either end of the strip.
Bitmap digitStrip() {
    Bitmap b(287, 26);
    Dc dc(b);
    for (int d = 0; d < 11; ++d) dc.fillRect(Rect{26 * d, 0, 26 * d + 26, 26}, digitColour(d % 10));
    return b;
}

// A scene whose pixels tell their own coordinates.
Bitmap codedScene(int w, int h) {
    Bitmap b(w, h);
    // Red and green hold the low bytes of x and y, blue the high parts, x in the upper four bits.
    // Pixel (545, 150) is RGB(33, 150, 32). Coordinates stay unique below 4096, and kMarker could
    // only arise at (1, 770), which is lower than the scenes used here reach.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, RGB(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8)));
    return b;
}

// Builds a view with a picture, faces and numerals whose colours reveal where a pixel came from. H
// is the scene height; the panel lies at columns 0 to 94 and rows H + 10 to H + 159. The window is
// 300 rows higher than the scene, so there is room to check what lies below the panel.
struct Panel {
    ViewFixture f;
    int H = 0;
    explicit Panel(int sceneW = 640, int sceneH = 480) : f(800, sceneH + 300) {
        f.state.sceneWidth = sceneW;
        f.state.sceneHeight = H = sceneH;
        f.state.sceneBitmap = codedScene(sceneW, sceneH);
        f.state.faceStripBitmap = faceStrip();
        f.state.digitStripBitmap = digitStrip();
        f.view->windowDc().fillRect(Rect{0, 0, 800, sceneH + 300}, kMarker);
    }
    COLORREF at(int x, int y) const { return f.view->surface().pixel(x, y); }
    int count(COLORREF c, const QRect& area) const {
        int n = 0;
        // QRect's bottom() and right() are the last row and column inside it, hence <=. A fully
        // covered area therefore counts exactly width times height.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += at(x, y) == c;
        return n;
    }
    // The panel as drawn, for comparing with an expected picture.
    QImage panel() const { return f.view->surface().image().copy(0, H + 10, 95, 150); }
};

// What the map information display should show, drawn step by step on a blank panel.
QImage expectedMapInfo(const Panel& p, std::string_view head, bool dots, std::string_view grid, int level) {
    Bitmap b(95, 150);
    Dc dc(b);
    dc.fillRect(Rect{0, 0, 95, 150}, systemWindowColour());
    dc.fillRect(Rect{52, 0, 52 + 42, 37}, kFrog);
    // Transparent text leaves the pixels between the strokes alone, so the dots and the grid
    // position, which share row 80, cannot blank each other out.
    dc.setBkMode(BkMode::Transparent);
    dc.textOut(10, 40, "File Name:");
    if (dots) dc.textOut(10, 80, mb("･･･"));
    if (!head.empty()) dc.textOut(10, 60, head);
    dc.textOut(50, 80, grid);
    dc.textOut(10, 105, "Lev. " + std::to_string(level));
    (void)p;
    return b.image();
}

TEST(StatusPanelMapInfo, ShowsTheFrogTheStemTheGridPositionAndTheLevel) {
    struct Case {
        std::string mapBaseName;
        MbString head;
        bool dots;
        MbString grid;
        int level;
    };
    // Lengths are in bytes of the double-byte text. The last three bytes are the grid part, and at
    // most nine before them form the head; a longer stem sets dots. "tekku1-1" splits into 5 + 3.
    // The grid part is taken from the whole name, which is why "x/ab" yields "/ab" with an empty
    // head.
    const Case cases[] = {
        {"tekku/tekku1-1", "tekku", false, "1-1", 0},
        {"C:\\maps\\tekku1-1", "tekku", false, "1-1", 2},
        {"/home/a/abcdefghi1-2", "abcdefghi", false, "1-2", 1},  // a stem of 12 characters fits
        {"/home/a/abcdefghij3-4", "abcdefghi", true, "3-4", 3},  // 13 do not
        {"1-1", "", false, "1-1", 0},
        {"x/ab", "", false, "/ab", 0},
        // A cut inside a double-byte character falls back to the character before it.
        {"森/もりのみち1-2", mb("もりのみ"), true, "1-2", 0},
        {"森/もりのみ1-2", mb("もりのみ"), false, "1-2", 0},  // 11 bytes: n = 8
        {"a/もりの森", mb("もり"), false, mb("森"), 0},       // n = 5, grid part cut too
    };
    for (const Case& c : cases) {
        Panel p;
        p.f.state.mapBaseName = c.mapBaseName;
        p.f.state.level = c.level;
        // The tag selects the display: 蛙 gives the map information, an empty tag the location, 君
        // the face, and the other tags used in these tests the close-up.
        p.f.view->StatusPanelDraw(mb("蛙"));
        EXPECT_EQ(p.panel(), expectedMapInfo(p, c.head, c.dots, c.grid, c.level)) << c.mapBaseName;
    }
}

// Probes sit on both sides of the edges. The frog's 42 by 37 pixels from column 52 end at column
// 93 and row H + 46; one step further is background inside the panel and marker outside it.
TEST(StatusPanelMapInfo, FrogPictureSitsAtTheTopRightOfTheFilledPanel) {
    Panel p;
    p.f.view->StatusPanelDraw(mb("蛙"));
    EXPECT_EQ(p.at(52, p.H + 10), kFrog);
    EXPECT_EQ(p.at(93, p.H + 46), kFrog);
    EXPECT_EQ(p.at(51, p.H + 10), systemWindowColour());
    EXPECT_EQ(p.at(94, p.H + 10), systemWindowColour());
    EXPECT_EQ(p.at(52, p.H + 47), systemWindowColour());
    EXPECT_EQ(p.at(94, p.H + 159), systemWindowColour());
    EXPECT_EQ(p.at(95, p.H + 10), kMarker);
    EXPECT_EQ(p.at(0, p.H + 160), kMarker);
    EXPECT_EQ(p.at(0, p.H + 9), kMarker);
}

TEST(StatusPanelLocation, ShowsTheGridPositionAsNumeralPictures) {
    struct Case {
        std::string name;
        int x, y;
    };
    for (const Case& c : {Case{"tekku/tekku1-1", 1, 1}, Case{"tekku/tekku2-3", 2, 3}, Case{"w/m9-0", 9, 0}}) {
        Panel p;
        p.f.state.mapBaseName = c.name;
        p.f.view->StatusPanelDraw("");
        // A count of 26 * 26 means the whole cell arrived with nothing drawn over it. The cells
        // span columns 11 to 36 and 49 to 74.
        EXPECT_EQ(p.count(digitColour(c.x), QRect(11, p.H + 45, 26, 26)), 26 * 26) << c.name;
        EXPECT_EQ(p.count(digitColour(c.y), QRect(49, p.H + 45, 26, 26)), 26 * 26) << c.name;
        EXPECT_EQ(p.at(10, p.H + 45), systemWindowColour()) << c.name;
        EXPECT_EQ(p.at(37, p.H + 45), systemWindowColour()) << c.name;
    }
}

TEST(StatusPanelLocation, APositionThatIsNoDigitShowsNoNumeralPicture) {
    struct Case {
        std::string name;
        bool first, third;
    };
    // The third character from the end and the last one are judged separately: "x1-y" shows just
    // the 1, "b-7" just the 7. Names shorter than three characters show no numeral.
    for (const Case& c :
         {Case{"maps/town", false, false}, Case{"maps/x1-y", true, false}, Case{"a/b-7", false, true},
          Case{"ab", false, false}, Case{"", false, false}, Case{"森/森", false, false}}) {
        Panel p;
        p.f.state.mapBaseName = c.name;
        p.f.view->StatusPanelDraw("");
        int digits = 0;
        // Adding up all ten colours over the whole panel also catches a wrong numeral or one in
        // the wrong place.
        for (int d = 0; d < 10; ++d) digits += p.count(digitColour(d), QRect(0, p.H + 10, 95, 150));
        EXPECT_EQ(digits, 26 * 26 * (int(c.first) + int(c.third))) << c.name;
        EXPECT_EQ(p.at(11, p.H + 45) == digitColour(1), c.first) << c.name;
        EXPECT_EQ(p.at(74, p.H + 70) == digitColour(7), c.third) << c.name;
    }
}

TEST(StatusPanelLocation, StarsOfTheLevelInRedYellowAndLightBlue) {
    const COLORREF stars[] = {RGB(255, 0, 0), RGB(255, 255, 0), RGB(127, 130, 253)};
    for (int level = 0; level <= 3; ++level) {
        Panel p;
        p.f.state.level = level;
        p.f.view->StatusPanelDraw("");
        for (int k = 0; k < 3; ++k) {
            const QRect place(10 + 20 * k, p.H + 110, 20, 20);
            int ownColour = p.count(stars[k], place);
            // The star's outline is not pinned down: more than 20 of the 400 pixels in its square
            // count as a star. Level 2 thus needs red and yellow but no light blue.
            EXPECT_EQ(ownColour > 20, k < level) << "level " << level << " star " << k;
            for (int other = 0; other < 3; ++other)
                if (other != k) {
                    EXPECT_EQ(p.count(stars[other], place), 0) << "level " << level << " star " << k;
                }
        }
        // The level's label is always there, in black.
        EXPECT_GT(p.count(RGB(0, 0, 0), QRect(10, p.H + 80, 80, 20)), 10) << level;
    }
}

TEST(StatusPanelFace, LastMarkOfTheMessageChoosesTheFace) {
    struct Case {
        const char* text;
        int row;
    };
    // row is the first strip row of the expected block. The marks that choose a face are
    // full-width; the plain ASCII "!" and "?" leave the neutral block at row 0.
    const Case cases[] = {
        {"おはよう～", 150},
        {"だめ！", 300},
        {"ぐすん；", 450},
        {"あはは ｗ", 600},
        {"なに？", 750},
        {"おぱむりに行こう♪", 900},
        {"ぐう ｚ", 1050},
        {"ふつう。", 0},
        {"", 0},
        {"!", 0},
        {"?", 0},
        // Trailing blanks and line breaks are passed over; a full-width blank is a character.
        {"うた♪ ", 900},
        {"うた♪\r\n", 900},
        {"うた♪\t \n", 900},
        {"うた♪　", 0},
        {" \r\n", 0},
        {"あ", 0},
        {"♪", 900},
        {"x♪", 900},
    };
    for (const Case& c : cases) {
        Panel p;
        p.f.state.messageText = mb(c.text);
        p.f.view->StatusPanelDraw(mb("君"));
        // All four corners are needed: a copy starting one row too low would still match at the
        // top but show other pixels at the bottom.
        for (QPoint corner : {QPoint(0, 0), QPoint(94, 0), QPoint(0, 149), QPoint(94, 149)})
            EXPECT_EQ(p.at(corner.x(), p.H + 10 + corner.y()), faceColour(c.row)) << c.text;
        EXPECT_EQ(p.at(95, p.H + 10), kMarker) << c.text;
        EXPECT_EQ(p.at(0, p.H + 160), kMarker) << c.text;
    }
}

TEST(StatusPanelCloseUp, ShowsTheSceneAheadOfTheCharacterWithinTheClamps) {
    struct Case {
        int facing, charX, charY, sx, sy;
    };
    // Before clamping, up gives (x - 25, y - 100), right (x + 50, y - 50), down (x - 25, y + 85)
    // and left (x - 100, y - 50). The limits are 0 and, for this 640 by 480 scene, 545 and 430.
    // Facing right at x 600 gives 650, cut to 545.
    const Case cases[] = {
        {1, 0, 0, 0, 0},  // top-left corner facing up: the picture's top-left corner
        {1, 300, 250, 275, 150}, {2, 100, 200, 150, 150},
        {2, 600, 200, 545, 150},                          // right edge
        {3, 100, 100, 75, 185},  {3, 100, 400, 75, 430},  // at most H - 50
        {4, 50, 30, 0, 0},       {4, 300, 100, 200, 50},
        {0, 100, 100, 75, 185},  // before the first arrow key: as if facing down
        {7, 100, 100, 75, 185},
    };
    for (const Case& c : cases) {
        Panel p;
        p.f.state.facing = c.facing;
        p.f.state.charX = c.charX;
        p.f.state.charY = c.charY;
        p.f.state.speakerTag = mb("猫");
        p.f.view->StatusPanelDraw(p.f.state.speakerTag);
        const std::string where =
            std::to_string(c.facing) + " at " + std::to_string(c.charX) + "," + std::to_string(c.charY);
        // With sy at 430 the picture supplies just 50 of the 150 rows; the row after them must
        // then be background.
        const int rows = std::min(150, p.H - c.sy);
        const Bitmap& scene = p.f.state.sceneBitmap;
        const int last = rows - 1;
        for (QPoint q : {QPoint(0, 0), QPoint(94, 0), QPoint(0, last), QPoint(94, last), QPoint(47, 20)})
            EXPECT_EQ(p.at(q.x(), p.H + 10 + q.y()), scene.pixel(c.sx + q.x(), c.sy + q.y())) << where;
        if (rows < 150) {
            EXPECT_EQ(p.at(0, p.H + 10 + rows), systemWindowColour()) << where;
        }
    }
}

TEST(StatusPanelCloseUp, RowsBelowALowPictureShowTheWindowBackground) {
    Panel p(300, 200);
    p.f.state.facing = 3;
    p.f.state.charX = 100;
    p.f.state.charY = 100;  // sy 185, clamped to 150: 50 rows of picture
    p.f.view->StatusPanelDraw("x");
    const int top = p.H + 10;
    EXPECT_EQ(p.at(0, top), p.f.state.sceneBitmap.pixel(75, 150));
    EXPECT_EQ(p.at(94, top + 49), p.f.state.sceneBitmap.pixel(75 + 94, 199));
    EXPECT_EQ(p.count(systemWindowColour(), QRect(0, top + 50, 95, 100)), 95 * 100);
    EXPECT_EQ(p.at(0, top + 150), kMarker);
}

// The upper limit wins over zero: sx 50 becomes -35, so scene column 0 lands on panel column 35
// and column 59 on the last one, 94.
TEST(StatusPanelCloseUp, ColumnsLeftOfANarrowPictureShowTheWindowBackground) {
    Panel p(60, 300);  // sx clamps to 60 - 95 = -35
    p.f.state.facing = 2;
    p.f.state.charX = 0;
    p.f.state.charY = 100;
    p.f.view->StatusPanelDraw("x");
    const int top = p.H + 10;
    EXPECT_EQ(p.count(systemWindowColour(), QRect(0, top, 35, 150)), 35 * 150);
    EXPECT_EQ(p.at(35, top), p.f.state.sceneBitmap.pixel(0, 50));
    EXPECT_EQ(p.at(94, top + 149), p.f.state.sceneBitmap.pixel(59, 199));
}

TEST(StatusPanelCloseUp, APictureLowerThanFiftyRowsLeavesNoStaleRows) {
    Panel p(200, 30);  // sy clamps to 30 - 50 = -20
    p.f.state.facing = 1;
    p.f.view->StatusPanelDraw("x");
    const int top = p.H + 10;
    // Scene rows 0 to 29 land on panel rows 20 to 49, which leaves gaps above and below. Both must
    // be filled, so no marker pixel may survive.
    EXPECT_EQ(p.count(kMarker, QRect(0, top, 95, 150)), 0);
    EXPECT_EQ(p.at(0, top + 20), p.f.state.sceneBitmap.pixel(0, 0));
    EXPECT_EQ(p.at(0, top + 19), systemWindowColour());
    EXPECT_EQ(p.at(0, top + 50), systemWindowColour());
}

}  // namespace
}  // namespace pamuri::testing
