// Authoring in the running game through the play runner: F5 and the file watcher reload the map in
// edit mode and only there, and Ctrl+T's terrain overlay leaves the picture as it was when off.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QStringEncoder>

namespace pamuri::testing {
namespace {

constexpr std::uint32_t kOlive = 0x808000, kGrey = 0x606060, kRed = 0xFF0000;

QByteArray field(int w, int h, std::uint32_t ground, std::uint32_t band) {
    std::vector<std::uint32_t> pixels(std::size_t(w) * h, ground);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < w; ++x) pixels[std::size_t(y) * w + x] = band;
    return bmpFile(w, h, 24, {}, pixels);
}

QByteArray cp932(const char* utf8) { return QStringEncoder("CP932")(QString::fromUtf8(utf8)); }

// A map open in edit mode, she one step right of the start spot.
struct Authoring {
    PlayDir dir;
    Authoring() {
        dir.write("maps/m1-1.bmp", field(320, 300, kOlive, kGrey));
        dir.write("maps/m1-1.txt", cp932("君：ようこそ。\r\n赤：古い行\r\n"));
        dir.write("next.bmp", field(360, 300, kOlive, kRed));
        dir.write("next.txt", cp932("君：ようこそ。\r\n赤：新しい行\r\n"));
        dir.write("third.txt", cp932("君：三つ目。\r\n"));
    }
    QString opening() const {
        return QStringLiteral("dialog %1\nkey Ctrl+O\nmenu ID_LEVEL_2\nkey Ctrl+D\nkey Right\n")
            .arg(dir.path("maps/m1-1.bmp"));
    }
};

TEST(Authoring, TheWatcherReloadsAfterThePictureIsRewrittenAndTheScriptReplaced) {
    Authoring a;
    const PlayResult r = a.dir.play(
        a.opening() + QStringLiteral("copy next.bmp maps/m1-1.bmp\nawaitreload\nstate picture.json\n"
                                     "move next.txt maps/m1-1.txt\nawaitreload\nstate script.json\n"
                                     "copy third.txt maps/m1-1.txt\nawaitreload\nstate again.json\n"));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject picture = a.dir.state("picture.json");
    EXPECT_EQ(picture["sceneWidth"].toInt(), 360);
    EXPECT_EQ(picture["charX"].toInt(), 126 + 18);  // 18 * ((320 / 2 - 24) / 18) and one step
    EXPECT_EQ(picture["level"].toInt(), 2);
    EXPECT_EQ(picture["messageText"].toString(), QStringLiteral("絵と台詞を読み直したよ。"));
    const QJsonObject script = a.dir.state("script.json");
    EXPECT_EQ(script["redText"].toArray()[1].toString(), QStringLiteral("新しい行\r\n"));
    EXPECT_EQ(script["charX"].toInt(), 144);
    EXPECT_EQ(script["window"].toObject()["width"].toInt(), 800);
    // The script put in place by a rename is still watched: written again, it is read again.
    const QJsonObject again = a.dir.state("again.json");
    EXPECT_EQ(again["redCount"].toInt(), 0);
    EXPECT_EQ(again["talkText"].toArray()[1].toString(), QStringLiteral("三つ目。\r\n"));
}

TEST(Authoring, TheWatcherLeavesTheFilesAloneOutsideEditMode) {
    Authoring a;
    const PlayResult r = a.dir.play(
        a.opening() + QStringLiteral("key Ctrl+D\ncopy next.bmp maps/m1-1.bmp\nawaitreload 600\n"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.stderrText.contains(QStringLiteral("no reload within 600 ms")))
        << r.stderrText.toStdString();
}

TEST(Authoring, F5ReloadsInEditModeAndIsAnOrdinaryKeyOutsideIt) {
    Authoring a;
    // Outside edit mode F5 reaches the key handler, which only restarts the idle timer.
    const PlayResult r = a.dir.play(
        QStringLiteral("dialog %1\nkey Ctrl+O\nkey Right\ntick 2\n").arg(a.dir.path("maps/m1-1.bmp")) +
        QStringLiteral("copy next.bmp maps/m1-1.bmp\nstate before.json\nkey F5\n"
                       "state plain.json\nkey Ctrl+D\nkey F5\nstate edit.json\n"));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    QJsonObject before = a.dir.state("before.json"), plain = a.dir.state("plain.json");
    EXPECT_EQ(plain["sceneWidth"].toInt(), 320);
    EXPECT_EQ(plain["timers"].toObject()["2"].toInt(), 20000);
    for (const char* unchanged : {"messageText", "charX", "spriteFrameX", "terrainCode", "redText"})
        EXPECT_EQ(plain[unchanged], before[unchanged]) << unchanged;
    const QJsonObject edit = a.dir.state("edit.json");
    EXPECT_EQ(edit["sceneWidth"].toInt(), 360);
    EXPECT_EQ(edit["charX"].toInt(), 144);
}

TEST(Authoring, CtrlTTintsThePictureInEditModeAndOffAgainLeavesItAsAPlainPaint) {
    Authoring a;
    const PlayResult r = a.dir.play(
        a.opening() +
        QStringLiteral("key Ctrl+T\nstate on.json\nscreenshot on.png\nkey Left\nkey Right\n"
                       "key Ctrl+T\nstate off.json\nscreenshot off.png\npaint\nscreenshot plain.png\n"
                       "key Ctrl+T\nkey Ctrl+D\nstate left.json\nscreenshot left.png\n"
                       "key Ctrl+T\nstate outside.json\nscreenshot outside.png\n"));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    EXPECT_TRUE(a.dir.state("on.json")["checked"].toObject()["ID_TERRAIN_OVERLAY"].toBool());
    EXPECT_FALSE(a.dir.state("off.json")["checked"].toObject()["ID_TERRAIN_OVERLAY"].toBool());
    const QImage on = a.dir.screenshot("on.png"), off = a.dir.screenshot("off.png"),
                 plain = a.dir.screenshot("plain.png");
    // Olive ground tinted, the grey band a plain wall.
    EXPECT_NE(on.pixel(5, 150), qRgb(128, 128, 0));
    EXPECT_EQ(on.pixel(5, 10), qRgb(0x60, 0x60, 0x60));
    EXPECT_EQ(off, plain);
    // Leaving edit mode takes the overlay with it; outside edit mode Ctrl+T is no command.
    EXPECT_FALSE(a.dir.state("left.json")["checked"].toObject()["ID_TERRAIN_OVERLAY"].toBool());
    EXPECT_EQ(a.dir.screenshot("left.png"), plain);
    EXPECT_FALSE(a.dir.state("outside.json")["checked"].toObject()["ID_TERRAIN_OVERLAY"].toBool());
    EXPECT_EQ(a.dir.screenshot("outside.png"), plain);
}

}  // namespace
}  // namespace pamuri::testing

