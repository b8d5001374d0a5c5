// Block copies and pixel access of the drawing layer, checked pixel by pixel on small bitmaps.
#include "gfx/bitmap.h"

#include <gtest/gtest.h>

namespace pamuri {
namespace {

// Fills through setPixel alone, so a bitmap's starting contents never depend on the blit being
// tested.
Bitmap filled(int w, int h, COLORREF c) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, c);
    return b;
}

struct OpCase {
    BlitOp op;
    // Values are COLORREFs, 0x00BBGGRR with red in the low byte; expected is dst combined with src
    // by op, channel by channel.
    COLORREF dst, src, expected;
};

class BlitOpTest : public ::testing::TestWithParam<OpCase> {};

TEST_P(BlitOpTest, GivesTheExactBitwiseResultOnEveryChannelAndKeepsAlphaOpaque) {
    const OpCase c = GetParam();
    Bitmap dst = filled(4, 3, c.dst);
    const Bitmap src = filled(4, 3, c.src);
    blit(dst, 0, 0, 4, 3, src, 0, 0, c.op);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(dst.pixel(x, y), c.expected) << x << "," << y;
            // pixel() is compared with values whose top byte is zero, so opacity has to be read
            // from the image itself.
            EXPECT_EQ(qAlpha(dst.image().pixel(x, y)), 0xFF);
        }
}

// The bits decide each result: in the first Or case F0|0F gives FF, 10|20 gives 30 and 0F|30 gives
// 3F. The shadow case gives 64, 32 and 3.
INSTANTIATE_TEST_SUITE_P(Ops, BlitOpTest,
                         ::testing::Values(OpCase{BlitOp::Copy, 0x00123456, 0x00ABCDEF, 0x00ABCDEF},
                                           OpCase{BlitOp::Or, 0x00F0100F, 0x000F2030, 0x00FF303F},
                                           OpCase{BlitOp::Or, 0x00000000, 0x00FFFFFF, 0x00FFFFFF},
                                           OpCase{BlitOp::And, 0x00F0F0F0, 0x003C5A96, 0x00305090},
                                           OpCase{BlitOp::And, 0x00FFFFFF, 0x00000000, 0x00000000},
                                           // The shadow's rule: c AND (c >> 1) per channel.
                                           OpCase{BlitOp::And, RGB(200, 100, 7), RGB(100, 50, 3),
                                                  RGB(200 & 100, 100 & 50, 7 & 3)}));

TEST(Blit, CopiesOnlyThePartThatExistsInBothBitmaps) {
    // Every source pixel has blue 99, so a destination pixel still at 1, 1, 1 was surely not
    // written.
    Bitmap dst = filled(5, 5, RGB(1, 1, 1));
    Bitmap src(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) src.setPixel(x, y, RGB(10 * x, 10 * y, 99));
    // Block from (-1, 1) of the source, 4 by 4, placed at (3, 2): only source x 0..1 (dest 4), y 1..2.
    blit(dst, 3, 2, 4, 4, src, -1, 1, BlitOp::Copy);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool written = x == 4 && (y == 2 || y == 3);
            // Destination (4, 2) reads source x 4 - 3 - 1 = 0 and y 2 - 2 + 1 = 1, so red is 0 and
            // green 10; the row below has green 20.
            const COLORREF want = written ? RGB(0, 10 * (y - 1), 99) : RGB(1, 1, 1);
            EXPECT_EQ(dst.pixel(x, y), want) << x << "," << y;
        }
}

TEST(Blit, RespectsTheClipRectangle) {
    Bitmap dst = filled(4, 4, 0);
    const Bitmap src = filled(4, 4, RGB(255, 0, 0));
    // QRect takes x, y, width and height, so the clip leaves just (1, 1) and (2, 1) writable.
    blit(dst, 0, 0, 4, 4, src, 0, 0, BlitOp::Copy, QRect(1, 1, 2, 1));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.pixel(x, y), (y == 1 && (x == 1 || x == 2)) ? RGB(255, 0, 0) : 0u);
}

TEST(Blit, OverlappingCopyWithinOneBitmapMovesTheRowsIntact) {
    Bitmap b(1, 4);
    for (int y = 0; y < 4; ++y) b.setPixel(0, y, RGB(y, 0, 0));
    // Rows 0 to 2 move down by one onto themselves. A plain top-down copy would read rows it had
    // already overwritten and spread row 0's red of 0 over all of them.
    blit(b, 0, 1, 1, 3, b, 0, 0, BlitOp::Copy);
    EXPECT_EQ(b.pixel(0, 1), RGB(0, 0, 0));
    EXPECT_EQ(b.pixel(0, 2), RGB(1, 0, 0));
    EXPECT_EQ(b.pixel(0, 3), RGB(2, 0, 0));
}

TEST(Pixel, ReadsOutsideTheBitmapGiveTheInvalidColourAndWritesThereAreIgnored) {
    Bitmap b = filled(2, 2, RGB(255, 255, 255));
    // One point just past each edge, since 2 is the first index outside a 2 by 2 bitmap, and one
    // far away.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {100, 100}}) {
        EXPECT_EQ(b.pixel(x, y), CLR_INVALID);
        b.setPixel(x, y, 0);
    }
    // Clamping (100, 100) to the nearest pixel would have turned this white corner black.
    EXPECT_EQ(b.pixel(1, 1), 0x00FFFFFFu);
    EXPECT_EQ(Bitmap().pixel(0, 0), CLR_INVALID);
}

}  // namespace
}  // namespace pamuri
