// Loading the first map's picture at the first paint: exact pixels for every BMP layout, the
// window's size, the start spot, and pictures that cannot be read.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <cctype>
#include <string>

namespace pamuri::testing {
namespace {

const QString kFirstMap = QStringLiteral("tekku/tekku1-1.bmp");

// A case's label as a test name: letters and digits only.
std::string testName(const char* label) {
    std::string out;
    for (const char* c = label; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) out += *c;
    return out;
}

struct SizeCase {
    int width, height;
    int windowWidth, windowHeight;
    int charX, charY;
};

class WindowSizing : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizing, FollowsThePicturesSizeAndPlacesTheCharacter) {
    const SizeCase c = GetParam();
    PlayDir dir;
    dir.useScreen(1920, 1200);  // a screen that holds every window of the table
    dir.write(kFirstMap, bmpFile(c.width, c.height, 24, {},
                                 std::vector<std::uint32_t>(std::size_t(c.width) * c.height, 0x808000)));
    const PlayResult r = dir.play("state s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject s = dir.state("s.json");
    EXPECT_EQ(s["sceneWidth"].toInt(), c.width);
    EXPECT_EQ(s["sceneHeight"].toInt(), c.height);
    EXPECT_EQ(s["window"]["width"].toInt(), c.windowWidth);
    EXPECT_EQ(s["window"]["height"].toInt(), c.windowHeight);
    EXPECT_EQ(s["charX"].toInt(), c.charX);
    EXPECT_EQ(s["charY"].toInt(), c.charY);
    EXPECT_EQ(s["placeOnLoad"].toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, WindowSizing,
    ::testing::Values(SizeCase{300, 300, 800, 600, 126, 180}, SizeCase{640, 480, 800, 690, 288, 360},
                      SizeCase{800, 600, 840, 810, 360, 480}, SizeCase{760, 390, 800, 600, 342, 276},
                      SizeCase{761, 390, 801, 600, 342, 276}, SizeCase{40, 60, 800, 600, 0, -48}),
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// A 4 x 3 picture with a distinct colour at every pixel, in palette form where the depth needs one.
std::vector<std::uint32_t> paletteColours(int n) {
    std::vector<std::uint32_t> p;
    for (int i = 0; i < n; ++i)
        p.push_back(static_cast<std::uint32_t>((i * 37 % 256) << 16 | (i * 91 % 256) << 8 | (i * 53 % 256)));
    return p;
}

struct FormatCase {
    const char* name;
    int bits;
    bool topDown;
};

class PictureFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormats, ReachTheSceneBufferPixelForPixel) {
    const FormatCase c = GetParam();
    const int w = 5, h = 3;
    std::vector<std::uint32_t> palette, pixels, expected;
    if (c.bits <= 8) {
        palette = paletteColours(1 << c.bits);
        for (int i = 0; i < w * h; ++i) {
            const auto index = static_cast<std::uint32_t>(i % (1 << c.bits));
            pixels.push_back(index);
            expected.push_back(palette[index]);
        }
    } else {
        for (int i = 0; i < w * h; ++i) {
            const std::uint32_t rgb =
                static_cast<std::uint32_t>((i * 17) << 16 | (255 - i * 9) << 8 | (i * 5));
            pixels.push_back(rgb);
            expected.push_back(rgb);
        }
    }
    PlayDir dir;
    dir.write(kFirstMap, bmpFile(w, h, c.bits, palette, pixels, c.topDown));
    const PlayResult r = dir.play("screenshot s.png\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QImage shot = dir.screenshot("s.png");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(shot.pixel(x, y) & 0xFFFFFF, expected[std::size_t(y * w + x)])
                << c.name << " " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Layouts, PictureFormats,
                         ::testing::Values(FormatCase{"1-bit", 1, false}, FormatCase{"4-bit", 4, false},
                                           FormatCase{"8-bit", 8, false},
                                           FormatCase{"8-bit top-down", 8, true},
                                           FormatCase{"24-bit", 24, false},
                                           FormatCase{"24-bit top-down", 24, true},
                                           FormatCase{"32-bit", 32, false}),
                         [](const auto& info) { return testName(info.param.name); });

// A picture in one of the BMP layouts the tests cannot write by hand above: RLE-compressed rows.
QByteArray rle8Picture() {
    // 4 x 2 pixels: row 0 (bottom) is four times index 1, row 1 is index 2, 3, 3, 2.
    QByteArray rows = QByteArray::fromHex(
        "0401"
        "0000"
        "0102"
        "0203"
        "0102"
        "0001");
    std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    QByteArray bmp = bmpFile(4, 2, 8, std::vector<std::uint32_t>(palette.begin(), palette.end()),
                             std::vector<std::uint32_t>(8, 0));
    // Swap the uncompressed rows for the RLE stream and mark the compression.
    const int offBits = 14 + 40 + 4 * 4;
    bmp.truncate(offBits);
    bmp += rows;
    bmp[30] = 1;  // BI_RLE8
    const quint32 size = static_cast<quint32>(bmp.size());
    for (int i = 0; i < 4; ++i) bmp[2 + i] = char((size >> (8 * i)) & 0xFF);
    const quint32 image = static_cast<quint32>(rows.size());
    for (int i = 0; i < 4; ++i) bmp[34 + i] = char((image >> (8 * i)) & 0xFF);
    return bmp;
}

TEST(PictureFormats, RunLengthCompressedRowsDecodeExactly) {
    PlayDir dir;
    dir.write(kFirstMap, rle8Picture());
    ASSERT_EQ(dir.play("screenshot s.png\n").exitCode, 0);
    const QImage shot = dir.screenshot("s.png");
    for (int x = 0; x < 4; ++x) EXPECT_EQ(shot.pixel(x, 1) & 0xFFFFFF, 0xFF0000u) << x;
    EXPECT_EQ(shot.pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(shot.pixel(1, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shot.pixel(3, 0) & 0xFFFFFF, 0x00FF00u);
}

TEST(PictureFormats, TheOldTwelveByteHeaderReads) {
    // 2 x 1 at 24 bits: blue-green-red bytes, the row padded to 8 bytes.
    QByteArray bmp = QByteArray::fromHex("424d" "22000000" "00000000" "1a000000" "0c000000" "0200" "0100" "0100" "1800");
    bmp += QByteArray::fromHex("0080ff" "ff0000" "0000");
    PlayDir dir;
    dir.write(kFirstMap, bmp);
    ASSERT_EQ(dir.play("screenshot s.png\n").exitCode, 0);
    const QImage shot = dir.screenshot("s.png");
    EXPECT_EQ(shot.pixel(0, 0) & 0xFFFFFF, 0xFF8000u);
    EXPECT_EQ(shot.pixel(1, 0) & 0xFFFFFF, 0x0000FFu);
}

// 16-bit pictures read back as a 16-bit display shows them: 5-bit 16 is 132, 6-bit 32 is 130.
TEST(PictureFormats, SixteenBitColoursExpandLikeTheDisplayDid) {
    PlayDir dir;
    const std::uint32_t olive555 = (16u << 10) | (16u << 5);  // r 16, g 16, b 0
    dir.write(kFirstMap, bmpFile(2, 1, 16, {}, {olive555, 0x7FFF}));
    ASSERT_EQ(dir.play("screenshot s.png\n").exitCode, 0);
    const QImage shot = dir.screenshot("s.png");
    EXPECT_EQ(shot.pixel(0, 0) & 0xFFFFFF, 0x848400u);
    EXPECT_EQ(shot.pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(PictureFormats, SixteenBitFiveSixFiveGreenExpandsToItsNearValue) {
    // BI_BITFIELDS with the 5-6-5 masks: r 16 (132), g 32 (130), b 0.
    QByteArray bmp = bmpFile(1, 1, 16, {0xF800, 0x07E0, 0x001F}, {(16u << 11) | (32u << 5)});
    bmp[30] = 3;  // BI_BITFIELDS; the three "palette" entries above are the masks
    PlayDir dir;
    dir.write(kFirstMap, bmp);
    ASSERT_EQ(dir.play("screenshot s.png\n").exitCode, 0);
    EXPECT_EQ(dir.screenshot("s.png").pixel(0, 0) & 0xFFFFFF, 0x848200u);
}

struct BadCase {
    const char* name;
    QByteArray bytes;
};

QByteArray truncatedPicture() {
    return bmpFile(64, 64, 24, {}, std::vector<std::uint32_t>(64 * 64, 0x808000)).left(400);
}

// The old 12-byte header, 64 x 64 at 24 bits, cut off after a few rows.
QByteArray truncatedCoreHeaderPicture() {
    QByteArray bmp = QByteArray::fromHex("424d" "36300000" "00000000" "1a000000" "0c000000" "4000" "4000" "0100" "1800");
    bmp += QByteArray(64 * 3 * 5, char(0x80));
    return bmp;
}

// Claims the largest 32-bit sizes there are, whose pixel bytes overflow any product.
QByteArray largestHeader() {
    QByteArray bmp = bmpFile(1, 1, 32, {}, {0});
    for (int at : {18, 22})
        for (int i = 0; i < 4; ++i) bmp[at + i] = char((0x7FFFFFFFu >> (8 * i)) & 0xFF);
    return bmp;
}

QByteArray hugeHeader() {
    // Claims 60000 x 60000 at 32 bits: about 13 GiB of pixels.
    QByteArray bmp = bmpFile(1, 1, 32, {}, {0});
    for (int at : {18, 22})
        for (int i = 0; i < 4; ++i) bmp[at + i] = char((60000u >> (8 * i)) & 0xFF);
    return bmp;
}

class BadPictures : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPictures, KeepTheStartScreenAndSaySoInTheMessage) {
    PlayDir dir;
    dir.write(kFirstMap, GetParam().bytes);
    const PlayResult r = dir.play("state s.json\nscreenshot s.png\n");
    ASSERT_EQ(r.exitCode, 0) << GetParam().name << r.stderrText.toStdString();
    const QJsonObject s = dir.state("s.json");
    EXPECT_EQ(s["messageText"].toString(), QStringLiteral("絵ファイル：tekku/tekku1-1.bmp が、読めないよ。"));
    EXPECT_EQ(s["speakerTag"].toString(), QStringLiteral("蛙"));
    EXPECT_EQ(s["sceneWidth"].toInt(), 300);
    EXPECT_EQ(s["charX"].toInt(), 126);
    EXPECT_EQ(dir.screenshot("s.png").pixel(20, 280), qRgb(255, 128, 128));  // the start screen
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPictures,
    ::testing::Values(BadCase{"empty", QByteArray()},
                      BadCase{"not a BMP", QByteArray("GIF89a not a bitmap at all")},
                      BadCase{"PNG named .bmp", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452")},
                      BadCase{"truncated", truncatedPicture()}, BadCase{"huge header", hugeHeader()},
                      BadCase{"truncated old header", truncatedCoreHeaderPicture()},
                      BadCase{"largest header", largestHeader()}),
    [](const auto& info) { return testName(info.param.name); });

}  // namespace
}  // namespace pamuri::testing
