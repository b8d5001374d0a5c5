// The entry check on a neighbouring picture: where the character would stand in it, and whether
// the ground under her feet there lets her in.
#include "view/pamuri_view.h"
#include "world/picture_file.h"

namespace pamuri {

namespace {

struct Entry {
    int x, y;            // the character's new top-left corner
    int probeX, probeY;  // her foot point there
};

// The spot on the side opposite the edge she left, for a picture w by h. Entering at the right
// edge snaps her to the step grid; every other entry keeps the coordinate along the edge.
std::optional<Entry> entryFor(int facing, int charX, int charY, int stepX, int w, int h) {
    switch (facing) {
        case 1: return Entry{charX, h - 77, charX + 24, h - 2};
        case 2: return Entry{0, charY, 24, charY + 71};
        case 3: return Entry{charX, 0, charX + 24, 77};
        case 4: {
            const int x = stepX * ((w - 48) / stepX);
            return Entry{x, charY, x + 24, charY + 71};
        }
        default: return std::nullopt;
    }
}

}  // namespace

int CPamuriView::preBmpRead(std::string path) {
    keptCandidate_.reset();
    // A file that is no readable picture has no ground to stand on: a refused entry.
    std::optional<Bitmap> picture = readPicture(path);
    if (!picture) return 0;
    const int w = picture->width(), h = picture->height();

    // A vertical move needs the new picture to reach at least the character's right side.
    const bool vertical = s_.facing == 1 || s_.facing == 3;
    if (vertical && w < s_.charX + 48) return 0;

    const std::optional<Entry> entry = entryFor(s_.facing, s_.charX, s_.charY, s_.stepX, w, h);
    if (!entry) return 0;
    // Outside the picture the read gives CLR_INVALID, which is a wall.
    const COLORREF colour = picture->pixel(entry->probeX, entry->probeY);
    if (TerrainCheck(colour) == 0) return 0;

    s_.charX = entry->x;
    s_.charY = entry->y;
    keptCandidate_ = KeptPicture{std::move(path), std::move(*picture)};
    return 1;
}

}  // namespace pamuri
