// Pictures larger than the screen and screens smaller than the game: the window stays within the
// screen, shows the part of the picture around her with the status panel and the message box
// below it, and the game keeps its own client area, picture and coordinates.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>

namespace pamuri::testing {
namespace {

// A 1-bit picture of path colour with wall-coloured lines every 100 pixels, built row by row so
// that very large pictures cost no more than their file.
QByteArray gridPicture(int width, int height) {
    QByteArray rows;
    const int rowBytes = ((width + 31) / 32) * 4;
    for (int i = 0; i < height; ++i) {
        const int y = height - 1 - i;
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x)
            if (x % 100 == 0 || y % 100 == 0) row[x / 8] = char(row[x / 8] | 1 << (7 - x % 8));
        rows += row;
    }
    // bmpFile's header for a picture of these rows: its pixel loop is not needed here.
    QByteArray file = bmpFile(1, 1, 1, {0x808000, 0x804000}, {0});
    const QByteArray header = file.left(file.size() - 4);
    QByteArray out = header + rows;
    const auto put32 = [&out](int at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) out[at + k] = char((v >> (8 * k)) & 0xFF);
    };
    put32(2, static_cast<std::uint32_t>(out.size()));
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    put32(34, static_cast<std::uint32_t>(rows.size()));
    return out;
}

QSize sizeOf(const QJsonValue& v) { return QSize(v["width"].toInt(), v["height"].toInt()); }

// What the window shows against the game's surface: the picture's part at the top left, and the
// band below the picture (status panel and message box, from the band's left) under it, down to
// the window's row pageRows (its bottom when not given). "" when every pixel is the surface's.
std::string windowAgainstSurface(const QImage& shot, const QImage& surface, const QRect& part, int bandTop,
                                 int pageRows = -1) {
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (shot.pixel(x, y) != surface.pixel(part.x() + x, part.y() + y))
                return "the picture differs at " + std::to_string(x) + "," + std::to_string(y);
    // The band's left part, up to the message box's right end kept at the window's edge.
    const int bandRows = std::min(surface.height() - bandTop, (pageRows < 0 ? shot.height() : pageRows) - part.height());
    for (int y = 0; y < bandRows; ++y)
        for (int x = 0; x < shot.width() - 15; ++x)
            if (shot.pixel(x, part.height() + y) != surface.pixel(x, bandTop + y))
                return "the band differs at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

// Her 48 by 100 box inside the shown part, at least `margin` pixels from each of its edges.
bool inView(const QJsonObject& s, int margin) {
    const QJsonValue v = s["viewport"];
    const QRect part(v["x"].toInt(), v["y"].toInt(), v["width"].toInt(), v["height"].toInt());
    return part.adjusted(margin, margin, -margin, -margin).contains(QRect(s["charX"].toInt(), s["charY"].toInt(), 48, 100));
}

TEST(BigMap, TheWindowStaysOnTheScreenAndFollowsHerWithThePanelAndTheBoxInView) {
    PlayDir dir;
    dir.write("tekku/tekku1-1.bmp", gridPicture(2400, 1800));
    dir.write("tekku/tekku1-1.txt", QByteArray("\x8c\x4e\x81\x46\x82\xa0\x82\xea\x82\xa9\x82\xa6\x81\x42\r\n"));
    dir.useScreen(1024, 768);
    QString walk = QStringLiteral("state start.json\nscreenshot s0.png\nwindowshot w0.png\nkey Return\n");
    for (int i = 0; i < 50; ++i) walk += QStringLiteral("key Right\n");
    for (int i = 0; i < 60; ++i) walk += QStringLiteral("key Up\n");
    walk += QStringLiteral("state walked.json\nscreenshot s1.png\nwindowshot w1.png\n");
    const PlayResult r = dir.play(walk);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject start = dir.state("start.json"), walked = dir.state("walked.json");
    // The window is the screen's at most; the game's client area is the one the picture asks for.
    EXPECT_LE(sizeOf(start["window"]).width(), 1024);
    EXPECT_LE(sizeOf(start["window"]).height(), 768);
    EXPECT_EQ(sizeOf(start["client"]), QSize(2400 + 40, 1800 + 210) - (sizeOf(start["window"]) -
                                                                   QSize(start["zoom"]["widgetWidth"].toInt(),
                                                                         start["zoom"]["widgetHeight"].toInt())));
    EXPECT_EQ(walked["client"], start["client"]);
    ASSERT_TRUE(start["viewport"].isObject());
    EXPECT_GT(walked["charX"].toInt(), start["charX"].toInt() + 400);  // she walked past the first part
    EXPECT_LT(walked["charY"].toInt(), start["charY"].toInt() - 600);
    // Near the picture's bottom edge at the start, she is in view; after the walk, three steps in.
    EXPECT_TRUE(inView(start, 0));
    EXPECT_TRUE(inView(walked, 3 * 12));
    EXPECT_NE(walked["viewport"]["x"], start["viewport"]["x"]);
    EXPECT_NE(walked["viewport"]["y"], start["viewport"]["y"]);
    for (const auto& [shot, surface, s] : {std::tuple{"w0.png", "s0.png", &start}, {"w1.png", "s1.png", &walked}}) {
        const QJsonValue v = (*s)["viewport"];
        const QImage window = dir.screenshot(shot);
        EXPECT_EQ(window.size(), QSize((*s)["zoom"]["widgetWidth"].toInt(), (*s)["zoom"]["widgetHeight"].toInt()));
        EXPECT_EQ(windowAgainstSurface(window, dir.screenshot(surface),
                                       QRect(v["x"].toInt(), v["y"].toInt(), v["width"].toInt(), v["height"].toInt()),
                                       1800 + 10),
                  "")
            << shot;
    }
}

// In edit mode a click probes the picture's pixel under the mouse, wherever the viewport stands.
TEST(BigMap, AClickThroughTheViewportProbesThePixelUnderIt) {
    PlayDir dir;
    std::vector<std::uint32_t> pixels(1200 * 900);
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 1200; ++x)
            pixels[static_cast<std::size_t>(y * 1200 + x)] = std::uint32_t(x % 256) << 16 | std::uint32_t(y % 256) << 8 | 7;
    dir.write("tekku/tekku1-1.bmp", bmpFile(1200, 900, 24, {}, pixels));
    dir.useScreen(800, 600);
    ASSERT_EQ(dir.play("state s.json\nkey Ctrl+D\nclick 30 40\nstate probe.json\n").exitCode, 0);
    const QJsonValue v = dir.state("s.json")["viewport"];
    ASSERT_TRUE(v.isObject());
    ASSERT_GT(v["x"].toInt() + v["y"].toInt(), 0);  // the part is not the picture's corner
    const int x = v["x"].toInt() + 30, y = v["y"].toInt() + 40;
    const QString probe = dir.state("probe.json")["messageText"].toString();
    EXPECT_TRUE(probe.contains(QStringLiteral("（%1，%2）").arg(x).arg(y))) << probe.toStdString();
    EXPECT_TRUE(probe.contains(QStringLiteral("Ｒ：%1　Ｇ：%2　Ｂ：7").arg(x % 256).arg(y % 256))) << probe.toStdString();
}

