// The atlas of a world: every map at its place on its grid, the edges that connect drawn between
// neighbours and the passages as arcs, all scaled to fit one picture.
#include "check/world_views.h"

#include "core/chara_geometry.h"
#include "core/direction.h"
#include "world/map_judgement.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace pamuri::check {

namespace {

constexpr int kGap = 48;         // between maps, where the edges are drawn
constexpr int kLabel = 18;       // the map's name above it
constexpr int kLargest = 2400;   // a page's longer side at most, before it is scaled down
// A map drawn smaller than this on its longer side could not be told apart: a world that does not
// fit one picture at this size is drawn on pages.
constexpr int kSmallestMap = 32;
const QColor kEdgeColour(0, 0x50, 0xFF);
const QColor kPassageColour(0xB0, 0, 0xB0);

struct Placed {
    QRect cell;  // where the map is drawn, at full size
};

// Each grid (one folder and stem) is a block of cells, x growing right and y growing up; the
// blocks stand side by side and the maps off any grid after them, in rows about as wide as the
// whole is high, so that a world of many maps stays near square.
std::map<std::string, Placed> layOut(const std::vector<std::pair<std::string, QImage>>& maps, QSize& whole) {
    QSize cell(1, 1);
    for (const auto& [name, image] : maps) cell = cell.expandedTo(image.size());
    const int stepX = cell.width() + kGap, stepY = cell.height() + kGap + kLabel;
    struct Block {
        int minX = 9, maxX = 0, minY = 9, maxY = 0;
    };
    std::map<std::string, Block> blocks;
    std::vector<std::pair<std::string, QSize>> offGrid;
    for (const auto& [name, image] : maps) {
        if (const std::optional<GridName> g = gridName(name)) {
            Block& b = blocks[g->stem];
            b.minX = std::min(b.minX, g->x), b.maxX = std::max(b.maxX, g->x);
            b.minY = std::min(b.minY, g->y), b.maxY = std::max(b.maxY, g->y);
        } else {
            offGrid.emplace_back(name, image.size());
        }
    }
    // The blocks, then each map off the grid as a block of one, flowed into rows.
    struct Item {
        int columns, rows;
        QPoint at;  // its top-left corner
    };
    std::vector<Item> items;
    double area = 0;
    int widest = 0;
    for (const auto& [stem, b] : blocks) {
        items.push_back({b.maxX - b.minX + 1, b.maxY - b.minY + 1, {}});
        area += double(items.back().columns) * stepX * items.back().rows * stepY;
        widest = std::max(widest, items.back().columns * stepX);
    }
    area += double(offGrid.size()) * stepX * stepY;
    widest = std::max(widest, offGrid.empty() ? 0 : stepX);
    const int rowWidth = std::max(widest, int(std::min(1e9, std::sqrt(area))));
    int left = kGap, top = kGap + kLabel, rowHeight = 0, right = kGap;
    const auto place = [&](Item& item) {
        const int w = item.columns * stepX, h = item.rows * stepY;
        if (left > kGap && left - kGap + w > rowWidth) {
            left = kGap;
            top += rowHeight;
            rowHeight = 0;
        }
        item.at = QPoint(left, top);
        left += w;
        right = std::max(right, left);
        rowHeight = std::max(rowHeight, h);
    };
    for (Item& item : items) place(item);
    std::map<std::string, QPoint> blockAt;
    {
        std::size_t k = 0;
        for (const auto& [stem, b] : blocks) blockAt[stem] = items[k++].at;
    }
    std::map<std::string, Placed> placed;
    for (const auto& [name, image] : maps) {
        const std::optional<GridName> g = gridName(name);
        if (!g) continue;
        const Block& b = blocks[g->stem];
        const QPoint at = blockAt[g->stem];
        placed[name].cell = QRect(at.x() + (g->x - b.minX) * stepX, at.y() + (b.maxY - g->y) * stepY,
                                  image.width(), image.height());
    }
    // The maps off the grid start a row of their own below the grids.
    if (!blocks.empty() && !offGrid.empty()) {
        left = kGap;
        top += rowHeight + kGap;
        rowHeight = 0;
    }
    for (const auto& [name, size] : offGrid) {
        Item one{1, 1, {}};
        place(one);
        placed[name].cell = QRect(one.at, size);
    }
    whole = QSize(right, top + rowHeight + kGap);
    return placed;
}

QPoint sideOf(const QRect& r, int direction) {
    switch (direction) {
        case kUp: return QPoint(r.center().x(), r.top());
        case kRight: return QPoint(r.right(), r.center().y());
        case kDown: return QPoint(r.center().x(), r.bottom());
        default: return QPoint(r.left(), r.center().y());
    }
}

int opposite(int direction) { return (direction + 1) % 4 + 1; }

void arrowHead(QPainter& p, QPointF tip, QPointF from, const QColor& colour) {
    const QPointF way = tip - from;
    const double length = std::max(1.0, std::hypot(way.x(), way.y()));
    const QPointF u = way / length, side(-u.y(), u.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - u * 12 + side * 6);
    head.lineTo(tip - u * 12 - side * 6);
    head.closeSubpath();
    p.fillPath(head, colour);
}

// One page of the atlas: the part of the whole layout at page (full-size coordinates), at scale.
QImage atlasPage(const std::vector<std::pair<std::string, QImage>>& maps, const std::vector<MapReach>& reach,
                 const std::map<std::string, Placed>& placed, const QRect& page, double scale) {
    QImage atlas(QSize(int(page.width() * scale) + 1, int(page.height() * scale) + 1), QImage::Format_RGB32);
    atlas.fill(QColor(0xE8, 0xE8, 0xE8));
    QPainter p(&atlas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    p.translate(-page.topLeft());
    for (const auto& [name, image] : maps) {
        const QRect cell = placed.at(name).cell;
        if (!cell.adjusted(0, -kLabel, 0, 0).intersects(page)) continue;
        p.drawImage(cell.topLeft(), image);
        p.setPen(Qt::black);
        p.drawText(QRect(cell.left(), cell.top() - kLabel, cell.width(), kLabel), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(name));
    }

    p.setRenderHint(QPainter::Antialiasing);
    std::set<std::tuple<std::string, int, std::string>> edges;
    for (const MapReach& r : reach) {
        const auto from = placed.find(r.map);
        if (from == placed.end()) continue;
        for (const MapReach::Exit& e : r.exits) {
            const auto to = placed.find(e.target);
            if (!e.works || to == placed.end() || e.target == r.map) continue;
            if (e.passage) {
                // From the passage she stepped on to the middle of the map it leads to, bowed.
                const QPointF a = QPointF(from->second.cell.topLeft()) + QPointF(e.at.x() + kCharHalfWidth, e.at.y() + kFootRow);
                const QPointF b = to->second.cell.center();
                const QPointF mid = (a + b) / 2 + QPointF(-(b - a).y(), (b - a).x()) * 0.25;
                QPainterPath arc(a);
                arc.quadTo(mid, b);
                p.setPen(QPen(kPassageColour, 4, Qt::DashLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                p.drawPath(arc);
                arrowHead(p, b, mid, kPassageColour);
                continue;
            }
            if (!edges.insert({r.map, e.direction, e.target}).second) continue;
            const QPointF a = sideOf(from->second.cell, e.direction);
            const QPointF b = sideOf(to->second.cell, opposite(e.direction));
            // The two ways between a pair of maps lie side by side.
            const QPointF shift = isVertical(e.direction) ? QPointF(e.direction == kUp ? -8 : 8, 0)
                                                                           : QPointF(0, e.direction == kRight ? -8 : 8);
            p.setPen(QPen(kEdgeColour, 4, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            const QRect& source = from->second.cell;
            const QRect& target = to->second.cell;
            const bool beside = (e.direction == kRight && target.left() > source.right()) ||
                                (e.direction == kLeft && target.right() < source.left()) ||
                                (e.direction == kUp && target.bottom() < source.top()) ||
                                (e.direction == kDown && target.top() > source.bottom());
            if (beside) {
                p.drawLine(a + shift, b + shift);
                arrowHead(p, b + shift, a + shift, kEdgeColour);
                continue;
            }
            // An edge that wraps round its grid line bows out past the maps instead of crossing them.
            const QPointF out = !isVertical(e.direction) ? QPointF(0, -1) : QPointF(-1, 0);
            const double reach = (!isVertical(e.direction) ? source.height() : source.width()) + kGap;
            const QPointF control = (a + b) / 2 + out * reach;
            QPainterPath bow(a + shift);
            bow.quadTo(control, b + shift);
            p.drawPath(bow);
            arrowHead(p, b + shift, control, kEdgeColour);
        }
    }
    return atlas;
}

}  // namespace

std::vector<QImage> worldAtlas(const std::vector<std::pair<std::string, QImage>>& maps,
                               const std::vector<MapReach>& reach) {
    QSize whole;
    const std::map<std::string, Placed> placed = layOut(maps, whole);
    int largestMap = 1;
    for (const auto& [name, image] : maps) largestMap = std::max({largestMap, image.width(), image.height()});
    double scale = std::min(1.0, double(kLargest) / std::max(whole.width(), whole.height()));
    const bool paged = largestMap * scale < kSmallestMap;
    if (paged) scale = std::min(1.0, double(kSmallestMap) / largestMap);
    // Pages of at most kLargest pixels a side, row by row.
    const int pageSide = paged ? int(kLargest / scale) : std::max(whole.width(), whole.height());
    std::vector<QImage> pages;
    for (int top = 0; top < whole.height(); top += pageSide)
        for (int left = 0; left < whole.width(); left += pageSide) {
            const QRect page(left, top, std::min(pageSide, whole.width() - left), std::min(pageSide, whole.height() - top));
            pages.push_back(atlasPage(maps, reach, placed, page, scale));
        }
    return pages;
}

}  // namespace pamuri::check
