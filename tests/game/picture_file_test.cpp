// The picture reader's refusals and run-length decoding: files that are not regular files, sizes
// beyond the limits (refused from the header, before anything is allocated), and the pixels a
// run-length stream skips, which take palette entry 0 whatever memory held.
#include "world/picture_file.h"
#include "../support/bmp_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>
#include <QTemporaryDir>

namespace pamuri::testing {
namespace {

constexpr std::uint32_t kPalette0 = 0x123456, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

void put32At(QByteArray& b, int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A run-length picture of the given size and stream; the palette is palette entry 0 and red,
// green, blue.
QByteArray rlePicture(int width, int height, int bits, const QByteArray& stream) {
    const std::vector<std::uint32_t> palette = {kPalette0, kRed, kGreen, kBlue};
    QByteArray bmp = bmpFile(1, 1, bits, palette, {0});
    const int offBits = 14 + 40 + 4 * 4;
    bmp.truncate(offBits);
    bmp += stream;
    put32At(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
    put32At(bmp, 18, static_cast<std::uint32_t>(width));
    put32At(bmp, 22, static_cast<std::uint32_t>(height));
    bmp[30] = char(bits == 8 ? 1 : 2);
    put32At(bmp, 34, static_cast<std::uint32_t>(stream.size()));
    return bmp;
}

class PictureFile : public ::testing::Test {
protected:
    std::string write(const QByteArray& bytes) {
        const QString path = dir_.filePath("p.bmp");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path.toStdString();
    }
    std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }

private:
    QTemporaryDir dir_;
};

// Rows from the top, as 0xRRGGBB.
std::vector<std::uint32_t> rows(const Bitmap& b) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) out.push_back(b.image().pixel(x, y) & 0xFFFFFF);
    return out;
}

TEST_F(PictureFile, SkippedRunLengthPixelsTakePaletteEntryZero) {
    // 4 x 3, bottom row first: two red, then end of line; a delta of 2 right and 1 up, one green
    // in the top row; then the picture ends, with the middle row never written.
    const QByteArray stream = QByteArray::fromHex(
        "0201"
        "0000"
        "00020201"
        "0102"
        "0001");
    const std::optional<Bitmap> p = readPicture(write(rlePicture(4, 3, 8, stream)));
    ASSERT_TRUE(p);
    const std::uint32_t o = kPalette0;
    EXPECT_EQ(rows(*p), (std::vector<std::uint32_t>{o, o, kGreen, o, o, o, o, o, kRed, kRed, o, o}));
}

TEST_F(PictureFile, RunLengthStreamsCutShortOrOverlongStayInsideThePicture) {
    // RLE4: a run of 7 alternating red and green in a 4-wide row (the rest dropped), an absolute run
    // of 3 (blue, red, green) in the next row, and a file that ends inside a command.
    const QByteArray stream = QByteArray::fromHex(
        "0712"
        "0000"
        "0003312000"
        "0000"
        "05");
    const std::optional<Bitmap> p = readPicture(write(rlePicture(4, 3, 4, stream)));
    ASSERT_TRUE(p);
    const std::uint32_t o = kPalette0;
    EXPECT_EQ(rows(*p),
              (std::vector<std::uint32_t>{o, o, o, o, kBlue, kRed, kGreen, o, kRed, kGreen, kRed, kGreen}));
}

TEST_F(PictureFile, IndicesBeyondThePaletteAreBlack) {
    const std::optional<Bitmap> p = readPicture(write(rlePicture(2, 1, 8,
                                                                 QByteArray::fromHex("0209"
                                                                                     "0001"))));
    ASSERT_TRUE(p);
    EXPECT_EQ(rows(*p), (std::vector<std::uint32_t>{0, 0}));
}

TEST_F(PictureFile, ATopDownRunLengthPictureIsNoPicture) {
    EXPECT_FALSE(readPicture(write(rlePicture(2, -2, 8,
                                              QByteArray::fromHex("0201"
                                                                  "0001")))));
}

TEST_F(PictureFile, AFifoOrAFolderIsNoPictureAndNothingWaits) {
    ASSERT_EQ(::mkfifo(path("fifo.bmp").c_str(), 0600), 0);
    EXPECT_FALSE(readPicture(path("fifo.bmp")));
    EXPECT_FALSE(readPicture(path(".")));
    EXPECT_FALSE(readPicture(path("missing.bmp")));
}

struct SizeCase {
    const char* name;
    int width, height;
    int bits;  // 8 for a run-length picture, 24 for an uncompressed one whose rows are all there
    bool loads;
};

class PictureSizes : public PictureFile, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PictureSizes, BeyondTheLimitsAreRefusedFromTheHeader) {
    const SizeCase& c = GetParam();
    const QByteArray bytes = c.bits == 8
                                 ? rlePicture(c.width, c.height, 8, QByteArray::fromHex("0001"))
                                 : bmpFile(c.width, c.height, 24, {},
                                           std::vector<std::uint32_t>(std::size_t(c.width) * c.height, kRed));
    const std::optional<Bitmap> p = readPicture(write(bytes));
    EXPECT_EQ(p.has_value(), c.loads);
    if (p) {
        EXPECT_EQ(p->width(), c.width);
        EXPECT_EQ(p->height(), c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, PictureSizes,
                         ::testing::Values(SizeCase{"RLE 16384 wide", 16384, 1, 8, true},
                                           SizeCase{"RLE 16384 tall", 1, 16384, 8, true},
                                           SizeCase{"RLE 16385 wide", 16385, 1, 8, false},
                                           SizeCase{"RLE 16385 tall", 2, 16385, 8, false},
                                           SizeCase{"RLE 16000 x 16000", 16000, 16000, 8, false},
                                           SizeCase{"RLE 2490372 x 2", 2490372, 2, 8, false},
                                           SizeCase{"RLE 16384 x 4097", 16384, 4097, 8, false},
                                           SizeCase{"24-bit 16385 wide", 16385, 1, 24, false},
                                           SizeCase{"24-bit 16384 wide", 16384, 1, 24, true},
                                           SizeCase{"24-bit 1000000 wide", 1000000, 1, 24, false}),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace pamuri::testing
