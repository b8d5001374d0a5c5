// "ちいさい こ むけ" through the play runner: closed ground hatched and opened ground sparkling on
// the window only, never in the scene buffer or a saved picture; the ending on the world's last
// question and not before; the soft sounds only while the option is on.
#include "../support/play.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QStringEncoder>
#include <vector>

namespace pamuri::testing {
namespace {

constexpr std::uint32_t kOlive = 0x808000, kGreen = 0x00FF00, kRed = 0xFF0000, kYellow = 0xFFFF00;
constexpr int kSize = 300;

// An olive map with a red band on the right, a yellow one on the left and a green lawn (closed
// until level 1) along the top.
std::vector<std::uint32_t> farm() {
    std::vector<std::uint32_t> px(kSize * kSize, kOlive);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            std::uint32_t& p = px[static_cast<std::size_t>(y * kSize + x)];
            if (x >= 250) p = kRed;
            if (x < 40) p = kYellow;
            if (y < 40 && x >= 40 && x < 250) p = kGreen;
        }
    return px;
}

QByteArray cp932(const char* utf8) { return QStringEncoder("CP932")(QString::fromUtf8(utf8)); }

// Two questions: the red house's and the yellow sign's.
void writeFarm(const PlayDir& dir) {
    dir.write("tekku/tekku1-1.bmp", bmpFile(kSize, kSize, 24, {}, farm()));
    dir.write("tekku/tekku1-1.txt", cp932("赤：あかい　おうち\r\n問：１たす１は？\r\n答：2\r\n赤：おしまい\r\n"
                                          "黄：きいろい　かんばん\r\n問：２たす１は？\r\n答：3\r\n黄：おしまい\r\n"));
}

// To the red house and its question, answered right.
const char* kRedAnswered = "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
                           "key Return\nkey 2\n";
// Then to the yellow sign and its question, answered right.
const char* kYellowAnswered = "key Left\nkey Left\nkey Left\nkey Left\nkey Left\nkey Left\nkey Left\nkey Left\n"
                              "key Left\nkey Left\nkey Left\nkey Left\nkey Left\nkey Return\nkey 3\n";

std::vector<int> sounds(const QJsonObject& state) {
    std::vector<int> out;
    for (const QJsonValue v : state["sounds"].toArray()) out.push_back(v.toInt());
    return out;
}

TEST(ForSmallChildren, TheEndingComesWithTheWorldsLastQuestionAndNotBefore) {
    for (const bool kind : {false, true}) {
        SCOPED_TRACE(kind);
        PlayDir dir;
        writeFarm(dir);
        const QString option = kind ? QStringLiteral("option kind on\n") : QString();
        const PlayResult r = dir.play(option + kRedAnswered + "state first.json\n" + kYellowAnswered +
                                      "state last.json\nkey Down\nstate after.json\n");
        ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
        const QJsonObject first = dir.state("first.json"), last = dir.state("last.json");
        ASSERT_EQ(first["answerMark"].toInt(), 1);
        ASSERT_EQ(last["answerMark"].toInt(), 1);
        ASSERT_EQ(last["level"].toInt(), 2);
        const std::vector<int> heard = sounds(last);
        ASSERT_EQ(heard.size(), kind ? 4u : 2u);
        if (kind) {
            EXPECT_EQ(first["messageText"].toString(), QStringLiteral("2、せいかい！"));
            EXPECT_EQ(heard[1], 153);  // the lawn opened
            EXPECT_EQ(last["messageText"].toString(), QStringLiteral("ぜんぶ できたね！"));
            EXPECT_EQ(heard[3], 154);  // the jingle, once
            EXPECT_EQ(sounds(dir.state("after.json")).size(), 4u);
        } else {
            EXPECT_EQ(last["messageText"].toString(), QStringLiteral("3、ＯＫ"));
        }
    }
}

// Where two pictures of the client area differ.
std::vector<QPoint> differences(const QImage& a, const QImage& b, const QRect& within) {
    std::vector<QPoint> out;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) out.emplace_back(x, y);
    return out;
}

TEST(ForSmallChildren, HatchAndSparkleAreOnTheWindowOnlyAndNeverInTheSceneOrASavedPicture) {
    PlayDir dir;
    writeFarm(dir);
    const QString saved = dir.path("saved.bmp");
    ASSERT_EQ(dir.play("screenshot plain.png\n").exitCode, 0);
    const PlayResult r = dir.play(QStringLiteral("option kind on\nscreenshot closed.png\n") + kRedAnswered +
                                  "screenshot sparkle.png\ntick 21 8\nscreenshot opened.png\n"
                                  "state s.json\nmenu ID_EDITMODE_TOGGLE\ndialog " + saved + "\nkey Ctrl+S\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QImage plain = dir.screenshot("plain.png"), closed = dir.screenshot("closed.png");
    const QRect picture(0, 0, kSize, kSize), lawn(40, 0, 210, 40);

    // Closed: only lawn pixels differ, a soft pattern over part of it.
    const std::vector<QPoint> hatched = differences(plain, closed, picture);
    ASSERT_FALSE(hatched.empty());
    for (const QPoint p : hatched) ASSERT_TRUE(lawn.contains(p)) << p.x() << "," << p.y();
    EXPECT_LT(hatched.size(), static_cast<std::size_t>(lawn.width() * lawn.height()) / 2);

    // The sparkle is on the lawn alone, and once it is over the open lawn looks as it always did.
    for (const QPoint p : differences(plain, dir.screenshot("sparkle.png"), QRect(0, 0, kSize, 40)))
        ASSERT_TRUE(lawn.contains(p)) << p.x() << "," << p.y();
    EXPECT_TRUE(differences(plain, dir.screenshot("opened.png"), lawn).empty());
    EXPECT_EQ(dir.state("s.json")["timers"][QStringLiteral("21")], QJsonValue());

    // The scene buffer, which a save writes, is the picture itself.
    QImage written(saved);
    ASSERT_FALSE(written.isNull());
    written = written.convertToFormat(QImage::Format_RGB32);
    const std::vector<std::uint32_t> want = farm();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            ASSERT_EQ(written.pixel(x, y) & 0xFFFFFF, want[static_cast<std::size_t>(y * kSize + x)]) << x << "," << y;
}

// The play runner starts with the option off; the view menu's item turns it on and off, and the
// window changes with it (the start screen's closed ground is hatched).
TEST(ForSmallChildren, StartsOffInAPlayAndTheMenuItemTogglesIt) {
    PlayDir dir;
    const PlayResult r = dir.play("state off.json\nscreenshot plain.png\nmenu ID_VIEW_FOR_CHILDREN\nstate on.json\n"
                                  "screenshot kind.png\nmenu ID_VIEW_FOR_CHILDREN\nstate again.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const auto checked = [&](const char* file) {
        return dir.state(file)["checked"][QStringLiteral("ID_VIEW_FOR_CHILDREN")].toBool();
    };
    EXPECT_FALSE(checked("off.json"));
    EXPECT_TRUE(checked("on.json"));
    EXPECT_FALSE(checked("again.json"));
    // No first map: the start screen.
    EXPECT_NE(dir.screenshot("plain.png"), dir.screenshot("kind.png"));
}

}  // namespace
}  // namespace pamuri::testing
