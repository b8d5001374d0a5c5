// Edit mode explains through the play runner: a refused step names the colour it met and why, an
// up or down step on two colours names both points, an answer colour whose section the script
// lacks says so, and a dead end names the maps searched; outside edit mode nothing is added.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QStringEncoder>

namespace pamuri::testing {
namespace {

constexpr std::uint32_t kOlive = 0x808000, kRed = 0xFF0000, kGreen = 0x00FF00, kBlack = 0x000000;

// A 300 x 300 map with a talk line; she starts at (126, 180) with her feet on row 251. Right of x 190 the olive is
// one step off; left of x 110 green ground opens at level 1; above row 245 red starts at x 150, so
// an up step probes olive at x 126 and red at x 174; from row 260 down everything is red.
QByteArray stepsMap() {
    std::vector<std::uint32_t> px(300 * 300, kOlive);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            std::uint32_t& p = px[std::size_t(y) * 300 + x];
            if (y >= 260) p = kRed;
            else if (y < 245 && x >= 150) p = kRed;
            else if (x >= 190) p = 0x818000;
            else if (x <= 110) p = kGreen;
        }
    return bmpFile(300, 300, 24, {}, px);
}

QByteArray plain(std::uint32_t colour) { return bmpFile(300, 300, 24, {}, std::vector<std::uint32_t>(300 * 300, colour)); }

QByteArray cp932(const char* utf8) { return QStringEncoder("CP932")(QString::fromUtf8(utf8)); }

struct Explained {
    const char* name;
    // After start and edit mode on. A first bump into a wall ends the talk on show, which empties
    // the box: walls are bumped twice so that the probe report stays.
    const char* keys;
    const char* message;    // messageText afterwards, as the game has always shown it
    const char* explained;  // the explanation shown after it
};

class EditModeExplains : public ::testing::TestWithParam<Explained> {};

TEST_P(EditModeExplains, AfterTheGamesOwnText) {
    const Explained& c = GetParam();
    PlayDir dir;
    dir.write("w/m1-1.bmp", stepsMap());
    dir.write("w/m1-1.txt", cp932("君：ようこそ。\r\n"));
    dir.write("d/m1-1.bmp", plain(kOlive));
    dir.write("d/m2-1.bmp", plain(kBlack));
    const QString start = QString::fromUtf8(c.name).startsWith(u"dead") ? QStringLiteral("d/m1-1")
                                                                        : QStringLiteral("w/m1-1");
    const PlayResult r = dir.play(QStringLiteral("start %1\nkey Ctrl+D\n%2state edit.json\nscreenshot edit.png\n"
                                                 "key Ctrl+D\nstart %1\n%2state play.json\n")
                                      .arg(start, QString::fromUtf8(c.keys)));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject edit = dir.state("edit.json"), play = dir.state("play.json");
    EXPECT_EQ(edit["messageText"].toString().toStdString(), c.message);
    EXPECT_EQ(edit["explanation"].toString().toStdString(), c.explained);
    EXPECT_EQ(play["explanation"].toString().toStdString(), "");
    // The explanation is drawn in the message box, in its blue, below the game's own text.
    const QImage shot = dir.screenshot("edit.png");
    int blue = 0;
    for (int y = 310; y < shot.height(); ++y)
        for (int x = 100; x < shot.width(); ++x) blue += shot.pixel(x, y) == qRgb(0, 0, 160);
    EXPECT_GT(blue, 20);
}

const Explained kExplained[] = {
    {"wall", "key Right\nkey Right\n", "次座標=（192，251）\n色=（Ｒ：129　Ｇ：128　Ｂ：0）：32897",
     "(192,251) 129,128,0 は地形の色ではありません。近いのは オリーブ 128,128,0（色ずれ？ "
     "色は完全に同じでないと壁です）"},
    {"gate", "key Left\nkey Left\n", "次座標=（108，251）\n色=（Ｒ：0　Ｇ：255　Ｂ：0）：65280",
     "(108,251) 緑 0,255,0 はレベル1から通れます（この地図はいまレベル0）。"},
    {"twocolours", "key Up\n", "ようこそ。\r\n",
     "上下の一歩は2点で調べます: (126,239) オリーブ 128,128,0 と (174,239) 赤 255,0,0。"
     "色がちがうので止まり、何も話しません。"},
    {"silentarea", "key Down\n", "",
     "(126,263) 赤 255,0,0 の答えの場所ですが、台詞ファイルに「赤：」の部分がないので何も話しません。"},
    {"deadend", "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n", "行き止まりです。→",
     "探した地図: m2-1\nm2-1 の入口: (24,251) 黒 0,0,0 はレベル3から通れます（この地図はいまレベル0）。"},
};

INSTANTIATE_TEST_SUITE_P(Verdicts, EditModeExplains, ::testing::ValuesIn(kExplained),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pamuri::testing
