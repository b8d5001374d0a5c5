// The judgements of the map changes: the grid names, the edges' search along a grid line, the
// entry into a neighbour and the passage's two ways.
#include "core/map_judgement.h"

#include "core/chara_geometry.h"
#include "core/direction.h"

#include <filesystem>
#include <string_view>

namespace pamuri {

namespace {

int digitValue(char c) {
    const std::size_t at = std::string_view("0123456789").find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The k-th try along the grid line: after 9 comes 1 and before 1 comes 9, so the ninth try of a
// digit from 1 to 9 is the map itself.
int candidateDigit(int direction, int digit, int k) {
    if (direction == kUp || direction == kRight) {
        const int d = digit + k;
        return d > 9 ? d - 9 : d;
    }
    const int d = digit - k;
    return d < 1 ? d + 9 : d;
}

struct Entry {
    int x, y;            // the character's new top-left corner
    int probeX, probeY;  // her foot point there
};

// The spot on the side opposite the edge she left, for a picture w by h. Entering at the right
// edge snaps her to the step grid; every other entry keeps the coordinate along the edge.
std::optional<Entry> entryFor(int facing, int charX, int charY, int stepX, int w, int h) {
    switch (facing) {
        case kUp: return Entry{charX, h - 77, charX + kCharHalfWidth, h - 2};
        case kRight: return Entry{0, charY, kCharHalfWidth, charY + kFootRow};
        case kDown: return Entry{charX, 0, charX + kCharHalfWidth, 77};
        case kLeft: {
            const int x = stepX * ((w - kCharWidth) / stepX);
            return Entry{x, charY, x + kCharHalfWidth, charY + kFootRow};
        }
        default: return std::nullopt;
    }
}

}  // namespace

bool mapPictureExists(const std::string& mapName) {
    std::error_code ec;
    return std::filesystem::is_regular_file(mapName + ".bmp", ec);
}

std::optional<GridName> gridName(const std::string& mapName) {
    if (mapName.size() < 3) return std::nullopt;
    GridName g;
    g.stem = mapName.substr(0, mapName.size() - 3);
    g.cell = mapName.substr(mapName.size() - 3);
    g.x = digitValue(g.cell[0]);
    g.y = digitValue(g.cell[2]);
    if (g.x < 0 || g.y < 0) return std::nullopt;
    return g;
}

EdgeJudgement judgeEdge(const std::string& mapName, int direction,
                        const std::function<bool(const std::string&)>& pictureExists) {
    EdgeJudgement j;
    const std::optional<GridName> here = gridName(mapName);
    if (!here) return j;
    j.hereCell = here->index();
    if (!isDirection(direction)) {
        j.kind = EdgeJudgement::Kind::NoDirection;
        return j;
    }
    // Up and down change the vertical digit, right and left the horizontal one.
    const bool vertical = isVertical(direction);
    std::string cell = here->cell;
    for (int k = 1; k <= 9; ++k) {
        const int digit = candidateDigit(direction, vertical ? here->y : here->x, k);
        cell[vertical ? 2 : 0] = static_cast<char>('0' + digit);
        j.searched.push_back(here->stem + cell);
        if (pictureExists(j.searched.back())) {
            j.kind = EdgeJudgement::Kind::Neighbour;
            j.target = j.searched.back();
            j.targetCell = (vertical ? here->x : digit) * 10 + (vertical ? digit : here->y);
            return j;
        }
    }
    j.kind = EdgeJudgement::Kind::NoNeighbour;
    return j;
}

PassageJudgement judgePassage(const PlayState& s) {
    // A spot at (0, 0) or beyond the top-left corner counts as no return point.
    if (s.returnX <= 0 && s.returnY <= 0) return {true, false};
    return {false, s.mapBaseName != s.returnMapName};
}

EntryJudgement judgeEntry(const PlayState& s, QSize size, const std::function<COLORREF(QPoint)>& pixelAt) {
    EntryJudgement j;
    const int w = size.width(), h = size.height();
    // A vertical move needs the new picture to reach at least the character's right side.
    if (isVertical(s.facing) && w < s.charX + kCharWidth) {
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
    const bool inside = j.probe.x() >= 0 && j.probe.x() < w && j.probe.y() >= 0 && j.probe.y() < h;
    j.colour = inside ? pixelAt(j.probe) : CLR_INVALID;
    j.verdict = terrain::judge(j.colour, s.level);
    j.kind = j.verdict.passable ? EntryJudgement::Kind::Accepted : EntryJudgement::Kind::Refused;
    return j;
}

EntryJudgement judgeEntry(const PlayState& s, const PixelView* picture) {
    if (!picture) return {};
    return judgeEntry(s, QSize(picture->width(), picture->height()),
                      [picture](QPoint p) { return picture->pixel(p.x(), p.y()); });
}

}  // namespace pamuri
