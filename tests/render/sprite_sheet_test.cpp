// The sprite sheet: one girl with the portraits' flat peach skin and brown hair, whose masks,
// layout and shadow are exactly those the compositing was made for.
#include "../support/fake_services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace pamuri::testing {
namespace {

constexpr int kCellW = 48, kCellH = 100;

// FNV-1a over the colours (0x00BBGGRR, low byte first) of every mask cell, then the shadow mask.
std::uint64_t maskAndShadowHash(const Bitmap& sheet) {
    std::uint64_t h = 0xcbf29ce484222325u;
    const auto add = [&h](COLORREF c) {
        for (int k = 0; k < 4; ++k) {
            h ^= (c >> (8 * k)) & 0xFFu;
            h *= 0x100000001b3u;
        }
    };
    for (int r = 0; r < 4; ++r)
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < kCellH; ++y)
                for (int x = 0; x < kCellW; ++x) add(sheet.pixel(100 * p + 50 + x, 100 * r + y));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < kCellW; ++x) add(sheet.pixel(300 + x, 66 + y));
    return h;
}

TEST(SpriteSheet, MasksLayoutAndShadowAreUnchangedAndHerColoursAreThePortraits) {
    ViewFixture f;
    const Bitmap sheet = f.resources.bitmap(130);
    ASSERT_EQ(sheet.width(), 350);
    ASSERT_EQ(sheet.height(), 400);
    // The masks and the shadow as they were when the sheet was first drawn: where she is, in
    // every pose, and her shadow, to the pixel.
    EXPECT_EQ(maskAndShadowHash(sheet), 0x2a649bbec455b955u);

    std::set<COLORREF> figure;
    for (int r = 0; r < 4; ++r)
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < kCellH; ++y)
                for (int x = 0; x < kCellW; ++x) figure.insert(sheet.pixel(100 * p + x, 100 * r + y));
    // The portraits' skin and hair, flat: no dither colours of the old brown and peach are left.
    EXPECT_TRUE(figure.count(RGB(255, 230, 210)));  // skin
    EXPECT_TRUE(figure.count(RGB(150, 72, 42)));    // hair
    EXPECT_FALSE(figure.count(RGB(128, 128, 0)));   // olive, half of the old hair checker
    EXPECT_LE(figure.size(), 16u);
}

}  // namespace
}  // namespace pamuri::testing
