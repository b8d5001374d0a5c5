// The game's rules driven with nothing shown or heard, for the tools that play the game: the world
// checker's search and anything else that needs the exact state a key press leaves.
//
//   HeadlessPlay play(state, pictures);
//   play.loadFirstMap();              // the first paint: the first map, its script, the talk begins
//   PlayEffects e = play.pressKey(VK_RIGHT);  // exactly what OnKeyDown(VK_RIGHT, 0, 0) does
//
// Both run the game's rules (core/game_rules.h) on the given state as the window does, the nested
// Enter after a refused step and the talk a map change starts included, draw nothing, and report
// the sounds and timers the game asked for instead of playing or starting them. Map pictures come
// from the picture source, so that a tool reads each file once. Edit mode's explanations are the
// game's as well. With no first map to read, the start screen is not drawn: the scene stays.
#pragma once

#include "platform/services.h"
#include "state/game_state.h"

#include <memory>
#include <vector>

namespace pamuri {

struct TimerRequest {
    unsigned id = 0;
    unsigned periodMs = 0;  // 0: the timer was stopped
    bool operator==(const TimerRequest&) const = default;
};

// What one call asked of the world around the game, in order.
struct PlayEffects {
    std::vector<int> sounds;  // sound sets: 1 correct, 2 wrong, 3 no answer, 4 goodbye
    std::vector<TimerRequest> timers;
};

class HeadlessPlay {
public:
    // Both are kept by the caller and outlive the player.
    HeadlessPlay(GameState& state, PictureSource& pictures);
    ~HeadlessPlay();
    HeadlessPlay(const HeadlessPlay&) = delete;
    HeadlessPlay& operator=(const HeadlessPlay&) = delete;

    // One key press, as the window's key handler gives it.
    PlayEffects pressKey(unsigned vk);
    // The first map's load as the first paint does it: firstDrawDone and placeOnLoad as the state
    // holds them, the map named by mapBaseName, and the talk its script begins.
    PlayEffects loadFirstMap();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pamuri
