// The checks on the map files themselves: what is named like a map's picture but is none, what the
// game reads in a way of its own, and pictures smaller than she is.
#pragma once

#include "check/finding.h"
#include "platform/services.h"

#include <filesystem>
#include <vector>

namespace pamuri::check {

// not-a-picture (a FIFO, a folder, a broken link or a file that does not read as a picture, named
// .bmp under dir), zero-mask, palette-index and small-picture. pictures reads each picture once.
std::vector<Finding> lintMapFiles(const std::filesystem::path& dir, PictureSource& pictures);

// Cuts every finding's rectangle to the picture it is about; a rectangle wholly outside is dropped.
void clipToPictures(std::vector<Finding>& findings, const std::filesystem::path& dir, PictureSource& pictures);

}  // namespace pamuri::check
