// The edit mode's explanations: why a step was refused, why an answer area says nothing and why an
// edge is a dead end, in plain words for the map's author, read off the game's own judgements.
#pragma once

#include "input/step_judgement.h"
#include "state/game_state.h"
#include "text/cp932.h"
#include "world/map_judgement.h"

namespace pamuri {

// After a refused step: the colours that refused it and why, the two points of an up or down
// step that disagree, or an answer colour whose section the script lacks. Empty for a completed
// step or an answer area that speaks.
MbString explainStep(const GameState& s, const StepJudgement& step);

// After a dead end: the maps searched along the grid line and why the first one that exists does
// not let her in. entryLevel is the level she would have had there.
MbString explainDeadEnd(const EdgeJudgement& edge, const EntryJudgement& entry, const GameState& s, int entryLevel);

// "緑 0,255,0", or "0,134,121" for a colour the terrain table does not name.
MbString colourNameJa(COLORREF colour);

}  // namespace pamuri
