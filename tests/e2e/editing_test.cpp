// A map author's round trip through the play runner: open a picture with its script, play it, paint
// and probe in edit mode, save the edited picture, and play the saved picture; and saves that fail.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QStringEncoder>
#include <ostream>

namespace pamuri::testing {
namespace {

// The garden: olive ground with a grey wall band. Colours are 0xRRGGBB as bmpFile takes them.
constexpr int kWidth = 320, kHeight = 300;
constexpr std::uint32_t kOlive = 0x808000, kGrey = 0x606060, kGreen = 0x00FF00;
// Start spot: 18 * ((320 / 2 - 24) / 18) = 126 and 12 * ((300 - 85) / 12 - 2) = 180; feet on row 251.
constexpr int kStartX = 126, kStartY = 180, kFeetY = kStartY + 71;
// Two steps right bring her to 162; the third probes 162 + 18 + 48 = 228, the band's first column.
constexpr int kBlockedX = 162, kWallLeft = 228, kWallRight = 240;
// Back one step to 144, facing left: the next left step probes 144 - 18 = 126.
constexpr int kGatedX = 126;

std::vector<std::uint32_t> gardenPixels() {
    std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight, kOlive);
    for (int y = 0; y < kHeight; ++y)
        for (int x = kWallLeft; x < kWallRight; ++x) pixels[std::size_t(y) * kWidth + x] = kGrey;
    return pixels;
}

QByteArray cp932(const char* utf8) {
    QStringEncoder encoder("CP932");
    QByteArray bytes = encoder(QString::fromUtf8(utf8));
    if (encoder.hasError()) throw std::runtime_error("not encodable in code page 932");
    return bytes;
}

// The picture at 24 bits with a script whose talk starts by itself.
void writeGarden(const PlayDir& dir) {
    dir.write("maps/garden.bmp", bmpFile(kWidth, kHeight, 24, {}, gardenPixels()));
    dir.write("maps/garden.txt", cp932("君：ようこそ、お庭へ。\r\n君：オリーブ色の道を歩いてね。\r\n"));
}

std::uint32_t le32(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}
std::uint32_t le16(const QByteArray& b, int at) {
    return static_cast<unsigned char>(b[at]) | std::uint32_t(static_cast<unsigned char>(b[at + 1])) << 8;
}

TEST(EditingRoundTrip, PaintedGroundIsProbedSavedAndWalkedOnInTheReopenedPicture) {
    PlayDir dir;
    writeGarden(dir);
    const QString garden = dir.path("maps/garden.bmp"), edited = dir.path("maps/garden-edited.bmp");
    const PlayResult r = dir.play(
        QStringLiteral("state start.json\n"
                       "dialog %1\nkey Ctrl+O\nstate opened.json\n"
                       "key Right\nkey Right\nstate walked.json\n"
                       "key Right\nstate bumped.json\n"
                       "key Ctrl+D\nkey E\nclick 228 251\nstate painted.json\n"
                       "click 229 251\nstate neighbour.json\n"
                       "key Left\nkey G\nkey Left\nstate gated.json\n"
                       "dialog %2\nkey Ctrl+S\nstate saved.json\n"
                       "dialog %2\nmenu ID_BMPFILE_OPEN\nmenu ID_EDITMODE_TOGGLE\nstate reopened.json\n"
                       "key Right\nkey Right\nkey Right\nstate crossed.json\n")
            .arg(garden, edited));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();

    // An empty start directory shows the start screen.
    const QJsonObject start = dir.state("start.json");
    EXPECT_EQ(start["sceneWidth"].toInt(), 300);
    EXPECT_EQ(start["charY"].toInt(), 100);

    // Opened: the map is the picture less ".bmp", the window fits it, she stands at the start
    // spot, and the talk started by itself before the command emptied the box.
    const QJsonObject opened = dir.state("opened.json");
    EXPECT_EQ(opened["mapBaseName"].toString(), dir.path("maps/garden"));
    EXPECT_EQ(opened["sceneWidth"].toInt(), kWidth);
    EXPECT_EQ(opened["sceneHeight"].toInt(), kHeight);
    EXPECT_EQ(opened["window"]["width"].toInt(), 800);
    EXPECT_EQ(opened["window"]["height"].toInt(), 600);
    EXPECT_EQ(opened["charX"].toInt(), kStartX);
    EXPECT_EQ(opened["charY"].toInt(), kStartY);
    EXPECT_EQ(opened["level"].toInt(), 0);
    EXPECT_EQ(opened["talkCount"].toInt(), 2);
    EXPECT_EQ(opened["talkText"][1].toString(), QStringLiteral("ようこそ、お庭へ。\r\n"));
    EXPECT_EQ(opened["talkCursor"].toInt(), 1);
    EXPECT_EQ(opened["timers"][QStringLiteral("1")].toInt(), 500);
    EXPECT_EQ(opened["terrainCode"].toString(), QString());
    EXPECT_EQ(opened["messageText"].toString(), QString());

    // Two steps over olive ground, then the grey wall refuses the third; outside edit mode the
    // wall says nothing.
    EXPECT_EQ(dir.state("walked.json")["charX"].toInt(), kBlockedX);
    const QJsonObject bumped = dir.state("bumped.json");
    EXPECT_EQ(bumped["charX"].toInt(), kBlockedX);
    EXPECT_EQ(bumped["charY"].toInt(), kStartY);
    EXPECT_EQ(bumped["facing"].toInt(), 2);
    EXPECT_EQ(bumped["messageText"].toString(), QString());

    // Edit mode: E paints olive on the wall point ahead, and the mouse probe reads it back, while
    // the wall's next column keeps its grey.
    const QJsonObject painted = dir.state("painted.json");
    EXPECT_EQ(painted["editMode"].toInt(), 1);
    EXPECT_TRUE(painted["checked"][QStringLiteral("ID_EDITMODE_TOGGLE")].toBool());
    EXPECT_EQ(painted["charX"].toInt(), kBlockedX);
    EXPECT_EQ(painted["messageText"].toString(),
              QStringLiteral(u"マウス座標=（228，251）\n色=（Ｒ：128\u3000Ｇ：128\u3000Ｂ：0）：32896"));
    EXPECT_EQ(painted["speakerTag"].toString(), QStringLiteral("蛙"));
    EXPECT_EQ(dir.state("neighbour.json")["messageText"].toString(),
              QStringLiteral(u"マウス座標=（229，251）\n色=（Ｒ：96\u3000Ｇ：96\u3000Ｂ：96）：6316128"));

    // Green painted ahead on the left is gated at level 0: the refused step reports the point.
    const QJsonObject gated = dir.state("gated.json");
    EXPECT_EQ(gated["charX"].toInt(), kGatedX + 18);
    EXPECT_EQ(gated["facing"].toInt(), 4);
    EXPECT_EQ(gated["terrainCode"].toString(), QString());
    EXPECT_EQ(gated["messageText"].toString(),
              QStringLiteral(u"次座標=（126，251）\n色=（Ｒ：0\u3000Ｇ：255\u3000Ｂ：0）：65280"));

    // Saved: the scene buffer at the screen's depth, both painted points in it, the character not;
    // no alert, and the current map is still the one opened.
    const QJsonObject saved = dir.state("saved.json");
    EXPECT_EQ(saved["alerts"].toArray().size(), 0);
    EXPECT_EQ(saved["mapBaseName"].toString(), dir.path("maps/garden"));
    EXPECT_EQ(saved["editMode"].toInt(), 1);
    const int bits = saved["screenBitsPerPixel"].toInt();
    ASSERT_TRUE(bits == 24 || bits == 32) << bits;
    QFile file(edited);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bmp = file.readAll();
    const int row = ((bits * kWidth + 31) / 32) * 4;
    ASSERT_EQ(bmp.size(), 54 + row * kHeight);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(bmp, 2), std::uint32_t(bmp.size()));
    EXPECT_EQ(le32(bmp, 10), 54u);
    EXPECT_EQ(le32(bmp, 14), 40u);
    EXPECT_EQ(le32(bmp, 18), std::uint32_t(kWidth));
    EXPECT_EQ(le32(bmp, 22), std::uint32_t(kHeight));
    EXPECT_EQ(le16(bmp, 26), 1u);
    EXPECT_EQ(le16(bmp, 28), std::uint32_t(bits));
    EXPECT_EQ(le32(bmp, 30), 0u);
    std::vector<std::uint32_t> expected = gardenPixels();
    expected[std::size_t(kFeetY) * kWidth + kWallLeft] = kOlive;
    expected[std::size_t(kFeetY) * kWidth + kGatedX] = kGreen;
    int wrong = 0;
    for (int y = 0; y < kHeight && wrong < 5; ++y)
        for (int x = 0; x < kWidth && wrong < 5; ++x) {
            const int at = 54 + (kHeight - 1 - y) * row + x * (bits / 8);  // bottom row first, B G R
            const std::uint32_t rgb = std::uint32_t(static_cast<unsigned char>(bmp[at + 2])) << 16 |
                                      std::uint32_t(static_cast<unsigned char>(bmp[at + 1])) << 8 |
                                      static_cast<unsigned char>(bmp[at]);
            if (rgb != expected[std::size_t(y) * kWidth + x]) {
                ++wrong;
                ADD_FAILURE() << "saved pixel " << x << "," << y << " is " << std::hex << rgb;
            }
        }