// The menu's factors: one the screen cannot hold is refused, by the play runner with its line.
TEST(BigMap, AFactorTheScreenCannotHoldIsRefused) {
    PlayDir dir;
    dir.useScreen(1024, 768);
    const PlayResult r = dir.play("state s.json\nzoom 1\nzoom 2\n");
    EXPECT_EQ(dir.state("s.json")["zoom"].toObject()["fits"].toArray(), (QJsonArray{true, false, false}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.stderrText.contains(QStringLiteral("line 3: zoom 2 does not fit the screen"))) << r.stderrText.toStdString();
    PlayDir roomy;
    roomy.useScreen(2000, 1600);
    EXPECT_EQ(roomy.play("zoom 2\nstate s.json\n").exitCode, 0);
    EXPECT_EQ(roomy.state("s.json")["zoom"].toObject()["shown"].toInt(), 2);
    EXPECT_EQ(roomy.state("s.json")["zoom"].toObject()["fits"].toArray(), (QJsonArray{true, true, false}));
}

// A window the user shrinks below the client area the picture asked for keeps that client area
// and shows it through the viewport, her followed and the band whole below; larger again, it
// gives the game its room, and shrunk again the viewport is back.
TEST(HandShrunkWindow, KeepsTheGamesClientAreaAndShowsTheViewportUntilEnlarged) {
    PlayDir dir;
    dir.write("tekku/tekku1-1.bmp", gridPicture(640, 480));
    dir.write("tekku/tekku1-1.txt", QByteArray("\x8c\x4e\x81\x46\x82\xa0\x82\xea\x82\xa9\x82\xa6\x81\x42\r\n"));
    dir.useScreen(1920, 1200);
    const PlayResult r = dir.play(
        "state whole.json\nwindowsize 500 420\nkey Return\nkey Left\nkey Left\nstate small.json\n"
        "windowshot w.png\nscreenshot s.png\nwindowsize 900 800\nstate larger.json\nwindowsize 500 420\n"
        "state again.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject whole = dir.state("whole.json"), small = dir.state("small.json");
    const QSize asked = sizeOf(whole["client"]);
    ASSERT_TRUE(whole["viewport"].isNull());
    const struct {
        const char* state;
        QSize client, widget;
        bool viewport;
    } steps[] = {{"small.json", asked, QSize(500, 420), true},
                 {"larger.json", QSize(900, 800), QSize(900, 800), false},
                 {"again.json", asked, QSize(500, 420), true}};
    for (const auto& step : steps) {
        const QJsonObject s = dir.state(step.state);
        EXPECT_EQ(sizeOf(s["client"]), step.client) << step.state;
        EXPECT_EQ(QSize(s["zoom"]["widgetWidth"].toInt(), s["zoom"]["widgetHeight"].toInt()), step.widget) << step.state;
        EXPECT_EQ(s["viewport"].isObject(), step.viewport) << step.state;
        EXPECT_EQ(s["charX"], small["charX"]) << step.state;  // the game's coordinates stay
    }
    EXPECT_TRUE(inView(small, 0));
    const QJsonValue v = small["viewport"];
    const QRect part(v["x"].toInt(), v["y"].toInt(), v["width"].toInt(), v["height"].toInt());
    EXPECT_EQ(v["pageOverflow"].toInt(), 0);
    const QImage window = dir.screenshot("w.png");
    EXPECT_EQ(window.size(), QSize(500, 420));
    EXPECT_EQ(windowAgainstSurface(window, dir.screenshot("s.png"), part, 490, part.height() + asked.height() - 490), "");
}

// Bad surroundings the game must still play in: a screen smaller than 640 x 480, and a picture
// of 16000 x 4000 on a common one. She walks, the message box shows its text, and the window
// never outgrows the screen.
struct Surroundings {
    const char* name;
    QSize screen, picture;
    bool pageScrolls;  // lower than the picture's least part and the band
};

class SmallScreenOrHugePicture : public ::testing::TestWithParam<Surroundings> {};

TEST_P(SmallScreenOrHugePicture, TheGameStartsAndPlays) {
    const Surroundings c = GetParam();
    PlayDir dir;
    dir.write("tekku/tekku1-1.bmp", gridPicture(c.picture.width(), c.picture.height()));
    dir.write("tekku/tekku1-1.txt", QByteArray("\x8c\x4e\x81\x46\x82\xa0\x82\xea\x82\xa9\x82\xa6\x81\x42\r\n"));
    dir.useScreen(c.screen.width(), c.screen.height());
    const PlayResult r = dir.play("state first.json\nkey Return\nkey Left\nkey Left\nstate s.json\nwindowshot w.png\n"
                                  "screenshot surface.png\nkey F11\nstate full.json\nwindowshot f.png\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    for (const char* name : {"s.json", "full.json"}) {
        const QJsonObject s = dir.state(name);
        EXPECT_EQ(s["sceneWidth"].toInt(), c.picture.width());
        EXPECT_LE(s["window"]["width"].toInt(), c.screen.width()) << name;
        EXPECT_LE(s["window"]["height"].toInt(), c.screen.height()) << name;
        EXPECT_TRUE(inView(s, 0)) << name;
    }
    EXPECT_EQ(dir.state("first.json")["messageText"].toString().trimmed(), QStringLiteral("あれかえ。"));
    const QJsonObject s = dir.state("s.json");
    EXPECT_EQ(s["charX"].toInt(), 18 * ((c.picture.width() / 2 - 24) / 18) - 36);
    // The band below the picture is on the window: the status panel's left column is not the
    // picture's colour.
    const QImage w = dir.screenshot("w.png");
    EXPECT_NE(w.pixel(2, w.height() - 5), qRgb(128, 128, 0));
    // Where the window holds the band whole below the picture's part, all of the status panel
    // and the message box is on it; lower windows scroll the page.
    const QJsonValue v = s["viewport"];
    const QRect part(v["x"].toInt(), v["y"].toInt(), v["width"].toInt(), v["height"].toInt());
    const int bandTop = c.picture.height() + 10, band = s["client"]["height"].toInt() - bandTop;
    EXPECT_EQ(v["pageOverflow"].toInt() > 0, c.pageScrolls);
    // (The huge picture's surface is too large to read back whole here.)
    if (!c.pageScrolls && c.picture.width() * c.picture.height() <= 4000 * 4000) {
        EXPECT_EQ(windowAgainstSurface(w, dir.screenshot("surface.png"), part, bandTop, part.height() + band), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallScreenOrHugePicture,
    ::testing::Values(Surroundings{"ScreenOf320x240", QSize(320, 240), QSize(640, 480), true},
                      Surroundings{"ScreenOf600x400", QSize(600, 400), QSize(640, 480), false},
                      Surroundings{"Picture16000x4000", QSize(1280, 800), QSize(16000, 4000), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pamuri::testing
