// The view's two timers: the message box's blink (the Enter key, or the answer prompt in changing
// colours while a question waits) and the idle timer that puts the character in her standing pose.
#include "core/chara_geometry.h"
#include "core/game_texts.h"
#include "view/pamuri_view.h"

namespace pamuri {

namespace {

// The Enter-key picture's two halves: the key itself at (0, 0), and at (30, 0) a store for the
// window's corner that the key covers while it is shown.
constexpr int kKeySize = 27;
constexpr int kStoreX = 30;
// Both the key and the prompt sit this far inside the client area's lower right corner.
constexpr int kKeyInset = 42;
constexpr int kPromptInset = 15;

}  // namespace

void CPamuriView::OnTimer(unsigned nIDEvent) {
    if (nIDEvent == kBlinkTimer) {
        const QSize client = clientSize();
        const int w = client.width(), h = client.height();
        Dc window = windowDc();
        if (s_.answerMode != 0) {
            // Measured in the window context's own font, not the message font.
            const MbString prompt = gameText(GameText::AnswerPrompt, kind_);
            const QSize extent = window.textExtent(prompt);
            window.setBkMode(BkMode::Transparent);
            const int c = s_.answerBlink;
            if (s_.answerPromptPhase != 0) {
                window.setTextColor(RGB(c, 255 - c, 0));
                s_.answerPromptPhase = 0;
            } else {
                window.setTextColor(RGB(0, c, 255 - c));
                s_.answerPromptPhase = 1;
            }
            // Drawn over the last tick's prompt, never erased: it seems to blink between the two
            // colour series.
            window.textOut(w - extent.width() - kPromptInset, h - extent.height() - kPromptInset, prompt);
            if (s_.answerBlink < 255) ++s_.answerBlink;
        } else if (s_.enterKeyPhase != 0) {
            // The store still holds the corner as it was before the key appeared, even when the
            // message box has been drawn again since.
            window.bitBlt(w - kKeyInset, h - kKeyInset, kKeySize, kKeySize, s_.enterKeyBitmap, kStoreX, 0,
                          BlitOp::Copy);
            s_.enterKeyPhase = 0;
        } else {
            blit(s_.enterKeyBitmap, kStoreX, 0, kKeySize, kKeySize, surface(), w - kKeyInset, h - kKeyInset,
                 BlitOp::Copy);
            window.bitBlt(w - kKeyInset, h - kKeyInset, kKeySize, kKeySize, s_.enterKeyBitmap, 0, 0,
                          BlitOp::Copy);
            s_.enterKeyPhase = 1;
        }
    } else if (nIDEvent == kIdleTimer) {
        s_.spriteFrameX = kStandingPose;
        Dc window = windowDc();
        CharaCompose(window, s_.charX, s_.charY);
        CharaDraw(window, s_.charX, s_.charY, s_.prevCharX, s_.prevCharY);
        KillTimer(kIdleTimer);
    } else if (nIDEvent == kSparkleTimer) {
        SparkleTick();
    }
}

}  // namespace pamuri
