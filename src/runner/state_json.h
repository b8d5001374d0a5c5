// The game state as a JSON object, for the play runner's state command.
#pragma once

#include <QJsonObject>

namespace pamuri {

struct GameState;
class CPamuriApp;

// Every field of the record under its own name.
QJsonObject stateToJson(const GameState& s);
// The record plus what the runner saw of the surroundings: timers, window, client, check marks,
// sounds, shell calls, alerts and title.
QJsonObject runStateToJson(CPamuriApp& app);

}  // namespace pamuri
