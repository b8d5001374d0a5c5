// The first paint without a first map: the start screen, through the play runner.
#include "../support/play.h"

#include <gtest/gtest.h>

namespace pamuri::testing {
namespace {

TEST(StartScreen, IsDrawnWhenTheFirstMapIsMissing) {
    PlayDir dir;
    const PlayResult r = dir.play("state s.json\nscreenshot s.png\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject s = dir.state("s.json");
    EXPECT_EQ(s["charX"].toInt(), 126);
    EXPECT_EQ(s["charY"].toInt(), 100);
    EXPECT_EQ(s["firstDrawDone"].toInt(), 1);
    EXPECT_EQ(s["title"].toString(), QStringLiteral("Ｌｅｔ’ｓ　ｇｏ　ｆｏｒ - Pamuri ♪"));
    const QImage shot = dir.screenshot("s.png");
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixel(20, 280), qRgb(255, 128, 128));   // pink square
    EXPECT_EQ(shot.pixel(259, 180), qRgb(0, 255, 255));    // cyan arc, right side
    EXPECT_EQ(shot.pixel(150, 219), qRgb(255, 255, 128));  // light-yellow ellipse, bottom
    EXPECT_EQ(shot.pixel(150, 305), qRgb(192, 0, 192));    // border band below the scene
    EXPECT_EQ(shot.pixel(305, 150), qRgb(192, 0, 192));    // and right of it
}

}  // namespace
}  // namespace pamuri::testing
