// One map's picture with what the searches found of it: the ground she reaches tinted by level,
// the ground she never reaches hatched, the findings outlined, and the ways off the map marked.
#include "check/world_views.h"

#include "check/colour_cache.h"
#include "core/chara_geometry.h"
#include "core/terrain.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <array>

namespace pamuri::check {

namespace {

// The level tints, 0xRRGGBB: level 0 blue, 1 green, 2 orange, 3 red; repeat-only purple.
constexpr std::array<QRgb, 4> kLevelTints{0x2060FF, 0x20B020, 0xFF9000, 0xE02020};
constexpr QRgb kRepeatTint = 0x9020C0;
constexpr QRgb kHatch = 0x202020;

// Averages two colours with all channels in one sum. Clearing each channel's lowest bit first
// keeps the shift from pushing it into the channel below, and two halves add up to at most 0xFE,
// so nothing carries over. White with 0x2060FF gives 0x7F7F7F + 0x10307F = 0x8FAFFE, made opaque.
QRgb half(QRgb pixel, QRgb tint) { return 0xFF000000u | (((pixel & 0xFEFEFEu) >> 1) + ((tint & 0xFEFEFEu) >> 1)); }

bool walkable(COLORREF colour) { return terrain::judge(colour, 3).passable; }

QColor severityColour(Severity s) {
    switch (s) {
        case Severity::Error: return QColor(0xE0, 0, 0);
        case Severity::Warning: return QColor(0xFF, 0x80, 0);
        case Severity::Note: return QColor(0, 0xA0, 0xFF);
    }
    return Qt::black;
}

// Keeps the mark's centre at least 6 pixels inside the picture, enough for a ring of radius 6. At
// width 320, x = 300 gives 324, pulled back to 313. The inner max keeps the upper bound from
// falling below 6 on tiny pictures, which std::clamp does not allow.
QPoint footPoint(const MapReach::Exit& e, QSize size) {
    return QPoint(std::clamp(e.at.x() + 24, 6, std::max(6, size.width() - 7)),
                  std::clamp(e.at.y() + kFootRow, 6, std::max(6, size.height() - 7)));
}

// Directions run from 1 to 4 as in MapReach::Exit; a number outside that is clamped, so 0 draws as
// up.
void drawArrow(QPainter& p, QPoint from, int direction) {
    static constexpr std::array<QPoint, 4> kWay{QPoint(0, -1), QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0)};
    const QPoint way = kWay[static_cast<std::size_t>(std::clamp(direction, 1, 4) - 1)];
    const QPoint tip = from + way * 14;
    // A quarter turn from the way, for the two back corners of the head. Direction 2 from (50, 50)
    // puts the tip at (64, 50) and the corners at (58, 45) and (58, 55).
    const QPoint side(way.y(), -way.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - way * 6 + side * 5);
    head.lineTo(tip - way * 6 - side * 5);
    head.closeSubpath();
    for (const auto& [colour, width] : {std::pair{QColor(Qt::black), 5}, std::pair{QColor(Qt::white), 2}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        // The shaft stops 4 pixels short, so that its round cap, at most 2.5 pixels, does not
        // blunt the tip.
        p.drawLine(from, tip - way * 4);
        p.setBrush(colour);
        p.drawPath(head);
    }
}

void drawCross(QPainter& p, QPoint at) {
    for (const auto& [colour, width] : {std::pair{QColor(Qt::black), 5}, std::pair{QColor(0xFF, 0x20, 0x20), 3}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at + QPoint(-5, -5), at + QPoint(5, 5));
        p.drawLine(at + QPoint(5, -5), at + QPoint(-5, 5));
    }
}

void drawRing(QPainter& p, QPoint at) {
    // drawArrow leaves its fill colour set on the shared painter; without this reset a ring drawn
    // after an arrow would be a filled disc.
    p.setBrush(Qt::NoBrush);
    for (const auto& [colour, width] : {std::pair{QColor(Qt::black), 5}, std::pair{QColor(Qt::white), 2}}) {
        p.setPen(QPen(colour, width));
        p.drawEllipse(at, 6, 6);
    }
}

}  // namespace

// Twelve rows, from 6 above the foot row to 5 below it. The result may hang over the picture's
// edge, so callers cut it before indexing with it.
QRect groundUnderFeet(int charX, int charY) { return QRect(charX, charY + kFootRow - 6, kCharWidth + 1, 12); }

// With a null reach, the ground is still told from the walls but all of it stays unreached.
GroundReach groundReach(const Bitmap& picture, const MapReach* reach) {
    GroundReach g;
    g.width = picture.width();
    g.height = picture.height();
    g.level.assign(std::size_t(g.width) * g.height, GroundReach::kNotGround);
    ColourCache isWalkable(walkable);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (isWalkable(picture.pixel(x, y))) g.level[std::size_t(y) * g.width + x] = GroundReach::kUnreached;
    if (!reach) return g;
    const QRect whole(0, 0, g.width, g.height);
    const auto cover = [&](const std::pair<int, int>& spot, std::int8_t level) {
        // Spots near an edge reach past the picture; the cut keeps every index below within
        // g.level.
        const QRect under = groundUnderFeet(spot.first, spot.second) & whole;
        for (int y = under.top(); y <= under.bottom(); ++y)
            for (int x = under.left(); x <= under.right(); ++x) {
                std::int8_t& at = g.level[std::size_t(y) * g.width + x];
                if (at == GroundReach::kNotGround) continue;
                // A level beats repeat-only, which beats unreached; lower levels beat higher ones.
                if (level >= 0 ? (at < 0 || level < at) : at == GroundReach::kUnreached) at = level;
            }
    };
    // Only the spots count here, not their levels. The ranking in cover makes the outcome the same
    // whichever loop runs first: a pixel at 2 offered 1 becomes 1, and offered 3 afterwards stays
    // 1.
    for (const auto& [spot, level] : reach->lowestLevelRepeating) cover(spot, GroundReach::kRepeatOnly);
    for (const auto& [spot, level] : reach->lowestLevel) cover(spot, static_cast<std::int8_t>(level));
    return g;
}

// Tints go straight into the pixels first, then outlines and exit marks are painted over them.
// Levels in reach must lie within kLevelTints, as they index it unchecked.
QImage mapOverlay(const Bitmap& picture, const MapReach* reach, const std::vector<Finding>& findings) {
    // The row access below needs 32-bit pixels, and the tints go into this image while groundReach
    // judges the untouched picture.
    QImage image = picture.image().convertToFormat(QImage::Format_RGB32);
    const GroundReach g = groundReach(picture, reach);
    for (int y = 0; y < g.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < g.width; ++x) {
            const std::int8_t level = g.at(x, y);
            if (level == GroundReach::kNotGround) continue;
            if (level == GroundReach::kUnreached) {
                // Two pixels in every eight, moved one to the left on each row down, make diagonal
                // stripes that leave the picture visible between them.
                if ((x + y) % 8 < 2) row[x] = 0xFF000000u | kHatch;
            } else {
                row[x] = half(row[x], level == GroundReach::kRepeatOnly ? kRepeatTint
                                                                        : kLevelTints[static_cast<std::size_t>(level)]);
            }
        }
    }

    QPainter p(&image);
    for (const Finding& f : findings) {
        if (!f.rect) continue;
        // Outside the rectangle, so that the pixels it names stay as they are.
        const QRect r = f.rect->adjusted(-1, -1, 1, 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1));
        // A one-pixel pen covers one column and row more than the rectangle's size, hence the
        // uneven adjustments. For a finding over columns 10 to 19 the coloured line falls on 9 and
        // 20, the black one on 8 and 21.
        p.drawRect(r.adjusted(-1, -1, 0, 0));
        p.setPen(QPen(severityColour(f.severity), 1));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // Turned on only now, so that the outlines above stay sharp single-pixel lines.
    p.setRenderHint(QPainter::Antialiasing);
    if (reach)
        for (const MapReach::Exit& e : reach->exits) {
            const QPoint at = footPoint(e, image.size());
            // Failure is tested first, so a passage that does not work gets a cross, not a ring.
            if (!e.works) drawCross(p, at);
            else if (e.passage) drawRing(p, at);
            else drawArrow(p, at, e.direction);
        }
    return image;
}

}  // namespace pamuri::check
