// Terrain colours by name for the checker's messages: the colour, its value and what it is.
#include "check/lint_parts.h"
#include "check/world_views.h"
#include "world/colour_match.h"
#include "world/terrain.h"

#include <array>
#include <utility>

namespace pamuri::check {

namespace {

constexpr auto kNames = std::to_array<std::pair<COLORREF, const char*>>({
    {terrain::kRed, "red"},
    {terrain::kYellow, "yellow"},
    {terrain::kBlue, "blue"},
    {terrain::kOlive, "olive"},
    {terrain::kPink, "pink"},
    {terrain::kLightYellow, "light yellow"},
    {terrain::kGreen, "green"},
    {terrain::kCyan, "cyan"},
    {terrain::kLightCyan, "light cyan"},
    {terrain::kMagenta, "magenta"},
    {terrain::kBlack, "black"},
    {terrain::kWhite, "white"},
});

std::string kind(const terrain::TerrainEntry& e) {
    if (e.answer != 0) return "answer area";
    if (e.openFrom == 0) return "path";
    if (e.colour == terrain::kMagenta) return "passage, open from level " + std::to_string(e.openFrom);
    return "ground open from level " + std::to_string(e.openFrom);
}

}  // namespace

std::string colourText(COLORREF c) {
    return std::to_string(GetRValue(c)) + ',' + std::to_string(GetGValue(c)) + ',' +
           std::to_string(GetBValue(c));
}

std::string terrainName(COLORREF colour) {
    if (!terrain::find(colour)) return "wall " + colourText(colour);
    // The near values of the table go by the name of the colour they are near.
    const char* best = "";
    int steps = 256;
    for (const auto& [c, n] : kNames)
        if (const int d = terrain::colourSteps(colour, c); d < steps) best = n, steps = d;
    return best;
}

std::string describeTerrain(COLORREF colour) {
    const terrain::TerrainEntry* e = terrain::find(colour);
    if (!e) return colourText(colour) + " (wall)";
    std::string name;
    for (const auto& [c, n] : kNames)
        if (c == colour) name = std::string(n) + ' ';
    return name + colourText(colour) + " (" + kind(*e) + ')';
}

}  // namespace pamuri::check
