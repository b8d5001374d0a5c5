// The view menu through the play runner: the zoomed window, clicks mapped back to the game's
// coordinates, full screen centred, and the keys that leave it.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QJsonObject>

namespace pamuri::testing {
namespace {

// A picture whose every pixel tells where it is, so that a probe shows which point it read.
QByteArray coordinatePicture() {
    std::vector<std::uint32_t> pixels(300 * 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) pixels[static_cast<std::size_t>(y * 300 + x)] = (x << 16) | (y << 8) | 7;
    return bmpFile(300, 300, 24, {}, pixels);
}

// Where the shot is not the surface scaled by the factor, placed at the offset; "" when it is.
std::string differenceFromScaled(const QImage& shot, const QImage& surface, int factor, QPoint offset) {
    for (int y = 0; y < surface.height() * factor; ++y)
        for (int x = 0; x < surface.width() * factor; ++x)
            if (shot.pixel(offset.x() + x, offset.y() + y) != surface.pixel(x / factor, y / factor))
                return "differs at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

class ZoomFactor : public ::testing::TestWithParam<int> {};

TEST_P(ZoomFactor, TheWindowShowsTheSurfaceScaledPixelForPixelAndTheGameKeepsItsSize) {
    const int factor = GetParam();
    PlayDir dir;
    dir.write("tekku/tekku1-1.bmp", coordinatePicture());
    dir.useScreen(2600, 2000);  // room for the window at every factor
    ASSERT_EQ(dir.play(QStringLiteral("state one.json\nzoom %1\nstate s.json\nscreenshot s.png\n"
                                      "windowshot w.png\n")
                           .arg(factor))
                  .exitCode,
              0);
    const QImage surface = dir.screenshot("s.png"), shot = dir.screenshot("w.png");
    const QJsonObject one = dir.state("one.json"), s = dir.state("s.json");
    EXPECT_EQ(s["client"], one["client"]);
    EXPECT_EQ(s["charX"], one["charX"]);
    EXPECT_EQ(s["zoom"]["shown"].toInt(), factor);
    ASSERT_EQ(surface.size(), QSize(s["client"]["width"].toInt(), s["client"]["height"].toInt()));
    ASSERT_EQ(shot.size(), surface.size() * factor);
    EXPECT_EQ(differenceFromScaled(shot, surface, factor, QPoint(0, 0)), "");
    // The window grows around the zoomed client area; the menu bar keeps its height.
    const int window = one["window"]["height"].toInt(), client = one["client"]["height"].toInt();
    EXPECT_EQ(s["window"]["height"].toInt(), window + client * (factor - 1));
}

INSTANTIATE_TEST_SUITE_P(Factors, ZoomFactor, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Times" + std::to_string(info.param); });

TEST(Zoom, AClickAtFactorTwoProbesThePointItDoesAtFactorOne) {
    PlayDir dir;
    dir.useScreen(1920, 1200);
    dir.write("tekku/tekku1-1.bmp", coordinatePicture());
    ASSERT_EQ(dir.play("key Ctrl+D\nclick 123 45\nstate one.json\nzoom 2\nkey Return\n"
                       "click 247 91\nstate two.json\nclick 246 90\nstate again.json\n")
                  .exitCode,
              0);
    const QString one = dir.state("one.json")["messageText"].toString();
    EXPECT_TRUE(one.contains(QStringLiteral("（123，45）"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("Ｒ：123　Ｇ：45　Ｂ：7"))) << one.toStdString();
    EXPECT_EQ(dir.state("two.json")["messageText"].toString(), one);
    EXPECT_EQ(dir.state("again.json")["messageText"].toString(), one);
}

TEST(Zoom, AResizeGivesTheGameTheClientSizeAskedForAndTheWindowItsZoomedSize) {
    PlayDir dir;
    dir.useScreen(1920, 1200);
    ASSERT_EQ(dir.play("zoom 2\nresize 700 560\nstate s.json\n").exitCode, 0);
    const QJsonObject s = dir.state("s.json");
    EXPECT_EQ(s["client"]["width"].toInt(), 700);
    EXPECT_EQ(s["client"]["height"].toInt(), 560);
    EXPECT_EQ(s["zoom"]["widgetWidth"].toInt(), 1400);
    EXPECT_EQ(s["zoom"]["widgetHeight"].toInt(), 1120);
}

TEST(Zoom, AFactorOutsideOneToThreeEndsTheRun) {
    PlayDir dir;
    const PlayResult r = dir.play("zoom 4\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.stderrText.contains(QStringLiteral("line 1: the zoom factor is 1, 2 or 3")))
        << r.stderrText.toStdString();
}

// On a screen with room for twice the client area, full screen shows it twice as large in the
// middle of the window colour; the game's client area stays as it was.
TEST(FullScreen, ShowsTheLargestWholeFactorThatFitsCentredOnTheWindowColour) {
    PlayDir dir;
    dir.write("tekku/tekku1-1.bmp", coordinatePicture());
    dir.useScreen(2000, 1600);
    ASSERT_EQ(dir.play("state window.json\nkey F11\nstate s.json\nscreenshot s.png\nwindowshot w.png\n")
                  .exitCode,
              0);
    const QJsonObject before = dir.state("window.json"), s = dir.state("s.json");
    EXPECT_TRUE(s["zoom"]["fullScreen"].toBool());
    EXPECT_EQ(s["client"], before["client"]);
    const QImage surface = dir.screenshot("s.png"), shot = dir.screenshot("w.png");
    ASSERT_EQ(shot.size(), QSize(2000, 1600));  // no menu bar
    const QSize zoomed = surface.size() * 2;
    ASSERT_LE(zoomed.width(), 2000);
    ASSERT_GT(surface.width() * 3, 2000);
    const QPoint offset((2000 - zoomed.width()) / 2, (1600 - zoomed.height()) / 2);
    EXPECT_EQ(s["zoom"]["shown"].toInt(), 2);
    EXPECT_EQ(s["zoom"]["x"].toInt(), offset.x());
    EXPECT_EQ(s["zoom"]["y"].toInt(), offset.y());
    EXPECT_EQ(differenceFromScaled(shot, surface, 2, offset), "");
    const QRgb window = qRgb(255, 255, 255);
    for (QPoint p : {QPoint(0, 0), QPoint(offset.x() - 1, 800), QPoint(1000, offset.y() - 1),
                     QPoint(offset.x() + zoomed.width(), 800), QPoint(1000, offset.y() + zoomed.height()),
                     QPoint(1999, 1599)})
        EXPECT_EQ(shot.pixel(p), window) << p.x() << "," << p.y();
}

// F11 is consumed like the other accelerators; Esc leaves full screen and still reaches the key
// handler, which restarts the idle timer.
TEST(FullScreen, F11EntersAndLeavesItAndEscLeavesItAsAKeyOfTheGame) {
    PlayDir dir;
    ASSERT_EQ(dir.play("state before.json\nkey F11\nstate on.json\nkey F11\nstate off.json\nkey F11\nkey Escape\n"
                       "state esc.json\nwindowshot w.png\n")
                  .exitCode,
              0);
    const QJsonObject on = dir.state("on.json"), off = dir.state("off.json"), esc = dir.state("esc.json");
    EXPECT_TRUE(on["zoom"]["fullScreen"].toBool());
    EXPECT_TRUE(on["timers"][QStringLiteral("2")].isNull());
    EXPECT_FALSE(off["zoom"]["fullScreen"].toBool());
    EXPECT_TRUE(off["timers"][QStringLiteral("2")].isNull());
    EXPECT_EQ(off["window"], dir.state("before.json")["window"]);
    EXPECT_FALSE(esc["zoom"]["fullScreen"].toBool());
    EXPECT_EQ(esc["timers"][QStringLiteral("2")].toInt(), 20000);
    EXPECT_EQ(esc["window"], off["window"]);
    EXPECT_EQ(dir.screenshot("w.png").size(),
              QSize(esc["client"]["width"].toInt(), esc["client"]["height"].toInt()));
}

TEST(FullScreen, LeavingItGivesTheWindowTheFactorChosenMeanwhile) {
    PlayDir dir;
    dir.useScreen(2000, 1600);
    ASSERT_EQ(dir.play("state one.json\nkey Ctrl+2\nkey F11\nkey Ctrl+1\nstate full.json\nkey F11\n"
                       "state back.json\n")
                  .exitCode,
              0);
    const QJsonObject one = dir.state("one.json"), full = dir.state("full.json"), back = dir.state("back.json");
    EXPECT_EQ(full["zoom"]["chosen"].toInt(), 1);
    EXPECT_EQ(full["zoom"]["shown"].toInt(), 2);  // the largest whole factor the screen holds
    EXPECT_EQ(back["zoom"]["shown"].toInt(), 1);
    EXPECT_EQ(back["client"], one["client"]);
    EXPECT_EQ(back["zoom"]["widgetWidth"].toInt(), one["client"]["width"].toInt());
}

}  // namespace
}  // namespace pamuri::testing
