// The terrain table: which exact colours the character may stand on, from which level the gated
// ones open, and the three answer colours of the quiz. Every other value is a wall.
#include "core/terrain.h"

#include <algorithm>
#include <array>

namespace pamuri {

namespace {

using terrain::TerrainEntry;

// The near values (130, 132, 134) are listed one by one: a picture saved by a paint program
// with a slightly different palette still walks, and no other tolerance exists.
constexpr auto kTerrainTable = std::to_array<TerrainEntry>({
    {terrain::kRed, 'R', 0},     {terrain::kYellow, 'Y', 0}, {terrain::kBlue, 'B', 0},
    {terrain::kOlive, 0, 0},     {RGB(132, 130, 0), 0, 0},   {RGB(132, 132, 0), 0, 0},
    {RGB(132, 134, 0), 0, 0},    {terrain::kPink, 0, 0},     {RGB(255, 130, 132), 0, 0},
    {RGB(255, 132, 132), 0, 0},  {RGB(255, 134, 132), 0, 0}, {terrain::kLightYellow, 0, 0},
    {RGB(255, 255, 132), 0, 0},  {terrain::kGreen, 0, 1},    {terrain::kCyan, 0, 1},
    {terrain::kLightCyan, 0, 1}, {RGB(132, 255, 255), 0, 1}, {terrain::kMagenta, 0, 2},
    {terrain::kBlack, 0, 3},     {terrain::kWhite, 0, 3},
});
static_assert(kTerrainTable.size() == 20);

}  // namespace

std::span<const TerrainEntry> terrain::table() { return kTerrainTable; }

const TerrainEntry* terrain::find(COLORREF colour) {
    // The whole 32-bit value is compared, so CLR_INVALID (a point outside a picture) is no white.
    const auto* e = std::find_if(kTerrainTable.begin(), kTerrainTable.end(),
                                 [colour](const TerrainEntry& t) { return t.colour == colour; });
    return e == kTerrainTable.end() ? nullptr : e;
}

terrain::Verdict terrain::judge(COLORREF colour, int level) {
    const TerrainEntry* entry = find(colour);
    if (!entry) return {};
    if (entry->answer != 0) return {false, entry->answer, Rule::Answer, 0};
    if (entry->openFrom == 0) return {true, 0, Rule::Path, 0};
    const bool open = level >= entry->openFrom;
    return {open, 0, open ? Rule::Opened : Rule::Closed, entry->openFrom};
}

}  // namespace pamuri
