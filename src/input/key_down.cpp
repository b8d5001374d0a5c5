// The key handler: the rules of the key, then what the window shows of it: the edit mode's paint
// keys and the character's redraw at her new place.
#include "core/step_geometry.h"
#include "core/terrain.h"
#include "view/pamuri_view.h"

#include <algorithm>
#include <array>

namespace pamuri {

namespace {

// What a paint key writes: a colour of the terrain table, or the point's own colour one step
// lighter or darker in red, green and blue at once.
enum class Paint { Fixed, Lighter, Darker };
struct PaintKey {
    unsigned key;
    Paint paint;
    COLORREF colour;
};

constexpr auto kPaintKeys = std::to_array<PaintKey>({
    {'B', Paint::Fixed, terrain::kBlue},
    {'R', Paint::Fixed, terrain::kRed},
    {'Y', Paint::Fixed, terrain::kYellow},
    {'E', Paint::Fixed, terrain::kOlive},
    {'M', Paint::Fixed, terrain::kLightYellow},
    {'O', Paint::Fixed, terrain::kPink},
    {'G', Paint::Fixed, terrain::kGreen},
    {'S', Paint::Fixed, terrain::kCyan},
    {'P', Paint::Fixed, terrain::kMagenta},
    {'W', Paint::Fixed, terrain::kWhite},
    {'C', Paint::Lighter, 0},
    {'D', Paint::Darker, 0},
});

// One unit in each of red, green and blue. The sum is packed, so a component at its end carries
// into or borrows from its neighbour.
constexpr COLORREF kOneStepLighter = 0x010101;

COLORREF paintColour(const PaintKey& key, COLORREF current) {
    switch (key.paint) {
        case Paint::Fixed: return key.colour;
        case Paint::Lighter: return current + kOneStepLighter;
        case Paint::Darker: return current - kOneStepLighter;
    }
    return key.colour;
}

// Paints the points the next step in the facing direction will read, in the scene buffer and on
// the window at the same place; points outside the picture are left alone. Returns the rectangle
// painted in.
QRect paintAhead(GameState& s, Dc& window, unsigned key, PaintStroke& stroke) {
    const auto* entry =
        std::find_if(kPaintKeys.begin(), kPaintKeys.end(), [key](const PaintKey& p) { return p.key == key; });
    if (entry == kPaintKeys.end()) return {};
    const PointsAhead ahead = pointsAhead(s, s.facing);
    QRect painted;
    for (int i = 0; i < ahead.count; ++i) {
        const QPoint p = ahead.at[static_cast<std::size_t>(i)];
        if (!s.sceneBitmap.rect().contains(p)) continue;
        const COLORREF before = s.sceneBitmap.pixel(p.x(), p.y());
        const COLORREF colour = paintColour(*entry, before);
        if (colour != before) stroke.push_back({p.x(), p.y(), before, colour});
        s.sceneBitmap.setPixel(p.x(), p.y(), colour);
        window.setPixel(p.x(), p.y(), colour);
        painted |= QRect(p, QSize(1, 1));
    }
    return painted;
}

}  // namespace

void CPamuriView::OnKeyDown(unsigned nChar, unsigned, unsigned) { rules_.keyDown(nChar); }

// What the window shows of a key once the rules have run: the overlay follows the level or her
// place, the edit mode's paint keys paint, and she is drawn at her new place. Also after a map
// change or a nested Enter; those may have replaced the scene buffer, which is why nothing of it
// is held across them.
void CPamuriView::keyShown(unsigned nChar) {
    followOverlay();
    Dc window = windowDc();
    if (s_.editMode == 1) {
        // With the overlay on, the window shows the painted points as the overlay does.
        PaintStroke stroke;
        const QRect painted = paintAhead(s_, window, nChar, stroke);
        paintHistory_.add(std::move(stroke));
        if (overlay_.on() && !painted.isEmpty()) {
            overlay_.refresh(s_.sceneBitmap, s_, painted);
            window.bitBlt(painted.x(), painted.y(), painted.width(), painted.height(), shownPicture(), painted.x(),
                          painted.y(), BlitOp::Copy);
        }
    }
    CharaCompose(window, s_.charX, s_.charY);
    CharaDraw(window, s_.charX, s_.charY, s_.prevCharX, s_.prevCharY);
}

}  // namespace pamuri
