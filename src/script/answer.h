// The judging of a typed answer: the one rule that AnswerCheck applies and that the tools checking
// a script ask.
#pragma once

#include "state/game_state.h"
#include "text/cp932.h"

namespace pamuri {

enum class AnswerVerdict { Correct, Wrong, NoAnswer };

// Whether the key is the answer: only the answer's first byte counts, ASCII letters in either case.
bool answerMatches(char key, const MbString& answer);

// The verdict on the key typed when line n of a section is taken as the answer: no answer unless
// n is one of the section's count lines and tagged 答.
AnswerVerdict judgeAnswer(const ScriptTable& tags, const ScriptTable& texts, int count, int n, char key);

}  // namespace pamuri
