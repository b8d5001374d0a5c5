// Terrain colours by name for the checker's messages: the colour, its value and what it is.
#include "check/lint_parts.h"
#include "check/world_views.h"
#include "world/colour_match.h"
#include "core/terrain.h"


namespace pamuri::check {

namespace {

std::string kind(const terrain::TerrainEntry& e) {
    if (e.answer != 0) return "answer area";
    if (e.openFrom == 0) return "path";
    if (e.colour == terrain::kMagenta) return "passage, open from level " + std::to_string(e.openFrom);
    return "ground open from level " + std::to_string(e.openFrom);
}

}  // namespace

std::string colourText(COLORREF c) { return terrain::rgbText(c); }

std::string terrainName(COLORREF colour) {
    if (!terrain::find(colour)) return "wall " + colourText(colour);
    return terrain::colourName(colour).english;
}

std::string describeTerrain(COLORREF colour) {
    const terrain::TerrainEntry* e = terrain::find(colour);
    if (!e) return colourText(colour) + " (wall)";
    // Only the plain values have a name of their own here; a near value is told by its numbers.
    const terrain::ColourName& named = terrain::colourName(colour);
    const std::string name = named.colour == colour ? std::string(named.english) + ' ' : std::string();
    return name + colourText(colour) + " (" + kind(*e) + ')';
}

}  // namespace pamuri::check
