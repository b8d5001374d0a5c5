// The progress of a conversation: the Enter action that shows a zone's next line, and the judging
// of the one-character answer to a question line.
#include "core/answer.h"

#include "core/zones.h"

#include <optional>
#include <type_traits>

namespace pamuri {

namespace {

constexpr char kQuote = '"';

// What each zone says to an answer. A wrong answer reads: lead, "key", middle, "answer", end.
struct Verdicts {
    const char* correct;  // after the key
    const char* wrongLead;
    const char* wrongMiddle;
    const char* wrongEnd;
    const char* noAnswer;
};

constexpr Verdicts kTalkVerdicts{"、正解。", "君は", "を選んだけど、正しいのは", "だそうよ。",
                                 " 正解はないよ。ｗ）"};
constexpr Verdicts kBlueVerdicts{"、ＯＫ", "君は", "を選んだけど、正しいのは", "だって。(笑)",
                                 " 正解は存在しないのだ。ｗ）"};
constexpr Verdicts kRedVerdicts{"、ＯＫ", "君は", "を選択したけど、正解は", "だって。(笑)",
                                " 正解はないのでＲ。ｗ）"};
constexpr Verdicts kYellowVerdicts{"、ＯＫ", "君の答え", "は×、○は", "だってさ。", " 正解は無いのだよ。ｗ）"};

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
using Zone = ZoneOf<PlayState>;

template <class State>
std::optional<ZoneOf<State>> zoneOf(State& s) {
    using Z = ZoneOf<State>;
    switch (s.terrainCode) {
        case kTalkCode: return Z{s.talkTag, s.talkText, s.talkCount, s.talkCursor, true, kTalkVerdicts};
        case kBlueCode: return Z{s.blueTag, s.blueText, s.blueCount, s.blueCursor, false, kBlueVerdicts};
        case kRedCode: return Z{s.redTag, s.redText, s.redCount, s.redCursor, false, kRedVerdicts};
        case kYellowCode: return Z{s.yellowTag, s.yellowText, s.yellowCount, s.yellowCursor, false, kYellowVerdicts};
        default: return std::nullopt;
    }
}

// Line n exists in the tables and is one of the section's lines.
bool sectionLine(int count, int n) {
    return n >= 1 && n <= count && n < static_cast<int>(std::tuple_size_v<ScriptTable>);
}
bool storedLine(const Zone& z, int n) { return sectionLine(z.count, n); }

MbString quoted(const MbString& s) { return kQuote + s + kQuote; }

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

AnswerVerdict judgeAnswer(const PlayState& s, char key) {
    const auto zone = zoneOf(s);
    if (!zone) return AnswerVerdict::NoZone;
    // The line after the question is the answer line only when it is tagged so.
    return judgeAnswer(zone->tag, zone->text, zone->count, zone->cursor + 1, key);
}

LineStep nextLine(PlayState& s) {
    s.answerMark = 0;
    const std::optional<Zone> zone = zoneOf(s);
    if (zone && storedLine(*zone, zone->cursor + 1)) {
        const int n = ++zone->cursor;
        s.messageText = zone->text[n];
        // Talk shows the player's face whoever speaks the line.
        s.speakerTag = zone->talk ? mb("君") : zone->tag[n];
        if (zone->tag[n] == mb("問")) s.answerMode = 1;
        return LineStep::Shown;
    }
    // The cursor stays, so the section keeps silent until the cursors are reset.
    s.messageText.clear();
    s.speakerTag.clear();
    return LineStep::Ended;
}

AnswerOutcome answerCheck(PlayState& s, char key) {
    const AnswerVerdict verdict = judgeAnswer(s, key);
    const std::optional<Zone> zone = zoneOf(s);
    s.answerMode = 0;
    if (verdict == AnswerVerdict::NoZone) return {verdict, 0};

    // The line after the question is consumed whatever it holds.
    const int n = ++zone->cursor;
    const Verdicts& say = zone->verdicts;
    switch (verdict) {
        case AnswerVerdict::NoAnswer:
            s.answerMark = 2;
            s.messageText = mb(say.noAnswer);
            return {verdict, 3};
        case AnswerVerdict::Correct:
            s.answerBlink = 0;
            s.answerMark = 1;
            s.messageText = MbString(1, key) + mb(say.correct);
            if (s.level < 3) ++s.level;
            return {verdict, 1};
        default:
            s.answerMark = -1;
            s.messageText = mb(say.wrongLead) + quoted(MbString(1, key)) + mb(say.wrongMiddle) +
                            quoted(zone->text[n].substr(0, 1)) + mb(say.wrongEnd);
            return {verdict, 2};
    }
}

}  // namespace pamuri
