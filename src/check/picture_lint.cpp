// The picture lints: wall colours a few steps from a terrain colour, and blended colours along the
// edges of terrain areas. Colours are classified by the game's terrain table, pixel by pixel once.
#include "check/colour_cache.h"
#include "check/lint_parts.h"
#include "world/colour_match.h"
#include "core/terrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pamuri::check {

namespace {

constexpr int kMaxAreas = 8;   // findings of one code for one picture
// An anti-aliased edge blends in as many shades as the edge has slopes; an outline drawn beside a
// path in one or two shades of its own is decoration.
constexpr std::size_t kBlendShades = 3;

// What a pixel is, in one byte: a terrain colour (its index in the table), a wall that nearly is
// one (kNear + that index), a wall blended across an edge (kSoft + the index into kAcross of the
// terrain side), or any other wall.
constexpr std::uint8_t kNear = 0x40, kSoft = 0x80, kWall = 0xFF;
constexpr bool isTerrain(std::uint8_t c) { return c < kNear; }
constexpr bool isNear(std::uint8_t c) { return c >= kNear && c < kSoft; }
constexpr bool isSoft(std::uint8_t c) { return c >= kSoft && c < kWall; }

std::uint8_t classify(COLORREF colour, std::span<const terrain::TerrainEntry> table) {
    if (const terrain::TerrainEntry* e = terrain::find(colour)) return static_cast<std::uint8_t>(e - table.data());
    const terrain::Nearest n = terrain::nearest(colour);
    if (n.entry && n.steps <= terrain::kNearSteps) return static_cast<std::uint8_t>(kNear + (n.entry - table.data()));
    return kWall;
}

// Which table entries a colour can be near at all: a colour is near an entry only when each of its
// channels is within kNearSteps of the entry's (colourSteps is the largest channel difference), so
// most walls are told from their channels alone, without a search of the table.
class NearFilter {
public:
    explicit NearFilter(std::span<const terrain::TerrainEntry> table) {
        for (std::size_t e = 0; e < table.size() && e < 64; ++e)
            for (int k = 0; k < 3; ++k) {
                const int v = static_cast<int>((table[e].colour >> (8 * k)) & 0xFF);
                for (int c = std::max(0, v - terrain::kNearSteps); c <= std::min(255, v + terrain::kNearSteps); ++c)
                    masks_[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] |= std::uint64_t{1} << e;
            }
    }
    bool mayBeNear(COLORREF c) const {
        return (masks_[0][c & 0xFF] & masks_[1][(c >> 8) & 0xFF] & masks_[2][(c >> 16) & 0xFF]) != 0;
    }

private:
    std::array<std::array<std::uint64_t, 256>, 3> masks_{};
};

struct Area {
    QRect rect;
    int pixels = 0;
    COLORREF wall = CLR_INVALID;     // its commonest wall colour (the lowest value of equally common ones)
    COLORREF terrain = CLR_INVALID;  // the terrain colour it borders or nearly is
};

// The wall colours of one area near a terrain colour, counted in the cube of colours within
// kNearSteps of it in each channel; only the cells used are cleared for the next area.
class NearColours {
public:
    void add(COLORREF wall, COLORREF meant) {
        std::size_t cell = 0;
        for (int k = 2; k >= 0; --k) {
            const int d = static_cast<int>((wall >> (8 * k)) & 0xFF) - static_cast<int>((meant >> (8 * k)) & 0xFF);
            cell = cell * kSide + static_cast<std::size_t>(std::clamp(d, -terrain::kNearSteps, terrain::kNearSteps) +
                                                           terrain::kNearSteps);
        }
        if (counts_[cell]++ == 0) used_.push_back({cell, wall});
    }
    // The commonest, then forgets them all.
    COLORREF takeCommonest() {
        COLORREF best = CLR_INVALID;
        int most = 0;
        for (const auto& [cell, colour] : used_) {
            const int n = counts_[cell];
            if (n > most || (n == most && colour < best)) best = colour, most = n;
            counts_[cell] = 0;
        }
        used_.clear();
        return best;
    }

private:
    static constexpr std::size_t kSide = 2 * terrain::kNearSteps + 1;
    std::array<int, kSide * kSide * kSide> counts_{};
    std::vector<std::pair<std::size_t, COLORREF>> used_;
};

// The largest areas of one kind, kept as they are found: however many areas a picture has, only
// those reported are held. Of equal areas the first found is kept, as a stable sort would.
class Largest {
public:
    void offer(Area&& a) {
        ++count_;
        if (kept_.size() == kMaxAreas && a.pixels <= kept_.back().pixels) return;
        auto at = std::upper_bound(kept_.begin(), kept_.end(), a.pixels,
                                   [](int pixels, const Area& k) { return pixels > k.pixels; });
        kept_.insert(at, std::move(a));
        if (kept_.size() > kMaxAreas) kept_.pop_back();
    }
    const std::vector<Area>& kept() const { return kept_; }
    std::size_t count() const { return count_; }

private:
    std::vector<Area> kept_;
    std::size_t count_ = 0;
};

class PictureLint {
public:
    PictureLint(const Bitmap& picture, const std::string& file)
        : picture_(picture),
          file_(file),
          w_(picture.width()),
          h_(picture.height()),
          table_(terrain::table()),
          class_(std::size_t(w_) * h_) {}

