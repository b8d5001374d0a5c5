// The checks that read one map's files on their own: its script's text and its picture's colours.
#pragma once

#include "check/finding.h"
#include "gfx/bitmap.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pamuri::check {

// Findings about the script mapName + ".txt" and the picture mapName + ".bmp" under dir. mapName
// is relative to dir, with '/', without extension ("tekku/tekku1-1"). picture is that map's
// picture as the game reads it, or null when it does not read (the caller reads each picture once
// and shares it).
std::vector<Finding> lintMap(const std::filesystem::path& dir, const std::string& mapName, const Bitmap* picture);

}  // namespace pamuri::check
