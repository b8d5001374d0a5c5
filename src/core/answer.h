// The progress of a conversation and the judging of a typed answer: the rules that NextLine and
// AnswerCheck apply and that the tools checking a script ask.
#pragma once

#include "core/play_state.h"
#include "text/cp932.h"

namespace pamuri {

enum class AnswerVerdict {
    NoZone,    // no zone is selected: the key only ends answer mode
    NoAnswer,  // the line after the question is no answer line
    Correct,
    Wrong,
};

// Whether the key is the answer: only the answer's first byte counts, ASCII letters in either case.
bool answerMatches(char key, const MbString& answer);

// The verdict on the key typed when line n of a section is taken as the answer: no answer unless
// n is one of the section's count lines and tagged 答.
AnswerVerdict judgeAnswer(const ScriptTable& tags, const ScriptTable& texts, int count, int n, char key);

// The verdict on the key typed while the zone the terrain code selects waits for an answer: what
// its next line makes of it. Reads the state and changes nothing.
AnswerVerdict judgeAnswer(const PlayState& s, char key);

// The Enter action: the selected zone's next line is shown (a question then waits for its answer),
// or, with no line left or no zone selected, the conversation ends and the box empties.
enum class LineStep { Shown, Ended };
LineStep nextLine(PlayState& s);

// A typed answer judged and said: the line after the question is consumed, the level rises on a
// right answer, and answer mode ends. The sound set it plays: 1 right, 2 wrong, 3 no answer, 0
// none (no zone was selected, nothing is said).
struct AnswerOutcome {
    AnswerVerdict verdict = AnswerVerdict::NoZone;
    int sound = 0;
};
AnswerOutcome answerCheck(PlayState& s, char key);

}  // namespace pamuri
