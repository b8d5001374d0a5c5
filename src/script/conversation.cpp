// The conversation on the window: the Enter action and the answer, as the rules decide them, shown
// in the message box and the status panel, with the blink and the answer's sound.
#include "core/answer.h"
#include "view/pamuri_view.h"

namespace pamuri {

namespace {
constexpr unsigned kBlinkPeriodMs = 500;
}

void CPamuriView::NextLine() {
    if (nextLine(s_) == LineStep::Shown) {
        StatusPanelDraw(s_.speakerTag);
        MessageBoxDraw();
        SetTimer(kBlinkTimer, kBlinkPeriodMs);
        return;
    }
    // The conversation is over (or there is none here): the box empties and the blink stops.
    KillTimer(kBlinkTimer);
    StatusPanelDraw(s_.speakerTag);
    MessageBoxDraw();
}

void CPamuriView::AnswerCheck(char key) {
    const AnswerOutcome said = answerCheck(s_, key);
    if (said.verdict == AnswerVerdict::NoZone) return;
    MessageBoxDraw();
    SoundPlay(said.sound);
}

}  // namespace pamuri
