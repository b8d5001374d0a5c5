// The picture lints: wall colours a few steps from a terrain colour, and blended colours along the
// edges of terrain areas. Colours are classified by the game's terrain table, pixel by pixel once.
#include "check/lint_parts.h"
#include "world/colour_match.h"
#include "core/terrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <unordered_map>

namespace pamuri::check {

namespace {

constexpr int kMaxAreas = 8;   // findings of one code for one picture
// An anti-aliased edge blends in as many shades as the edge has slopes; an outline drawn beside a
// path in one or two shades of its own is decoration.
constexpr std::size_t kBlendShades = 3;
constexpr std::uint8_t kWall = 0xFF;

// What a colour is: its index in the terrain table, and for a wall the index of the terrain
// colour it nearly is.
struct ColourClass {
    std::uint8_t terrain = kWall;
    std::uint8_t near = kWall;
};

ColourClass classify(COLORREF colour, std::span<const terrain::TerrainEntry> table) {
    ColourClass c;
    if (const terrain::TerrainEntry* e = terrain::find(colour)) {
        c.terrain = static_cast<std::uint8_t>(e - table.data());
        return c;
    }
    const terrain::Nearest n = terrain::nearest(colour);
    if (n.entry && n.steps <= terrain::kNearSteps) c.near = static_cast<std::uint8_t>(n.entry - table.data());
    return c;
}

struct Area {
    QRect rect;
    int pixels = 0;
    std::map<COLORREF, int> walls;    // the wall colours in it
    std::map<COLORREF, int> terrain;  // the terrain colour it borders or nearly is
};

template <typename T>
T mostCommon(const std::map<T, int>& counts) {
    return std::max_element(counts.begin(), counts.end(),
                            [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
}

class PictureLint {
public:
    PictureLint(const Bitmap& picture, const std::string& file)
        : picture_(picture),
          file_(file),
          w_(picture.width()),
          h_(picture.height()),
          table_(terrain::table()),
          terrain_(std::size_t(w_) * h_),
          near_(std::size_t(w_) * h_) {}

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
        std::unordered_map<COLORREF, ColourClass> known;
        COLORREF last = CLR_INVALID;
        ColourClass lastClass;
        for (int y = 0; y < h_; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture_.image().constScanLine(y));
            for (int x = 0; x < w_; ++x) {
                const COLORREF c = fromQRgb(row[x]);
                if (c != last) {
                    const auto [it, fresh] = known.try_emplace(c);
                    if (fresh) it->second = classify(c, table_);
                    last = c;
                    lastClass = it->second;
                }
                terrain_[index(x, y)] = lastClass.terrain;
                near_[index(x, y)] = lastClass.near;
                if (lastClass.terrain != kWall) noteAnswer(summary, lastClass.terrain, x, y);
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
        const auto isTerrain = [this](int x, int y) { return terrain_[index(x, y)] != kWall; };
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const std::size_t i = index(x, y);
                if (terrain_[i] != kWall || near_[i] != kWall) continue;
                const int k = terrain::blendAcross(x, y, w_, h_, colour, isTerrain);
                if (k < 0) continue;
                const auto [dx, dy] = terrain::kAcross[static_cast<std::size_t>(k)];
                soft_.push_back({i, index(x + dx, y + dy)});
            }
        }
    }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    // Flood fill from start over the pixels that pass, side or corner neighbours; each pixel
    // filled is handed to visit.
    template <typename Pass, typename Visit>
    void fill(std::size_t start, std::vector<bool>& seen, Pass pass, Visit visit) const {
        std::vector<std::size_t> stack{start};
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
                stack.push_back(index(nx, ny));
            }
        }
    }

    // Touching wall pixels that are nearly the same terrain colour.
    std::vector<Area> nearAreas() const {
        std::vector<Area> areas;
        std::vector<bool> seen(near_.size());
        for (std::size_t start = 0; start < near_.size(); ++start) {
            if (near_[start] == kWall || seen[start]) continue;
            const std::uint8_t meant = near_[start];
            Area& area = areas.emplace_back();
            fill(
                start, seen, [&](std::size_t i) { return near_[i] == meant; },
                [&](std::size_t i) {
                    addPixel(area, i);
                    ++area.terrain[table_[meant].colour];
                });
        }
        return areas;
    }

