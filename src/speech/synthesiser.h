// The speech engine behind an interface: text in, a WAVE image out. The real one runs Open JTalk
// as a process of its own for every line.
#pragma once

#include "speech/voice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pamuri {

// Speeds of the read-aloud menu.
inline constexpr double kSpeechNormal = 1.0;
inline constexpr double kSpeechSlow = 0.8;

struct SpeechRequest {
    SpeechText text;
    double speed = kSpeechNormal;
};

struct Synthesis {
    std::vector<std::uint8_t> wave;  // a RIFF WAVE image; empty on failure
    std::string problem;             // why there is none
};

class Synthesiser {
public:
    virtual ~Synthesiser() = default;
    // May be called from several threads at once.
    virtual Synthesis synthesise(const SpeechRequest& request) = 0;
    // The voice file a request is spoken with: part of what makes its sound.
    virtual std::string voiceFile(VoiceStyle style) const = 0;
};

class OpenJTalk final : public Synthesiser {
public:
    explicit OpenJTalk(SpeechSetup setup) : setup_(std::move(setup)) {}
    Synthesis synthesise(const SpeechRequest& request) override;
    std::string voiceFile(VoiceStyle style) const override { return setup_.voice.file(style); }
    // How the engine reads a text, in katakana, with its pauses as "、"; empty when it cannot say.
    std::string readingOf(const std::string& utf8) const;

private:
    SpeechSetup setup_;
};

}  // namespace pamuri
