// The terrain tint, classified by the game's own terrain table.
#include "edit/terrain_tint.h"

#include "core/terrain.h"

#include <array>

namespace pamuri {

namespace {

// The classes the tint tells apart. Level 2 opens only the passage colour, which has a tint of its
// own; the level-2 tint is there for a gated colour that is no passage.
enum class TerrainClass { Wall, Path, Level1, Level2, Level3, Passage, Red, Yellow, Blue };

TerrainClass classOf(COLORREF colour) {
    const terrain::TerrainEntry* entry = terrain::find(colour);
    if (!entry) return TerrainClass::Wall;
    switch (entry->answer) {
        case 'R': return TerrainClass::Red;
        case 'Y': return TerrainClass::Yellow;
        case 'B': return TerrainClass::Blue;
        default: break;
    }
    if (colour == terrain::kMagenta) return TerrainClass::Passage;
    switch (entry->openFrom) {
        case 0: return TerrainClass::Path;
        case 1: return TerrainClass::Level1;
        case 2: return TerrainClass::Level2;
        default: return TerrainClass::Level3;
    }
}

// Tints as the pixel rows hold them, 0xRRGGBB, in the order of TerrainClass. A tinted pixel is
// half its own colour and half the tint, with every fourth diagonal in the tint itself, so that
// tinted ground stands out from a plain wall of nearly the same colour; the answer areas keep
// their hue, darker.
constexpr std::array<QRgb, 9> kTints{
    0,         // wall: plain
    0xFFFFFF,  // path: paler
    0x0000A0,  // level 1: towards navy
    0xFF8000,  // level 2: orange
    0xFF0080,  // level 3: towards crimson
    0x00A000,  // passage: towards green
    0x600000,  // red answer area: darker red
    0x806000,  // yellow answer area: darker yellow
    0x000060,  // blue answer area: darker blue
};

QRgb tinted(QRgb pixel, QRgb tint, int x, int y) {
    if ((x + y) % 4 == 0) return 0xFF000000u | tint;
    return 0xFF000000u | (((pixel & 0xFEFEFEu) >> 1) + ((tint & 0xFEFEFEu) >> 1));
}

}  // namespace

void TerrainTintLayer::draw(Bitmap& shown, const Bitmap& scene, const GameState&, const QRect& area) const {
    // Pictures are mostly runs of one colour: the last class found is kept. No pixel of a bitmap
    // has alpha 0, so the first one is always looked up.
    QRgb lastPixel = 0;
    TerrainClass lastClass = TerrainClass::Wall;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(scene.image().constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(shown.image().scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (in[x] != lastPixel) {
                lastPixel = in[x];
                lastClass = classOf(fromQRgb(in[x]));
            }
            if (lastClass != TerrainClass::Wall)
                out[x] = tinted(in[x], kTints[static_cast<std::size_t>(lastClass)], x, y);
        }
    }
}

}  // namespace pamuri
