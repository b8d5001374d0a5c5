// The judging of a typed answer: the one rule that AnswerCheck applies and that the tools checking
// a script ask.
#pragma once

#include "state/game_state.h"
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
AnswerVerdict judgeAnswer(const GameState& s, char key);

}  // namespace pamuri