namespace pamuri::testing {
namespace {

// A 320 x 300 olive map with a grey wall above row 150 and a patch one step off olive in it: the
// overlay marks the patch and outlines the olive she can walk to; off again all is as before.
TEST(Authoring, TheOverlayMarksNearMissesAndOutlinesTheGroundSheReachesAtTheMapsLevel) {
    PlayDir dir;
    std::vector<std::uint32_t> px(320 * 300, kOlive);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 320; ++x) px[std::size_t(y) * 320 + x] = (x >= 100 && x < 120 && y >= 60 && y < 70) ? 0x818000 : kGrey;
    dir.write("maps/m1-1.bmp", bmpFile(320, 300, 24, {}, px));
    const PlayResult r = dir.play(QStringLiteral("start maps/m1-1\nkey Ctrl+D\nkey Ctrl+T\nscreenshot on.png\n"
                                                 "key Ctrl+T\nscreenshot off.png\npaint\nscreenshot plain.png\n"));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QImage on = dir.screenshot("on.png"), plain = dir.screenshot("plain.png");
    EXPECT_EQ(dir.screenshot("off.png"), plain);
    // The near-miss patch's outline, dashed black and yellow, one pixel outside it.
    int yellow = 0;
    for (int x = 98; x <= 121; ++x) yellow += on.pixel(x, 59) == qRgb(255, 255, 0);
    EXPECT_GT(yellow, 5);
    EXPECT_EQ(plain.pixel(110, 59), qRgb(0x60, 0x60, 0x60));
    // Her feet go no higher than the wall lets them: the ground she reaches has its top edge
    // outlined in black and white across the map, a row near the wall's edge.
    int outline = 0;
    for (int y = 140; y < 170; ++y) {
        int row = 0;
        for (int x = 0; x < 300; ++x) row += on.pixel(x, y) == qRgb(0, 0, 0) || on.pixel(x, y) == qRgb(255, 255, 255);
        outline = std::max(outline, row);
    }
    EXPECT_GT(outline, 250);
}

}  // namespace
}  // namespace pamuri::testing
