// The message box below the scene: background, frame, the verdict mark and the current text.
#include "view/pamuri_view.h"

#include <algorithm>

namespace pamuri {

namespace {

constexpr int kExplainedTextHeight = 20;
constexpr int kExplanationHeight = 16;
constexpr COLORREF kExplanationColour = RGB(0, 0, 160);
const MbString kNoExplanation;

}  // namespace

void CPamuriView::MessageFontCreate(int height) {
    s_.messageLogFont = LogFont{height, 0, SHIFTJIS_CHARSET, mb("ＭＳ Ｐ明朝")};
    s_.messageFont = s_.messageLogFont;
}

void CPamuriView::MessageBoxDraw() {
    const int W = clientSize().width();
    const int H = clientSize().height();
    const int h = s_.sceneHeight;
    // Read aloud is what the player reads; the edit mode's texts are the author's.
    if (s_.editMode != 1) services_.speech.lineShown(s_.messageText, s_.speakerTag);
    // Too small a box has no room for the blinking prompt.
    if (H < h + 60 || W < 150) KillTimer(kBlinkTimer);
    if (H < h + 25) return;

    // The box covers (95, h + 10) to the client area's corner, frame and its round ends included,
    // and what it shows there depends on nothing drawn before. Drawn again as it stands, only what
    // has been drawn over it since needs drawing.
    const MbString& explanation = s_.editMode == 1 ? s_.explanation : kNoExplanation;
    const BoxLook look{s_.messageText, explanation, s_.answerMark, s_.textSizeStep, h, clientSize(),
                       systemWindowColour()};
    QRect clip;
    if (boxShown_ == look) {
        clip = surface_.drawnOverBox();
        if (clip.isEmpty()) {
            MessageFontCreate(s_.textSizeStep * 5 + 20);
            s_.messageFont.reset();
            return;
        }
    }

    Dc dc = surface_.dc(clip);
    dc.fillRect(Rect{105, h + 20, W - 10, H - 10}, systemWindowColour());

    // The wide pen is centred on the path, so its inner edge meets the background exactly.
    const Pen oldPen = dc.selectPen(Pen{10, RGB(0, 0, 192)});
    dc.moveTo(100, h + 15);
    dc.lineTo(W - 5, h + 15);
    dc.lineTo(W - 5, H - 5);
    dc.lineTo(100, H - 5);
    dc.lineTo(100, h + 15);
    dc.selectPen(oldPen);

    // With an explanation beside it the text is drawn no larger than the smallest sizes, so that
    // both fit in the box.
    const int textHeight = s_.textSizeStep * 5 + 20;
    MessageFontCreate(explanation.empty() ? textHeight : std::min(textHeight, kExplainedTextHeight));
    s_.savedFont = dc.selectFont(*s_.messageFont);
    dc.setBkMode(BkMode::Transparent);

    // The mark goes first so that the text lies over it.
    const int d = std::min(W - 125, H - h - 40);
    if (s_.answerMark == 1 || s_.answerMark == -1) {
        dc.selectPen(Pen{7, RGB(255, 0, 0)});
        if (s_.answerMark == 1) {
            dc.ellipse(Rect{110, h + 25, 110 + d, h + 25 + d});
        } else {
            dc.moveTo(110, h + 25);
            dc.lineTo(110 + d, h + 25 + d);
            dc.moveTo(110 + d, h + 25);
            dc.lineTo(110, h + 25 + d);
        }
        dc.selectPen(oldPen);
    }

    const int used = dc.drawText(s_.messageText, Rect{110, h + 25, W - 15, H - 15}, DT_WORDBREAK);
    if (!explanation.empty()) {
        // The author's explanation comes after the game's own text, smaller and in blue.
        dc.selectFont(LogFont{kExplanationHeight, 0, SHIFTJIS_CHARSET, mb("ＭＳ Ｐゴシック")});
        const COLORREF oldColour = dc.setTextColor(kExplanationColour);
        const int top = h + 25 + (s_.messageText.empty() ? 0 : used + 2);
        dc.drawText(explanation, Rect{110, top, W - 15, H - 15}, DT_WORDBREAK);
        dc.setTextColor(oldColour);
    }

    dc.selectFont(*s_.savedFont);
    s_.messageFont.reset();
    s_.savedFont.reset();
    boxShown_ = look;
    surface_.boxDrawn(QRect(QPoint(95, h + 10), QPoint(W - 1, H - 1)));
}

}  // namespace pamuri
