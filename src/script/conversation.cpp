// The progress of a conversation: the Enter action that shows a zone's next line, and the judging
// of the one-character answer to a question line.
#include "script/answer.h"
#include "script/game_texts.h"
#include "view/pamuri_view.h"

#include <optional>
#include <type_traits>

namespace pamuri {

namespace {

constexpr unsigned kBlinkPeriodMs = 500;

// What each zone says to an answer, from the table of the game's texts.
struct Verdicts {
    GameText correct;  // after the key
    GameText wrong;
    GameText noAnswer;
};

constexpr Verdicts kTalkVerdicts{GameText::TalkCorrect, GameText::TalkWrong, GameText::TalkNoAnswer};
constexpr Verdicts kBlueVerdicts{GameText::BlueCorrect, GameText::BlueWrong, GameText::BlueNoAnswer};
constexpr Verdicts kRedVerdicts{GameText::RedCorrect, GameText::RedWrong, GameText::RedNoAnswer};
constexpr Verdicts kYellowVerdicts{GameText::YellowCorrect, GameText::YellowWrong, GameText::YellowNoAnswer};

// The section that a terrain code selects, over a state that may be read-only.
template <class State>
struct ZoneOf {
    template <class T>
    using Field = std::conditional_t<std::is_const_v<State>, const T, T>;
    Field<ScriptTable>& tag;
    Field<ScriptTable>& text;
    Field<int>& count;
    Field<int>& cursor;
    bool talk;
    const Verdicts& verdicts;
};
using Zone = ZoneOf<GameState>;

template <class State>
std::optional<ZoneOf<State>> zoneOf(State& s) {
    using Z = ZoneOf<State>;
    switch (s.terrainCode) {
        case 'y': return Z{s.talkTag, s.talkText, s.talkCount, s.talkCursor, true, kTalkVerdicts};
        case 'B': return Z{s.blueTag, s.blueText, s.blueCount, s.blueCursor, false, kBlueVerdicts};
        case 'R': return Z{s.redTag, s.redText, s.redCount, s.redCursor, false, kRedVerdicts};
        case 'Y': return Z{s.yellowTag, s.yellowText, s.yellowCount, s.yellowCursor, false, kYellowVerdicts};
        default: return std::nullopt;
    }
}

// Line n exists in the tables and is one of the section's lines.
bool sectionLine(int count, int n) {
    return n >= 1 && n <= count && n < static_cast<int>(std::tuple_size_v<ScriptTable>);
}
bool storedLine(const Zone& z, int n) { return sectionLine(z.count, n); }

}  // namespace

bool answerMatches(char key, const MbString& answer) {
    if (answer.empty()) return false;
    const auto fold = [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; };
    return fold(static_cast<unsigned char>(key)) == fold(static_cast<unsigned char>(answer[0]));
}

AnswerVerdict judgeAnswer(const ScriptTable& tags, const ScriptTable& texts, int count, int n, char key) {
    if (!sectionLine(count, n) || tags[n] != mb("答")) return AnswerVerdict::NoAnswer;
    return answerMatches(key, texts[n]) ? AnswerVerdict::Correct : AnswerVerdict::Wrong;
}

AnswerVerdict judgeAnswer(const GameState& s, char key) {
    const auto zone = zoneOf(s);
    if (!zone) return AnswerVerdict::NoZone;
    // The line after the question is the answer line only when it is tagged so.
    return judgeAnswer(zone->tag, zone->text, zone->count, zone->cursor + 1, key);
}

void CPamuriView::NextLine() {
    s_.answerMark = 0;
    const std::optional<Zone> zone = zoneOf(s_);
    if (zone && storedLine(*zone, zone->cursor + 1)) {
        const int n = ++zone->cursor;
        s_.messageText = zone->text[n];
        // Talk shows the player's face whoever speaks the line.
        s_.speakerTag = zone->talk ? mb("君") : zone->tag[n];
        StatusPanelDraw(s_.speakerTag);
        MessageBoxDraw();
        SetTimer(kBlinkTimer, kBlinkPeriodMs);
        if (zone->tag[n] == mb("問")) s_.answerMode = 1;
        return;
    }

    // The conversation is over (or there is none here): the box empties and the blink stops. The
    // cursor stays, so the section keeps silent until the cursors are reset.
    KillTimer(kBlinkTimer);
    s_.messageText.clear();
    s_.speakerTag.clear();
    StatusPanelDraw(s_.speakerTag);
    MessageBoxDraw();
}

void CPamuriView::AnswerCheck(char key) {
    const AnswerVerdict verdict = judgeAnswer(s_, key);
    const std::optional<Zone> zone = zoneOf(s_);
    if (verdict == AnswerVerdict::NoZone) {
        s_.answerMode = 0;
        return;
    }

    // The line after the question is consumed whatever it holds.
    const int n = ++zone->cursor;
    const Verdicts& say = zone->verdicts;
    if (verdict == AnswerVerdict::NoAnswer) {
        s_.answerMark = 2;
        s_.messageText = gameText(say.noAnswer, kind_);
        MessageBoxDraw();
        SoundPlay(3);
    } else if (verdict == AnswerVerdict::Correct) {
        s_.answerBlink = 0;
        s_.answerMark = 1;
        s_.messageText = MbString(1, key) + gameText(say.correct, kind_);
        MessageBoxDraw();
        const int levelBefore = s_.level;
        if (s_.level < 3) ++s_.level;
        SoundPlay(1);
        answeredRight(levelBefore, n - 1);
    } else {
        s_.answerMark = -1;
        s_.messageText = gameText(say.wrong, kind_, MbString(1, key), zone->text[n].substr(0, 1));
        MessageBoxDraw();
        SoundPlay(2);
    }
    s_.answerMode = 0;
}

}  // namespace pamuri
