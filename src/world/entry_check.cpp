// The entry check on a neighbouring picture: where the character would stand in it, and whether
// the ground under her feet there lets her in.
#include "view/pamuri_view.h"
#include "world/map_judgement.h"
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

EntryJudgement judgeEntry(const GameState& s, const Bitmap* picture) {
    EntryJudgement j;
    if (!picture) return j;
    const int w = picture->width(), h = picture->height();
    // A vertical move needs the new picture to reach at least the character's right side.
    const bool vertical = s.facing == 1 || s.facing == 3;
    if (vertical && w < s.charX + 48) {
        j.kind = EntryJudgement::Kind::TooNarrow;
        return j;
    }
    const std::optional<Entry> entry = entryFor(s.facing, s.charX, s.charY, s.stepX, w, h);
    if (!entry) {
        j.kind = EntryJudgement::Kind::NoFacing;
        return j;
    }
    j.to = QPoint(entry->x, entry->y);
    j.probe = QPoint(entry->probeX, entry->probeY);
    // Outside the picture the read gives CLR_INVALID, which is a wall.
    j.colour = picture->pixel(entry->probeX, entry->probeY);
    j.verdict = terrain::judge(j.colour, s.level);
    j.kind = j.verdict.passable ? EntryJudgement::Kind::Accepted : EntryJudgement::Kind::Refused;
    return j;
}

int CPamuriView::preBmpRead(std::string path) {
    keptCandidate_.reset();
    // A file that is no readable picture has no ground to stand on: a refused entry.
    std::optional<Bitmap> picture = loadPicture(path);
    const EntryJudgement j = judgeEntry(s_, picture ? &*picture : nullptr);
    using Kind = EntryJudgement::Kind;
    if (j.kind != Kind::Refused && j.kind != Kind::Accepted) return 0;
    // The entry point is classified as a step's probe is: the code it leaves, and the author's
    // report in edit mode.
    TerrainCheck(j.colour);
    if (j.kind == Kind::Refused) return 0;

    s_.charX = j.to.x();
    s_.charY = j.to.y();
    keptCandidate_ = KeptPicture{std::move(path), std::move(*picture)};
    return 1;
}

}  // namespace pamuri
