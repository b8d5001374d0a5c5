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
#include <map>
#include <set>

namespace pamuri::check {

namespace {

constexpr int kGap = 48;         // between maps, where the edges are drawn
constexpr int kLabel = 18;       // the map's name above it
constexpr int kLargest = 2400;   // the atlas's longer side at most, before it is scaled down
const QColor kEdgeColour(0, 0x50, 0xFF);
const QColor kPassageColour(0xB0, 0, 0xB0);

struct Placed {
    QRect cell;  // where the map is drawn, at full size
};

// Each grid (one folder and stem) is a block of cells, x growing right and y growing up; the
// blocks stand side by side and the maps off any grid in a row below.
std::map<std::string, Placed> layOut(const std::vector<std::pair<std::string, QImage>>& maps, QSize& whole) {
    QSize cell(1, 1);
    for (const auto& [name, image] : maps) cell = cell.expandedTo(image.size());
    const int stepX = cell.width() + kGap, stepY = cell.height() + kGap + kLabel;
    struct Block {
        int minX = 9, maxX = 0, minY = 9, maxY = 0;
    };
    std::map<std::string, Block> blocks;
    std::vector<std::string> offGrid;
    for (const auto& [name, image] : maps) {
        if (const std::optional<GridName> g = gridName(name)) {
            Block& b = blocks[g->stem];
            b.minX = std::min(b.minX, g->x), b.maxX = std::max(b.maxX, g->x);
            b.minY = std::min(b.minY, g->y), b.maxY = std::max(b.maxY, g->y);
        } else {
            offGrid.push_back(name);
        }
    }
    std::map<std::string, int> blockLeft;
    int left = kGap, rows = 0;
    for (const auto& [stem, b] : blocks) {
        blockLeft[stem] = left;
        left += (b.maxX - b.minX + 1) * stepX;
        rows = std::max(rows, b.maxY - b.minY + 1);
    }
    std::map<std::string, Placed> placed;
    for (const auto& [name, image] : maps) {
        const std::optional<GridName> g = gridName(name);
        if (!g) continue;
        const Block& b = blocks[g->stem];
        placed[name].cell = QRect(blockLeft[g->stem] + (g->x - b.minX) * stepX,
                                  kGap + kLabel + (b.maxY - g->y) * stepY, image.width(), image.height());
    }
    const int offTop = kGap + kLabel + rows * stepY + (rows > 0 ? kGap : 0);
    int offLeft = kGap;
    for (const std::string& name : offGrid) {
        const auto& image = std::find_if(maps.begin(), maps.end(), [&](auto& m) { return m.first == name; })->second;
        placed[name].cell = QRect(offLeft, offTop, image.width(), image.height());
        offLeft += stepX;
    }
    whole = QSize(std::max(left, offLeft), offTop + (offGrid.empty() ? 0 : stepY));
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

}  // namespace

QImage worldAtlas(const std::vector<std::pair<std::string, QImage>>& maps, const std::vector<MapReach>& reach) {
    QSize whole;
    const std::map<std::string, Placed> placed = layOut(maps, whole);
    const double scale = std::min(1.0, double(kLargest) / std::max(whole.width(), whole.height()));
    QImage atlas(QSize(int(whole.width() * scale) + 1, int(whole.height() * scale) + 1), QImage::Format_RGB32);
    atlas.fill(QColor(0xE8, 0xE8, 0xE8));
    QPainter p(&atlas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    for (const auto& [name, image] : maps) {
        const QRect cell = placed.at(name).cell;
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

}  // namespace pamuri::check