    // The blends along the edge of each terrain area: one area of findings for each.
    std::vector<Area> softAreas() const {
        if (soft_.empty()) return {};
        std::vector<int> areaOf(terrain_.size(), -1);
        std::vector<bool> seen(terrain_.size());
        std::vector<Area> areas;
        for (const auto& [pixel, within] : soft_) {
            if (areaOf[within] < 0) {
                const COLORREF colour = at(int(within % w_), int(within / w_));
                const int n = static_cast<int>(areas.size());
                areas.emplace_back().terrain[colour] = 1;
                fill(
                    within, seen, [&](std::size_t i) { return at(int(i % w_), int(i / w_)) == colour; },
                    [&](std::size_t i) { areaOf[i] = n; });
            }
            addPixel(areas[static_cast<std::size_t>(areaOf[within])], pixel);
        }
        std::erase_if(areas, [](const Area& a) { return a.walls.size() < kBlendShades; });
        return areas;
    }

    void addPixel(Area& area, std::size_t i) const {
        const QRect point(int(i % w_), int(i / w_), 1, 1);
        area.rect = area.pixels == 0 ? point : area.rect.united(point);
        ++area.pixels;
        ++area.walls[at(point.x(), point.y())];
    }

    // One finding for each of the largest areas.
    template <typename Message>
    std::vector<Finding> report(const char* code, std::vector<Area> areas, Message message) const {
        std::stable_sort(areas.begin(), areas.end(),
                         [](const Area& a, const Area& b) { return a.pixels > b.pixels; });
        const std::size_t kept = std::min<std::size_t>(areas.size(), kMaxAreas);
        std::vector<Finding> findings;
        for (std::size_t k = 0; k < kept; ++k) {
            Finding f;
            f.code = code;
            f.severity = Severity::Warning;
            f.file = file_;
            f.rect = areas[k].rect;
            f.message = message(areas[k]);
            if (k + 1 == kept && areas.size() > kept)
                f.message += " (and " + std::to_string(areas.size() - kept) + " smaller areas like it)";
            findings.push_back(std::move(f));
        }
        return findings;
    }

    static std::string pixels(int n) { return std::to_string(n) + (n == 1 ? " pixel" : " pixels"); }

    std::string nearMessage(const Area& a) const {
        const COLORREF meant = mostCommon(a.terrain);
        return colourText(mostCommon(a.walls)) + " is a wall; did you mean " + describeTerrain(meant) +
               "? Terrain colours must match exactly: paint these " + pixels(a.pixels) + " in " +
               colourText(meant);
    }

    std::string softMessage(const Area& a) const {
        const COLORREF edge = a.terrain.empty() ? CLR_INVALID : mostCommon(a.terrain);
        return "blended colours along the edge of " + describeTerrain(edge) + ": " + pixels(a.pixels) +
               " of anti-aliasing, each a wall where she is stopped. Paint the edge again without "
               "anti-aliasing (a hard brush), in exact terrain colours";
    }

    const Bitmap& picture_;
    const std::string& file_;
    const int w_, h_;
    std::span<const terrain::TerrainEntry> table_;
    std::vector<std::uint8_t> terrain_;  // each pixel's terrain table index, kWall for a wall
    std::vector<std::uint8_t> near_;     // for a wall the index of the terrain it nearly is, else kWall
    // The blends along edges: each with the terrain pixel it borders.
    std::vector<std::pair<std::size_t, std::size_t>> soft_;
};

}  // namespace

std::vector<Finding> lintPicture(const Bitmap& picture, const std::string& file, PictureSummary& summary) {
    summary = {};
    if (picture.empty()) return {};
    return PictureLint(picture, file).run(summary);
}

}  // namespace pamuri::check
