// The areas of a map's picture: every pixel of ground is in exactly one area, 4-neighbours of one
// kind share it, and where each pixel lies is told the same whether it is asked for or not.
#include "check/terrain_areas.h"

#include <gtest/gtest.h>
#include <QImage>
#include <random>
#include <set>

namespace pamuri::check {
namespace {

// A picture of random rectangles of every kind of ground over walls and specks, so that areas
// touch, wrap round each other and meet at corners only.
SearchMap randomMap(unsigned seed, int w, int h) {
    constexpr QRgb kinds[] = {0x808000, 0x404040, 0x00FF00, 0xFF00FF, 0xFFFFFF, 0xFFFF00, 0xFF0000, 0x0000FF, 0x000000};
    std::mt19937 rng(seed);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xFF404040);
    for (int r = 0; r < 40; ++r) {
        const int x0 = int(rng() % w), y0 = int(rng() % h), rw = 1 + int(rng() % 60), rh = 1 + int(rng() % 60);
        const QRgb c = 0xFF000000u | kinds[rng() % std::size(kinds)];
        for (int y = y0; y < std::min(h, y0 + rh); ++y)
            for (int x = x0; x < std::min(w, x0 + rw); ++x) image.setPixel(x, y, c);
    }
    for (int k = 0; k < w * h / 20; ++k) image.setPixel(int(rng() % w), int(rng() % h), 0xFF000000u | kinds[rng() % std::size(kinds)]);
    SearchMap map;
    map.loaded.sceneBitmap = Bitmap(image);
    map.probes.assign(std::size_t(w) * h, 0);
    map.mayProbe.assign(std::size_t(w) * h, 0);
    for (std::size_t i = 0; i < map.probes.size(); i += 7) map.probes[i] = SearchMap::kProbed;
    for (std::size_t i = 0; i < map.mayProbe.size(); i += 5) map.mayProbe[i] = SearchMap::kSpoke;
    return map;
}

TEST(TerrainAreas, EveryPixelOfGroundIsInTheOneAreaOfItsKindAroundIt) {
    for (const auto& [seed, w, h] : {std::tuple{1u, 160, 120}, {2u, 1, 90}, {3u, 97, 1}, {4u, 300, 200}}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const SearchMap map = randomMap(seed, w, h);
        const MapAreas areas = areasOf(map, true);
        const Bitmap& picture = map.loaded.sceneBitmap;
        std::vector<int> pixels(areas.list.size());
        std::vector<std::uint8_t> flags(areas.list.size()), mayFlags(areas.list.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int a = areas.at(x, y), kind = groundKind(picture.pixel(x, y));
                ASSERT_EQ(a < 0, kind == 0) << x << "," << y;
                if (a < 0) continue;
                const GroundArea& area = areas.list[std::size_t(a)];
                ASSERT_EQ(area.kind, kind);
                ASSERT_TRUE(area.rect.contains(x, y));
                ++pixels[std::size_t(a)];
                flags[std::size_t(a)] |= map.probes[std::size_t(y) * w + x];
                mayFlags[std::size_t(a)] |= map.mayProbe[std::size_t(y) * w + x];
                for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x, y + 1}})
                    if (nx < w && ny < h && groundKind(picture.pixel(nx, ny)) == kind) {
                        ASSERT_EQ(areas.at(nx, ny), a) << x << "," << y;
                    }
            }
        for (std::size_t a = 0; a < areas.list.size(); ++a) {
            EXPECT_EQ(pixels[a], areas.list[a].pixels) << "area " << a;
            EXPECT_EQ(flags[a], areas.list[a].flags);
            EXPECT_EQ(mayFlags[a], areas.list[a].mayFlags);
        }
        // Outside the picture there is no ground.
        for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {w, 0}, {0, h}}) EXPECT_EQ(areas.at(x, y), -1);
        // Without where each pixel lies, the areas themselves are the same.
        const MapAreas plain = areasOf(map, false);
        ASSERT_EQ(plain.list.size(), areas.list.size());
        for (std::size_t a = 0; a < areas.list.size(); ++a) {
            EXPECT_EQ(plain.list[a].rect, areas.list[a].rect);
            EXPECT_EQ(plain.list[a].pixels, areas.list[a].pixels);
        }
        EXPECT_TRUE(plain.runs.empty());
        EXPECT_EQ(plain.at(0, 0), -1);
    }
}

}  // namespace
}  // namespace pamuri::check
