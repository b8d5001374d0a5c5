// The entry check on a neighbouring picture: where the character would stand in it, and whether
// the ground under her feet there lets her in.
#include "core/chara_geometry.h"
#include "core/direction.h"
#include "view/pamuri_view.h"
#include "world/map_judgement.h"
#include "world/picture_file.h"

#include <algorithm>
#include <filesystem>

namespace pamuri {

namespace {

constexpr std::size_t kCheckedPictures = 4;  // one neighbour for each direction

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

// What identifies a file's present content well enough: a picture saved anew changes its
// modification time.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
};

std::optional<FileStamp> stampOf(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return FileStamp{size,
                     std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count()};
}

std::vector<COLORREF> rowOf(const Bitmap& b, int y) {
    std::vector<COLORREF> out;
    if (y < 0 || y >= b.height()) return out;
    out.reserve(static_cast<std::size_t>(b.width()));
    for (int x = 0; x < b.width(); ++x) out.push_back(b.pixel(x, y));
    return out;
}

std::vector<COLORREF> columnOf(const Bitmap& b, int x) {
    std::vector<COLORREF> out;
    if (x < 0 || x >= b.width()) return out;
    out.reserve(static_cast<std::size_t>(b.height()));
    for (int y = 0; y < b.height(); ++y) out.push_back(b.pixel(x, y));
    return out;
}

// A point of a kept line; outside the picture it reads as CLR_INVALID, as from the picture.
COLORREF at(const std::vector<COLORREF>& line, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < line.size() ? line[static_cast<std::size_t>(i)]
                                                               : CLR_INVALID;
}

}  // namespace

EntryJudgement judgeEntry(const GameState& s, QSize size, const std::function<COLORREF(QPoint)>& pixelAt) {
    EntryJudgement j;
    const int w = size.width(), h = size.height();
    // A vertical move needs the new picture to reach at least the character's right side.
    const bool vertical = isVertical(s.facing);
    if (vertical && w < s.charX + kCharWidth) {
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

EntryJudgement judgeEntry(const GameState& s, const Bitmap* picture) {
    if (!picture) return {};
    return judgeEntry(s, picture->image().size(), [picture](QPoint p) { return picture->pixel(p.x(), p.y()); });
}

int CPamuriView::preBmpRead(std::string path) {
    keptCandidate_.reset();
    lastEntry_ = {};
    const std::optional<FileStamp> stamp = stampOf(path);
    auto known = std::find_if(checkedPictures_.begin(), checkedPictures_.end(), [&](const CheckedPicture& c) {
        return stamp && c.path == path && c.fileSize == stamp->size && c.modified == stamp->modified &&
               c.stepX == s_.stepX;
    });
    std::optional<Bitmap> picture;
    if (known == checkedPictures_.end()) {
        // A file that is no readable picture has no ground to stand on: a refused entry.
        picture = loadPicture(path);
        std::erase_if(checkedPictures_, [&](const CheckedPicture& c) { return c.path == path; });
        if (stamp) {
            CheckedPicture c;
            c.path = path;
            c.fileSize = stamp->size;
            c.modified = stamp->modified;
            c.readable = picture.has_value();
            c.stepX = s_.stepX;
            if (picture) {
                const Bitmap& p = *picture;
                c.width = p.width();
                c.height = p.height();
                c.bottomRow = rowOf(p, c.height - 2);
                c.row77 = rowOf(p, 77);
                c.column24 = columnOf(p, 24);
                if (s_.stepX != 0) c.rightColumn = columnOf(p, s_.stepX * ((c.width - kCharWidth) / s_.stepX) + kCharHalfWidth);
            }
            if (checkedPictures_.size() >= kCheckedPictures) checkedPictures_.erase(checkedPictures_.begin());
            checkedPictures_.push_back(std::move(c));
            known = checkedPictures_.end() - 1;
        } else if (!picture) {
            return 0;
        }
    }
    if (!picture && !known->readable) return 0;

    // The entry probes one of four lines of the picture, which a picture checked before keeps.
    const QSize size = picture ? picture->image().size() : QSize(known->width, known->height);
    const EntryJudgement j = judgeEntry(s_, size, [&](QPoint p) {
        if (picture) return picture->pixel(p.x(), p.y());
        switch (s_.facing) {
            case kUp: return at(known->bottomRow, p.x());
            case kRight: return at(known->column24, p.y());
            case kDown: return at(known->row77, p.x());
            case kLeft: return at(known->rightColumn, p.y());
            default: return CLR_INVALID;
        }
    });
    lastEntry_ = j;
    using Kind = EntryJudgement::Kind;
    if (j.kind != Kind::Refused && j.kind != Kind::Accepted) return 0;
    // The entry point is classified as a step's probe is: the code it leaves, and the author's
    // report in edit mode.
    TerrainCheck(j.colour);
    if (j.kind == Kind::Refused) return 0;

    s_.charX = j.to.x();
    s_.charY = j.to.y();
    if (picture) keptCandidate_ = KeptPicture{std::move(path), std::move(*picture)};
    return 1;
}

}  // namespace pamuri