    // Reopened through the menu: a fresh start on the saved picture, which has no script.
    const QJsonObject reopened = dir.state("reopened.json");
    EXPECT_EQ(reopened["mapBaseName"].toString(), dir.path("maps/garden-edited"));
    EXPECT_EQ(reopened["charX"].toInt(), kStartX);
    EXPECT_EQ(reopened["charY"].toInt(), kStartY);
    EXPECT_EQ(reopened["level"].toInt(), 0);
    EXPECT_EQ(reopened["talkCount"].toInt(), 0);
    EXPECT_EQ(reopened["editMode"].toInt(), -1);
    EXPECT_FALSE(reopened["checked"][QStringLiteral("ID_EDITMODE_TOGGLE")].toBool());

    // The third step right, refused at the wall before, now crosses the painted point.
    const QJsonObject crossed = dir.state("crossed.json");
    EXPECT_EQ(crossed["charX"].toInt(), kBlockedX + 18);
    EXPECT_EQ(crossed["charY"].toInt(), kStartY);
    EXPECT_EQ(crossed["alerts"].toArray().size(), 0);
}

struct FailedSave {
    const char* name;    // the case's name in the test list
    const char* target;  // relative to the start directory, which holds maps/ and afile.txt
};

// Keeps the test list's names free of the pointers' bytes.
void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }

class EditingFailedSave : public ::testing::TestWithParam<FailedSave> {};

TEST_P(EditingFailedSave, AlertsNamingTheFileAndThePlayGoesOn) {
    PlayDir dir;
    writeGarden(dir);
    dir.write("afile.txt", "a file, not a folder");
    const QString target = dir.path(QString::fromUtf8(GetParam().target));
    const PlayResult r =
        dir.play(QStringLiteral("dialog %1\nkey Ctrl+O\ndialog %2\nkey Ctrl+S\nstate s.json\n"
                                "key Right\nstate after.json\n")
                     .arg(dir.path("maps/garden.bmp"), target));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonArray alerts = dir.state("s.json")["alerts"].toArray();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].toString().contains(target)) << alerts[0].toString().toStdString();
    const QJsonObject after = dir.state("after.json");
    EXPECT_EQ(after["mapBaseName"].toString(), dir.path("maps/garden"));
    EXPECT_EQ(after["charX"].toInt(), kStartX + 18);
    // What stood in the way is untouched.
    QFile plain(dir.path("afile.txt"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), QByteArray("a file, not a folder"));
    EXPECT_EQ(QDir(dir.path("maps")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("garden.bmp"), QStringLiteral("garden.txt")}));
}

INSTANTIATE_TEST_SUITE_P(Targets, EditingFailedSave,
                         ::testing::Values(FailedSave{"InsideARegularFile", "afile.txt/x.bmp"},
                                           FailedSave{"AnExistingFolder", "maps"}),
                         [](const ::testing::TestParamInfo<FailedSave>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pamuri::testing