    std::vector<Finding> run(PictureSummary& summary) {
        classifyPixels(summary);
        markSoftEdges();
        std::vector<Finding> findings =
            report("near-miss", nearAreas(), [&](const Area& a) { return nearMessage(a); });
        std::vector<Finding> soft =
            report("soft-edge", softAreas(), [&](const Area& a) { return softMessage(a); });
        findings.insert(findings.end(), soft.begin(), soft.end());
        return findings;
    }

private:
    COLORREF at(int x, int y) const {
        return fromQRgb(reinterpret_cast<const QRgb*>(picture_.image().constScanLine(y))[x]);
    }
    std::size_t index(int x, int y) const { return std::size_t(y) * w_ + x; }

    // The one pass over the pixels: each pixel's class, and where the answer colours lie.
    void classifyPixels(PictureSummary& summary) {
        const NearFilter filter(table_);
        ColourCache known([this](COLORREF c) { return classify(c, table_); });
        for (int y = 0; y < h_; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture_.image().constScanLine(y));
            std::uint8_t* out = class_.data() + index(0, y);
            for (int x = 0; x < w_; ++x) {
                const COLORREF c = fromQRgb(row[x]);
                if (!filter.mayBeNear(c)) {
                    out[x] = kWall;
                    continue;
                }
                out[x] = known(c);
                if (isTerrain(out[x])) noteAnswer(summary, out[x], x, y);
            }
        }
    }

    void noteAnswer(PictureSummary& summary, std::uint8_t entry, int x, int y) {
        const char answer = table_[entry].answer;
        if (answer == 0) return;
        const std::size_t slot = answer == 'B' ? 0 : answer == 'R' ? 1 : 2;
        std::optional<QRect>& area = summary.answerArea[slot];
        area = area ? area->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
    }

