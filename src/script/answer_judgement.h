// The judgement of an answer key typed after a question line: what the zone's next line makes of
// it. It reads the state and changes nothing; AnswerCheck and the world checker both ask it.
#pragma once

#include "state/game_state.h"

namespace pamuri {

enum class AnswerVerdict {
    NoZone,    // no zone is selected: the key only ends answer mode
    NoAnswer,  // the line after the question is no answer line
    Correct,
    Wrong,
};

AnswerVerdict judgeAnswer(const GameState& s, char key);

}  // namespace pamuri
