// The real sound output: plays WAVE images through ALSA's default device and waits for their end.
#pragma once

#include "platform/sound_output.h"

#include <cstdint>
#include <optional>
#include <span>

namespace pamuri {

// The playable part of a RIFF WAVE image: PCM samples and how to play them.
struct WaveImage {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;        // 8 (unsigned) or 16 (signed little-endian)
    std::uint16_t blockAlign = 0;           // bytes per frame
    std::span<const std::uint8_t> samples;  // the data chunk, cut to whole frames

    std::size_t frameCount() const { return samples.size() / blockAlign; }
};

// Reads the "fmt " and "data" chunks of a RIFF WAVE image, in any order and among other chunks.
// Nothing when the image is cut short, a chunk claims more bytes than there are, a chunk is
// missing, or the format is not 8- or 16-bit PCM that a sound device can take.
std::optional<WaveImage> parseWaveImage(std::span<const std::uint8_t> wave);

class AlsaSoundOutput final : public SoundOutput {
public:
    AlsaSoundOutput();

    // Blocks until ALSA has drained the whole sound. A device that does not open or refuses the
    // format plays nothing and says nothing: a game without sound still runs.
    void play(std::span<const std::uint8_t> wave) override;
};

}  // namespace pamuri
