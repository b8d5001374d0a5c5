// The key handler: every key restarts the idle timer; then the text size keys, the answer keys of
// a waiting question, the Enter action, the steps, the edit mode's paint keys and the character's
// redraw at her new place.
#include "input/answer_key.h"
#include "input/step_geometry.h"
#include "script/game_texts.h"
#include "view/pamuri_view.h"
#include "world/terrain.h"

#include <algorithm>
#include <array>

namespace pamuri {

namespace {

constexpr unsigned kIdlePeriodMs = 20000;
constexpr int kLargestTextSizeStep = 5;

constexpr unsigned kFirstKeypadDigit = 0x60;

// The step direction of a key, 0 for a key that is no step. H J K L step like the arrows.
int stepDirection(unsigned key) {
    switch (key) {
        case VK_UP:
        case 'K': return kUp;
        case VK_RIGHT:
        case 'L': return kRight;
        case VK_DOWN:
        case 'J': return kDown;
        case VK_LEFT:
        case 'H': return kLeft;
        default: return 0;
    }
}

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
QRect paintAhead(GameState& s, Dc& window, unsigned key) {
    const auto* entry =
        std::find_if(kPaintKeys.begin(), kPaintKeys.end(), [key](const PaintKey& p) { return p.key == key; });
    if (entry == kPaintKeys.end()) return {};
    const PointsAhead ahead = pointsAhead(s, s.facing);
    QRect painted;
    for (int i = 0; i < ahead.count; ++i) {
        const QPoint p = ahead.at[static_cast<std::size_t>(i)];
        if (!s.sceneBitmap.rect().contains(p)) continue;
        const COLORREF colour = paintColour(*entry, s.sceneBitmap.pixel(p.x(), p.y()));
        s.sceneBitmap.setPixel(p.x(), p.y(), colour);
        window.setPixel(p.x(), p.y(), colour);
        painted |= QRect(p, QSize(1, 1));
    }
    return painted;
}

}  // namespace

// Answer mode takes the codes of digits, letters and signs, and the keypad digits.
std::optional<char> answerKeyChar(unsigned nChar) {
    if (nChar < kFirstAnswerKey || nChar > kLastAnswerKey) return std::nullopt;
    return static_cast<char>(nChar >= kFirstKeypadDigit ? nChar - kFirstKeypadDigit + '0' : nChar);
}

void CPamuriView::OnKeyDown(unsigned nChar, unsigned, unsigned) {
    KillTimer(kIdleTimer);
    SetTimer(kIdleTimer, kIdlePeriodMs);

    // The text size keys work in both modes and leave the character alone.
    if (nChar == VK_PRIOR || nChar == VK_NEXT) {
        s_.textSizeStep = nChar == VK_PRIOR ? std::min(s_.textSizeStep + 1, kLargestTextSizeStep)
                                            : std::max(s_.textSizeStep - 1, 0);
        MessageBoxDraw();
        return;
    }

    // An explanation is about the key before: whatever this one does, it goes.
    Explain({});
    keyForChildren();

    // While a question waits only an answer key counts; she cannot move until one is typed.
    if (s_.answerMode != 0) {
        if (const std::optional<char> key = answerKeyChar(nChar)) AnswerCheck(*key);
        followOverlay();
        return;
    }

    s_.prevCharX = s_.charX;
    s_.prevCharY = s_.charY;
    s_.prevSpriteRowY = s_.spriteRowY;

    if (nChar == VK_RETURN)
        NextLine();
    else if (const int direction = stepDirection(nChar))
        StepMove(direction);

    // Every normal-mode key ends here, also after a map change or a nested Enter; those may have
    // replaced the scene buffer, which is why nothing of it is held across them.
    followOverlay();
    Dc window = windowDc();
    if (s_.editMode == 1) {
        // With the overlay on, the window shows the painted points as the overlay does.
        const QRect painted = paintAhead(s_, window, nChar);
        if (overlay_.on() && !painted.isEmpty()) {
            overlay_.refresh(s_.sceneBitmap, s_, painted);
            window.bitBlt(painted.x(), painted.y(), painted.width(), painted.height(), shownPicture(), painted.x(),
                          painted.y(), BlitOp::Copy);
        }
    }
    CharaCompose(window, s_.charX, s_.charY);
    CharaDraw(window, s_.charX, s_.charY, s_.prevCharX, s_.prevCharY);
    afterKeyForChildren(stepDirection(nChar) != 0);

    if (nChar == VK_BACK) {
        s_.blueCursor = s_.yellowCursor = s_.redCursor = s_.talkCursor = 0;
        s_.messageText = gameText(GameText::FromTheStart, kind_);
        MessageBoxDraw();
    }
}

}  // namespace pamuri