    // A wall pixel beside a terrain pixel is a blend when it lies between that terrain colour and
    // the colour on its other side; it belongs to the edge of that terrain pixel's area.
    void markSoftEdges() {
        const auto colour = [this](int x, int y) { return at(x, y); };
        const auto terrainAt = [this](int x, int y) { return isTerrain(class_[index(x, y)]); };
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                std::uint8_t& c = class_[index(x, y)];
                if (c != kWall) continue;
                const int k = terrain::blendAcross(x, y, w_, h_, colour, terrainAt);
                if (k >= 0) c = static_cast<std::uint8_t>(kSoft + k);
            }
        }
    }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    // Flood fill from start over the pixels that pass, side or corner neighbours; each pixel
    // filled is handed to visit.
    template <typename Pass, typename Visit>
    void fill(std::size_t start, std::vector<bool>& seen, Pass pass, Visit visit) const {
        std::vector<std::uint32_t>& stack = stack_;
        stack.assign(1, static_cast<std::uint32_t>(start));
        seen[start] = true;
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            visit(i);
            const int x = int(i % w_), y = int(i / w_);
            for (int d = 0; d < 9; ++d) {
                const int nx = x + d % 3 - 1, ny = y + d / 3 - 1;
                if (!inside(nx, ny) || seen[index(nx, ny)] || !pass(index(nx, ny))) continue;
                seen[index(nx, ny)] = true;
                stack.push_back(static_cast<std::uint32_t>(index(nx, ny)));
            }
        }
    }

    // Touching wall pixels that are nearly the same terrain colour.
    Largest nearAreas() const {
        Largest largest;
        std::vector<bool> seen(class_.size());
        for (std::size_t start = 0; start < class_.size(); ++start) {
            if (!isNear(class_[start]) || seen[start]) continue;
            const std::uint8_t meant = class_[start];
            Area area;
            area.terrain = table_[meant - kNear].colour;
            fill(
                start, seen, [&](std::size_t i) { return class_[i] == meant; },
                [&](std::size_t i) {
                    addPixel(area, i);
                    walls_.add(at(int(i % w_), int(i / w_)), area.terrain);
                });
            area.wall = walls_.takeCommonest();
            largest.offer(std::move(area));
        }
        return largest;
    }

    // The blends along the edge of each terrain area: one area of findings for each. A terrain area
    // is filled when the first blend beside it is met, and every blend that borders a pixel of it
    // is counted then; nothing the size of the picture is kept beyond one bit a pixel.
    Largest softAreas() const {
        Largest largest;
        std::vector<bool> seen(class_.size()), counted(class_.size());
        for (std::size_t i = 0; i < class_.size(); ++i) {
            if (!isSoft(class_[i]) || counted[i]) continue;
            const std::size_t t = terrainSide(i);
            const COLORREF colour = at(int(t % w_), int(t / w_));
            Area a;
            a.terrain = colour;
            std::array<COLORREF, kBlendShades> shades{};
            std::size_t shadeCount = 0;
            fill(
                t, seen, [&](std::size_t j) { return at(int(j % w_), int(j / w_)) == colour; },
                [&](std::size_t j) {
                    const int x = int(j % w_), y = int(j / w_);
                    for (const auto& [dx, dy] : terrain::kAcross) {
                        if (!inside(x - dx, y - dy)) continue;
                        const std::size_t s = index(x - dx, y - dy);
                        if (!isSoft(class_[s]) || counted[s] || terrainSide(s) != j) continue;
                        counted[s] = true;
                        const QRect point(x - dx, y - dy, 1, 1);
                        a.rect = a.pixels == 0 ? point : a.rect.united(point);
                        ++a.pixels;
                        const COLORREF shade = at(point.x(), point.y());
                        const auto end = shades.begin() + static_cast<std::ptrdiff_t>(shadeCount);
                        if (shadeCount < kBlendShades && std::find(shades.begin(), end, shade) == end)
                            shades[shadeCount++] = shade;
                    }
                });
            if (shadeCount >= kBlendShades) largest.offer(std::move(a));
        }
        return largest;
    }

    std::size_t terrainSide(std::size_t i) const {
        const auto [dx, dy] = terrain::kAcross[static_cast<std::size_t>(class_[i] - kSoft)];
        return index(int(i % w_) + dx, int(i / w_) + dy);
    }

    void addPixel(Area& area, std::size_t i) const {
        const QRect point(int(i % w_), int(i / w_), 1, 1);
        area.rect = area.pixels == 0 ? point : area.rect.united(point);
        ++area.pixels;
    }

    // One finding for each of the largest areas.
    template <typename Message>
    std::vector<Finding> report(const char* code, const Largest& areas, Message message) const {
        std::vector<Finding> findings;
        const std::vector<Area>& kept = areas.kept();
        for (std::size_t k = 0; k < kept.size(); ++k) {
            Finding f;
            f.code = code;
            f.severity = Severity::Warning;
            f.file = file_;
            f.rect = kept[k].rect;
            f.message = message(kept[k]);
            if (k + 1 == kept.size() && areas.count() > kept.size())
                f.message += " (and " + std::to_string(areas.count() - kept.size()) + " smaller areas like it)";
            findings.push_back(std::move(f));
        }
        return findings;
    }

    static std::string pixels(int n) { return std::to_string(n) + (n == 1 ? " pixel" : " pixels"); }

    std::string nearMessage(const Area& a) const {
        const COLORREF meant = a.terrain;
        return colourText(a.wall) + " is a wall; did you mean " + describeTerrain(meant) +
               "? Terrain colours must match exactly: paint these " + pixels(a.pixels) + " in " +
               colourText(meant);
    }

    std::string softMessage(const Area& a) const {
        const COLORREF edge = a.terrain;
        return "blended colours along the edge of " + describeTerrain(edge) + ": " + pixels(a.pixels) +
               " of anti-aliasing, each a wall where she is stopped. Paint the edge again without "
               "anti-aliasing (a hard brush), in exact terrain colours";
    }

    const Bitmap& picture_;
    const std::string& file_;
    const int w_, h_;
    std::span<const terrain::TerrainEntry> table_;
    std::vector<std::uint8_t> class_;  // each pixel's class, as above
    mutable std::vector<std::uint32_t> stack_;  // of the flood fill, kept from one area to the next
    mutable NearColours walls_;
};

}  // namespace

std::vector<Finding> lintPicture(const Bitmap& picture, const std::string& file, PictureSummary& summary) {
    summary = {};
    if (picture.empty()) return {};
    return PictureLint(picture, file).run(summary);
}

}  // namespace pamuri::check
