// The closed-ground hatch, the sparkle of opened ground and the ending, drawn over the window's copy
// of the picture.
#include "view/child_layers.h"

#include "core/game_texts.h"
#include "core/terrain.h"
#include "gfx/dc.h"
#include "world/map_judgement.h"

#include <algorithm>
#include <array>
#include <string>

namespace pamuri {

namespace {

// Closed ground: a diagonal two pixels wide in every six is drawn paler, a soft hatch that leaves
// the colour itself easy to see; on white ground it is drawn a little darker.
constexpr int kHatchSpacing = 6;
bool onHatch(int x, int y) { return (x + y) % kHatchSpacing < 2; }
COLORREF softened(COLORREF c) {
    const int toward = GetRValue(c) + GetGValue(c) + GetBValue(c) > 600 ? 150 : 255;
    const auto mix = [toward](int v) { return (v * 11 + toward * 9) / 20; };
    return RGB(mix(GetRValue(c)), mix(GetGValue(c)), mix(GetBValue(c)));
}

// The judgement of the last colour looked up, since most neighbouring pixels share a colour.
struct ClosedTest {
    int level;
    COLORREF last = CLR_INVALID;
    bool closed = false;
    bool operator()(COLORREF c) {
        if (c != last) {
            last = c;
            closed = terrain::judge(c, level).rule == terrain::Rule::Closed;
        }
        return closed;
    }
};

// A sparkle point of a frame: a few pixels in a hundred of the opened ground, moving from frame to
// frame, each a small white cross with a gold centre.
bool sparkleAt(int x, int y, int frame) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(frame) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h % 61u == 0;
}

}  // namespace

void ClosedGroundLayer::draw(Bitmap& shown, const Bitmap& scene, const GameState& state, const QRect& area) const {
    ClosedTest closed{state.level};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!onHatch(x, y)) continue;
            const COLORREF c = scene.pixel(x, y);
            if (closed(c)) shown.setPixel(x, y, softened(c));
        }
}

OpenedGround OpenedGround::between(const Bitmap& scene, int before, int after) {
    OpenedGround g;
    g.width = scene.width();
    g.mask.assign(static_cast<std::size_t>(scene.width()) * static_cast<std::size_t>(scene.height()), 0);
    ClosedTest wasClosed{before}, isClosed{after};
    for (int y = 0; y < scene.height(); ++y)
        for (int x = 0; x < scene.width(); ++x) {
            const COLORREF c = scene.pixel(x, y);
            if (!wasClosed(c) || isClosed(c)) continue;
            g.mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] = 1;
            g.area |= QRect(x, y, 1, 1);
        }
    g.frame = g.area.isEmpty() ? -1 : 0;
    g.scene = scene.image().cacheKey();
    return g;
}

void SparkleLayer::draw(Bitmap& shown, const Bitmap& scene, const GameState&, const QRect& area) const {
    if (!ground_.sparkling(scene)) return;
    const QRect inside = area & ground_.area;
    if (inside.isEmpty()) return;
    const auto opened = [this](int x, int y) {
        return x >= 0 && y >= 0 && x < ground_.width &&
               static_cast<std::size_t>(y) * static_cast<std::size_t>(ground_.width) + static_cast<std::size_t>(x) <
                   ground_.mask.size() &&
               ground_.mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(ground_.width) +
                            static_cast<std::size_t>(x)] != 0;
    };
    // The opened ground glows, more faintly frame by frame, with sparkle points over it.
    const int glow = 110 - 12 * ground_.frame;
    const auto put = [&](int x, int y, COLORREF c) {
        if (inside.contains(x, y)) shown.setPixel(x, y, c);
    };
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!opened(x, y)) continue;
            const COLORREF c = shown.pixel(x, y);
            const auto up = [glow](int v) { return std::min(255, v + std::max(glow, 0)); };
            shown.setPixel(x, y, RGB(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c))));
        }
    // Points are chosen over a margin of the area too, so that a cross near its edge is whole.
    for (int y = inside.top() - 2; y <= inside.bottom() + 2; ++y)
        for (int x = inside.left() - 2; x <= inside.right() + 2; ++x) {
            if (!opened(x, y) || !sparkleAt(x, y, ground_.frame)) continue;
            for (int d = -2; d <= 2; ++d) {
                put(x + d, y, RGB(255, 255, 255));
                put(x, y + d, RGB(255, 255, 255));
            }
            put(x, y, RGB(255, 210, 60));
        }
}

QRect EndingLayer::box(const QSize& picture) {
    const int w = std::min(picture.width(), 300), h = std::min(picture.height(), 180);
    return QRect((picture.width() - w) / 2, (picture.height() - h) / 2, w, h);
}

void EndingLayer::draw(Bitmap& shown, const Bitmap&, const GameState& s, const QRect& area) const {
    if (!shown_) return;
    const QRect b = box(shown.image().size());
    if (!b.intersects(area)) return;
    Dc dc(shown, area);
    dc.fillRect(Rect{b.left(), b.top(), b.right() + 1, b.bottom() + 1}, RGB(255, 236, 170));
    dc.fillRect(Rect{b.left() + 4, b.top() + 4, b.right() - 3, b.bottom() - 3}, RGB(255, 252, 240));
    // Her laughing face, from the face strip.
    dc.bitBlt(b.left() + 10, b.top() + 15, 95, 150, s.faceStripBitmap, 0, kLaughingRow, BlitOp::Copy);
    dc.setBkMode(BkMode::Transparent);
    dc.selectFont(LogFont{26, 0, SHIFTJIS_CHARSET, mb("ＭＳ Ｐゴシック")});
    dc.setTextColor(RGB(200, 60, 90));
    dc.textOut(b.left() + 112, b.top() + 18, gameText(GameText::AllDone, true));
    // Every map she has raised, with its stars; the map she stands on counts with her level now.
    dc.selectFont(LogFont{16, 0, SHIFTJIS_CHARSET, mb("ＭＳ Ｐゴシック")});
    std::array<int, 100> levels = s.mapLevels;
    if (const auto here = gridName(s.mapBaseName)) levels[static_cast<std::size_t>(here->index())] = s.level;
    int row = 0;
    for (int cell = 0; cell < 100 && row < 6; ++cell) {
        if (levels[static_cast<std::size_t>(cell)] <= 0) continue;
        const int y = b.top() + 60 + 19 * row++;
        dc.setTextColor(RGB(90, 70, 60));
        dc.textOut(b.left() + 112, y, std::to_string(cell / 10) + "-" + std::to_string(cell % 10));
        dc.setTextColor(RGB(240, 170, 0));
        MbString stars;
        for (int k = 0; k < levels[static_cast<std::size_t>(cell)]; ++k) stars += mb("★");
        dc.textOut(b.left() + 150, y, stars);
    }
}

}  // namespace pamuri
