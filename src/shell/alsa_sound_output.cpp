// Blocking ALSA playback of WAVE images, and the RIFF reader that finds their samples.
#include "shell/alsa_sound_output.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <string_view>

namespace pamuri {

namespace {

constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kPcmFormatSize = 16;  // the fields up to and including bits per sample
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kMaxChannels = 8;
constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 192000;
constexpr unsigned kLatencyUs = 100000;
constexpr int kMaxFailedWrites = 8;

std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(le16(bytes, at)) | static_cast<std::uint32_t>(le16(bytes, at + 2))
                                                             << 16;
}

bool hasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4) == tag;
}

// Fills the format fields of image from a "fmt " chunk body; false for anything not playable.
bool readFormat(std::span<const std::uint8_t> body, WaveImage& image) {
    if (body.size() < kPcmFormatSize || le16(body, 0) != kFormatPcm) return false;
    image.channels = le16(body, 2);
    image.sampleRate = le32(body, 4);
    image.blockAlign = le16(body, 12);
    image.bitsPerSample = le16(body, 14);
    const bool knownDepth = image.bitsPerSample == 8 || image.bitsPerSample == 16;
    return knownDepth && image.channels >= 1 && image.channels <= kMaxChannels &&
           image.sampleRate >= kMinRate && image.sampleRate <= kMaxRate &&
           image.blockAlign == image.channels * image.bitsPerSample / 8;
}

// libasound prints its own complaints to standard error, a missing device among them. The game
// treats no sound as a normal state, so they are dropped.
extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaErrors() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(ignoreAlsaError); });
}

struct PcmCloser {
    void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};
using PcmHandle = std::unique_ptr<snd_pcm_t, PcmCloser>;

// Writes every frame, getting over underruns and suspends; false when the device gives up.
bool writeAll(snd_pcm_t* pcm, const WaveImage& image) {
    const std::uint8_t* next = image.samples.data();
    snd_pcm_uframes_t left = image.frameCount();
    int failures = 0;
    while (left > 0) {
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, left);
        if (written < 0) {
            if (++failures > kMaxFailedWrites || snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0)
                return false;
            continue;
        }
        failures = 0;
        next += static_cast<std::size_t>(written) * image.blockAlign;
        left -= static_cast<snd_pcm_uframes_t>(written);
    }
    return true;
}

}  // namespace

std::optional<WaveImage> parseWaveImage(std::span<const std::uint8_t> wave) {
    if (wave.size() < 12 || !hasTag(wave, 0, "RIFF") || !hasTag(wave, 8, "WAVE")) return std::nullopt;
    const std::uint64_t end = std::uint64_t{le32(wave, 4)} + 8;
    if (end > wave.size()) return std::nullopt;  // cut short
    WaveImage image;
    bool haveFormat = false;
    std::optional<std::span<const std::uint8_t>> data;
    std::uint64_t at = 12;
    while (at + kChunkHeaderSize <= end) {
        const std::uint64_t size = le32(wave, at + 4);
        const std::uint64_t bodyAt = at + kChunkHeaderSize;
        if (size > end - bodyAt) return std::nullopt;
        const auto body = wave.subspan(bodyAt, size);
        if (hasTag(wave, at, "fmt ")) {
            if (haveFormat || !readFormat(body, image)) return std::nullopt;
            haveFormat = true;
        } else if (hasTag(wave, at, "data")) {
            if (data) return std::nullopt;
            data = body;
        }
        at = bodyAt + size + (size & 1);  // chunks start on even offsets
    }
    if (!haveFormat || !data) return std::nullopt;
    image.samples = data->first(data->size() - data->size() % image.blockAlign);
    return image;
}

AlsaSoundOutput::AlsaSoundOutput() { silenceAlsaErrors(); }

void AlsaSoundOutput::play(std::span<const std::uint8_t> wave) {
    const auto image = parseWaveImage(wave);
    if (!image || image->frameCount() == 0) return;
    // Opened without blocking, so that a device held by another program answers "busy" at once
    // instead of holding the game until it is free; the writes then block as playback should.
    snd_pcm_t* raw = nullptr;
    if (snd_pcm_open(&raw, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return;
    const PcmHandle pcm(raw);
    const snd_pcm_format_t format = image->bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (snd_pcm_nonblock(pcm.get(), 0) < 0 ||
        snd_pcm_set_params(pcm.get(), format, SND_PCM_ACCESS_RW_INTERLEAVED, image->channels,
                           image->sampleRate, 1, kLatencyUs) < 0)
        return;
    if (writeAll(pcm.get(), *image)) snd_pcm_drain(pcm.get());
}

}  // namespace pamuri
