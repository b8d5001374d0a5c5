// Picture files that do not read, pictures the game reads in a way of its own, and rectangles kept
// inside the pictures they are about.
#include "check/map_files.h"

#include "core/chara_geometry.h"
#include "world/picture_file.h"

#include <string>

namespace pamuri::check {

namespace {

// She is as wide as her image and as high as the row of her feet below its top.
constexpr int kHerWidth = kCharWidth, kHerHeight = kFootRow;

// The finding starts without a rectangle, so it is about the file as a whole unless the caller
// sets one.
Finding pictureFinding(const std::string& code, Severity severity, const std::string& file, std::string message) {
    Finding f;
    f.code = code;
    f.severity = severity;
    f.file = file;
    f.message = std::move(message);
    return f;
}

}  // namespace

// The notes are taken from the file at path, apart from the decoded picture, so they are there
// even when picture is null. A null picture gives exactly one finding. A picture that was read can
// give none, one or both of the later two.
std::vector<Finding> lintPictureFile(const std::string& path, const std::string& file, const Bitmap* picture) {
    std::vector<Finding> findings;
    const PictureNotes notes = pictureNotes(path);
    if (!picture) {
        if (notes.zeroMask)
            findings.push_back(pictureFinding(
                "zero-mask", Severity::Error, file,
                "the picture's colour masks include one of 0, so no colour of it can be told and the game "
                "does not load it; save it again as a 24-bit BMP"));
        else
            findings.push_back(pictureFinding(
                "not-a-picture", Severity::Warning, file,
                "this file does not read as a picture the game takes (a BMP with a known header, within "
                "16384 x 16384 and 64 million pixels, complete): the game never loads it; save it again "
                "as a 24-bit BMP"));
        // Everything below reads the picture's size through the pointer, so a null picture has to
        // leave here.
        return findings;
    }
    if (notes.beyondPalette > 0) {
        Finding f = pictureFinding(
            "palette-index", Severity::Warning, file,
            std::to_string(notes.beyondPalette) + (notes.beyondPalette == 1 ? " pixel holds" : " pixels hold") +
                " a colour number past the end of the picture's palette: the game reads them as its first "
                "colour, which another program may show otherwise; save the picture again as a 24-bit BMP");
        // One rectangle stands for all the pixels counted in the message, however scattered they
        // are.
        f.rect = notes.beyondPaletteArea;
        findings.push_back(std::move(f));
    }
    // One short side is enough, and a picture of exactly her size passes.
    if (picture->width() < kHerWidth || picture->height() < kHerHeight)
        findings.push_back(pictureFinding(
            "small-picture", Severity::Warning, file,
            "the picture is " + std::to_string(picture->width()) + " x " + std::to_string(picture->height()) +
                " pixels, smaller than she is (" + std::to_string(kHerWidth) + " x " +
                std::to_string(kHerHeight) + "): she stands partly outside it and what is found on it is cut "
                "to its edges; make it at least " + std::to_string(kHerWidth) + " x " +
                std::to_string(kHerHeight)));
    return findings;
}

// Changes the findings in place and never removes one: a finding whose rectangle is dropped keeps
// its code and message.
void clipToPictures(std::vector<Finding>& findings, const PictureSizes& sizes) {
    for (Finding& f : findings) {
        if (!f.rect) continue;
        const auto size = sizes.find(f.file);
        // Without a known size there is nothing to cut to, so the rectangle stays as it is.
        if (size == sizes.end()) continue;
        // In a 100 x 80 picture, a 20 x 20 rectangle at (90, 70) is cut to 10 x 10 at the same
        // corner.
        const QRect inside = *f.rect & QRect(QPoint(0, 0), size->second);
        if (inside.isEmpty())
            f.rect.reset();
        else
            f.rect = inside;
    }
}

}  // namespace pamuri::check
