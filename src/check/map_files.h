// The checks on a map's picture file itself: a file the game does not read as a picture, what the
// game reads in a way of its own, and a picture smaller than she is.
#pragma once

#include "check/finding.h"
#include "gfx/bitmap.h"

#include <QSize>
#include <map>
#include <string>
#include <vector>

namespace pamuri::check {

// not-a-picture (a regular file that does not read as a picture), zero-mask, palette-index and
// small-picture for the picture file at path, named file; picture is what the game read from it,
// or null.
std::vector<Finding> lintPictureFile(const std::string& path, const std::string& file, const Bitmap* picture);

// Each picture's size, by its name relative to the checked folder.
using PictureSizes = std::map<std::string, QSize>;

// Cuts every finding's rectangle to the picture it is about; a rectangle wholly outside is dropped.
void clipToPictures(std::vector<Finding>& findings, const PictureSizes& sizes);

}  // namespace pamuri::check
