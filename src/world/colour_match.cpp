// Nearness of colours to the terrain table, and blends between two colours.
#include "world/colour_match.h"

#include <algorithm>
#include <cstdlib>

namespace pamuri::terrain {

namespace {

// Measures how far apart two colours are by their most different channel, and builds the table
// lookups on that distance. The name and nearest-entry searches both scan in table order and keep
// the first of equally near colours. The blend test works apart from them, comparing each
// channel's position between two end colours.
int channel(COLORREF c, int k) { return static_cast<int>((c >> (8 * k)) & 0xFF); }

constexpr ColourName kNames[] = {
    {kRed, "red", "赤"},
    {kYellow, "yellow", "黄"},
    {kBlue, "blue", "青"},
    {kOlive, "olive", "オリーブ"},
    {kPink, "pink", "ピンク"},
    {kLightYellow, "light yellow", "うす黄"},
    {kGreen, "green", "緑"},
    {kCyan, "cyan", "水色"},
    {kLightCyan, "light cyan", "うす水色"},
    {kMagenta, "magenta", "マゼンタ"},
    {kBlack, "black", "黒"},
    {kWhite, "white", "白"},
};

}  // namespace

int colourSteps(COLORREF a, COLORREF b) {
    int most = 0;
    for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(channel(a, k) - channel(b, k)));
    return most;
}

const ColourName& colourName(COLORREF terrainColour) {
    const ColourName* best = &kNames[0];
    // One more than the largest possible distance, 255, so the first name compared always replaces
    // it.
    int steps = 256;
    for (const ColourName& n : kNames)
        if (const int d = colourSteps(terrainColour, n.colour); d < steps) best = &n, steps = d;
    return *best;
}

std::string rgbText(COLORREF c) {
    return std::to_string(GetRValue(c)) + ',' + std::to_string(GetGValue(c)) + ',' +
           std::to_string(GetBValue(c));
}

Nearest nearest(COLORREF colour) {
    Nearest n;
    // With an empty table this 256 stays, beside a null entry.
    n.steps = 256;
    for (const TerrainEntry& e : table()) {
        const int d = colourSteps(colour, e.colour);
        if (d < n.steps) n = {&e, d};
    }
    return n;
}

bool blendOf(COLORREF c, COLORREF a, COLORREF b) {
    constexpr int kApart = 32, kSlack = 6;
    constexpr double kAgree = 0.2;
    double low = 1, high = 0;
    bool apart = false;
    for (int k = 0; k < 3; ++k) {
        const int ak = channel(a, k), bk = channel(b, k), ck = channel(c, k);
        if (ck < std::min(ak, bk) - kSlack || ck > std::max(ak, bk) + kSlack) return false;
        // Ends this close would turn a small rounding difference in c into a large swing of t.
        if (std::abs(ak - bk) < kApart) continue;
        apart = true;
        // The share of a in c: 1 at a, 0 at b. For c 255,128,128 between red 255,0,0 and white,
        // red is skipped and both others give about 0.5.
        const double t = double(ck - bk) / double(ak - bk);
        low = std::min(low, t);
        high = std::max(high, t);
    }
    // Without a channel far enough apart, low and high keep their starting 1 and 0 and would pass
    // the other tests, hence apart.
    return apart && high - low <= kAgree && low > 0.0 && high < 1.0;
}

}  // namespace pamuri::terrain
