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

// An index past the palette's end reads as palette entry 0, as a skipped pixel does, never as
// black, which is ground that opens at level 3.
TEST_F(PictureFile, IndicesBeyondThePaletteTakePaletteEntryZero) {
    const std::optional<Bitmap> rle = readPicture(write(rlePicture(3, 1, 8,
                                                                   QByteArray::fromHex("0209"
                                                                                       "0101"
                                                                                       "0001"))));
    ASSERT_TRUE(rle);
    EXPECT_EQ(rows(*rle), (std::vector<std::uint32_t>{kPalette0, kPalette0, kRed}));
    for (int bits : {1, 4, 8}) {
        const std::optional<Bitmap> p =
            readPicture(write(bmpFile(3, 1, bits, {kPalette0}, {1, 0, bits == 1 ? 1u : 7u})));
        ASSERT_TRUE(p) << bits;
        EXPECT_EQ(rows(*p), (std::vector<std::uint32_t>{kPalette0, kPalette0, kPalette0})) << bits;
    }
}

// A 32-bit picture with colour masks after its 40-byte header.
QByteArray bitfieldsPicture(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    QByteArray bmp = bmpFile(2, 1, 32, {}, {0xFF0000, 0x00FF00});
    QByteArray masks;
    bmp_detail::put32(masks, red);
    bmp_detail::put32(masks, green);
    bmp_detail::put32(masks, blue);
    bmp.insert(14 + 40, masks);
    put32At(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
    put32At(bmp, 10, 14 + 40 + 12);
    bmp[30] = char(3);
    return bmp;
}

TEST_F(PictureFile, AZeroColourMaskIsNoPicture) {
    ASSERT_TRUE(readPicture(write(bitfieldsPicture(0xFF0000, 0x00FF00, 0x0000FF))));
    EXPECT_FALSE(readPicture(write(bitfieldsPicture(0xFF0000, 0, 0x0000FF))));
    EXPECT_FALSE(readPicture(write(bitfieldsPicture(0, 0, 0))));
}

// Each picture is judged from its header before any decoder runs: what the game does not
// understand is refused, whatever another reader would make of it.
TEST_F(PictureFile, HeadersNotUnderstoodAreRefused) {
    const QByteArray good = bmpFile(2, 2, 8, {kRed, kGreen}, {0, 1, 1, 0});
    ASSERT_TRUE(readPicture(write(good)));
    struct Case {
        const char* what;
        int at, bytes;
        std::uint32_t value;
    };
    for (const Case& c : {Case{"header size 6", 14, 4, 6}, Case{"header size 52", 14, 4, 52},
                          Case{"header size 64", 14, 4, 64}, Case{"two planes", 26, 2, 2},
                          Case{"2 bits a pixel", 28, 2, 2}, Case{"JPEG compression", 30, 4, 4},
                          Case{"RLE4 on 8 bits", 30, 4, 2}, Case{"bit fields on 8 bits", 30, 4, 3},
                          Case{"a palette of 257", 46, 4, 257}, Case{"a palette past the file", 46, 4, 200},
                          Case{"pixels inside the header", 10, 4, 20}, Case{"no width", 18, 4, 0},
                          Case{"no height", 22, 4, 0}}) {
        QByteArray bmp = good;
        for (int i = 0; i < c.bytes; ++i) bmp[c.at + i] = char((c.value >> (8 * i)) & 0xFF);
        EXPECT_FALSE(readPicture(write(bmp))) << c.what;
    }
    for (int cut : {2, 14, 26, 30, 53, 60}) EXPECT_FALSE(readPicture(write(good.left(cut)))) << "cut at " << cut;
    // Files the fuzzer found that another reader takes as 16384 x 16384 and 30214 x 2866.
    for (const char* hostile : {"header-size-6.bmp", "short-47.bmp"})
        EXPECT_FALSE(readPicture(PAMURI_SOURCE_DIR "/tests/fuzz/corpus/picture/" + std::string(hostile))) << hostile;
    for (const char* picture : {"1bit.bmp", "4bit.bmp", "8bit.bmp", "8bit-topdown.bmp", "16bit-555.bmp",
                                "16bit-565.bmp", "24bit.bmp", "32bit.bmp", "32bit-bitfields.bmp",
                                "core-24bit.bmp", "rle4.bmp", "rle8.bmp"})
        EXPECT_TRUE(readPicture(PAMURI_SOURCE_DIR "/tests/fuzz/corpus/picture/" + std::string(picture))) << picture;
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
