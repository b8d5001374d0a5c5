// Map files that are no pictures, pictures the game reads in a way of its own, and rectangles kept
// inside the pictures they are about.
#include "check/map_files.h"

#include "world/picture_file.h"

#include <string>

namespace pamuri::check {

namespace {

namespace fs = std::filesystem;

// Her image: 48 pixels wide, her feet 71 rows below its top.
constexpr int kHerWidth = 48, kHerHeight = 71;

Finding pictureFinding(const std::string& code, Severity severity, const std::string& file, std::string message) {
    Finding f;
    f.code = code;
    f.severity = severity;
    f.file = file;
    f.message = std::move(message);
    return f;
}

// What a name that is not a regular file is, or nothing for a regular file.
std::optional<std::string> notAFile(const fs::directory_entry& entry) {
    std::error_code ec;
    if (entry.is_symlink(ec) && !fs::exists(entry.path(), ec)) return "a broken link";
    const fs::file_status s = fs::status(entry.path(), ec);
    if (ec) return "a file that cannot be opened";
    switch (s.type()) {
        case fs::file_type::regular: return std::nullopt;
        case fs::file_type::directory: return "a folder";
        case fs::file_type::fifo: return "a FIFO (named pipe)";
        case fs::file_type::socket: return "a socket";
        case fs::file_type::block:
        case fs::file_type::character: return "a device";
        default: return "no regular file";
    }
}

}  // namespace

std::vector<Finding> lintMapFiles(const fs::path& dir, PictureSource& pictures) {
    std::vector<Finding> findings;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() != ".bmp") continue;
        const std::string file = fs::relative(it->path(), dir, ec).generic_string();
        const std::string path = it->path().string();
        if (const std::optional<std::string> what = notAFile(*it)) {
            findings.push_back(pictureFinding(
                "not-a-picture", Severity::Error, file,
                "this is " + *what + ", not a picture file: the game never loads it, and an edge or passage "
                "that leads to this name finds no map; put a BMP picture here or remove it"));
            continue;
        }
        const std::optional<Bitmap> picture = pictures.read(path);
        const PictureNotes notes = pictureNotes(path);
        if (!picture) {
            if (notes.zeroMask)
                findings.push_back(pictureFinding(
                    "zero-mask", Severity::Error, file,
                    "the picture's colour masks include one of 0, so no colour of it can be told and the game "
                    "does not load it; save it again as a 24-bit BMP"));
            else
                findings.push_back(pictureFinding(
                    "not-a-picture", Severity::Error, file,
                    "this file does not read as a picture the game takes (a BMP with a known header, within "
                    "16384 x 16384 and 64 million pixels, complete): the game never loads it; save it again "
                    "as a 24-bit BMP"));
            continue;
        }
        if (notes.beyondPalette > 0) {
            Finding f = pictureFinding(
                "palette-index", Severity::Warning, file,
                std::to_string(notes.beyondPalette) + (notes.beyondPalette == 1 ? " pixel holds" : " pixels hold") +
                    " a colour number past the end of the picture's palette: the game reads them as its first "
                    "colour, which another program may show otherwise; save the picture again as a 24-bit BMP");
            f.rect = notes.beyondPaletteArea;
            findings.push_back(std::move(f));
        }
        if (picture->width() < kHerWidth || picture->height() < kHerHeight)
            findings.push_back(pictureFinding(
                "small-picture", Severity::Warning, file,
                "the picture is " + std::to_string(picture->width()) + " x " + std::to_string(picture->height()) +
                    " pixels, smaller than she is (" + std::to_string(kHerWidth) + " x " +
                    std::to_string(kHerHeight) + "): she stands partly outside it and what is found on it is cut "
                    "to its edges; make it at least " + std::to_string(kHerWidth) + " x " +
                    std::to_string(kHerHeight)));
    }
    return findings;
}

void clipToPictures(std::vector<Finding>& findings, const fs::path& dir, PictureSource& pictures) {
    for (Finding& f : findings) {
        if (!f.rect || !f.file.ends_with(".bmp")) continue;
        const std::optional<Bitmap> picture = pictures.read((dir / f.file).string());
        if (!picture) continue;
        const QRect inside = *f.rect & QRect(0, 0, picture->width(), picture->height());
        if (inside.isEmpty())
            f.rect.reset();
        else
            f.rect = inside;
    }
}

}  // namespace pamuri::check
