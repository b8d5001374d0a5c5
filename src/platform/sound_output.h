// The sound output the game plays its WAVE resources through.
#pragma once
#include <cstdint>
#include <span>
namespace pamuri {
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays a whole RIFF WAVE image and returns when it has been heard to its end. Returns at once,
    // silently, when there is no sound device or the bytes are not a playable WAVE image.
    virtual void play(std::span<const std::uint8_t> wave) = 0;
};
}  // namespace pamuri
