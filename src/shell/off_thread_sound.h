// Sound that leaves the game's thread. The game's effects still hold the game until they have been
// heard (no key is taken meanwhile, keys pressed meanwhile come after), but the thread waits in an
// event loop that leaves user input queued, so the window keeps painting and answering the window
// system. Speech plays on a stream of its own, waits while an effect plays, and stops at once.
#pragma once

#include "platform/sound_output.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pamuri {

class OffThreadSound final : public SoundOutput {
public:
    // device plays a whole WAVE image and returns at its end (the ALSA output, or a fake).
    explicit OffThreadSound(std::unique_ptr<SoundOutput> device);
    ~OffThreadSound() override;
    void play(std::span<const std::uint8_t> wave) override;
    // An effect is being heard: speech waits, the game's timers wait.
    static bool effectPlaying();

private:
    std::unique_ptr<SoundOutput> device_;
};

// Where speech is heard: one utterance at a time, stopped at once by the next or by stop().
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    // Plays the WAVE image once no effect plays; finished runs on the game's thread at its end,
    // not when it was stopped.
    virtual void start(std::vector<std::uint8_t> wave, std::function<void()> finished) = 0;
    virtual void stop() = 0;
    virtual bool speaking() const = 0;
};

// Speech through ALSA's default device on a thread of its own, written in slices short enough
// that a stop is heard within a few hundredths of a second.
class AlsaSpeechOutput final : public SpeechOutput {
public:
    AlsaSpeechOutput();
    ~AlsaSpeechOutput() override;
    void start(std::vector<std::uint8_t> wave, std::function<void()> finished) override;
    void stop() override;
    bool speaking() const override { return speaking_.load(); }
    // The moment the first samples of the last utterance were handed to the device (steady clock,
    // nanoseconds; 0 before any): what a player hears begin.
    std::int64_t firstSampleAt() const { return firstSampleAt_.load(); }

private:
    void run();

    std::thread worker_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::uint8_t> next_;
    std::function<void()> nextFinished_;
    bool pending_ = false;
    bool quit_ = false;
    std::atomic<int> generation_{0};
    std::atomic<bool> speaking_{false};
    std::atomic<std::int64_t> firstSampleAt_{0};
};

// The play runner's speech: nothing is heard; an utterance lasts as long as its samples would.
class TimedSpeechOutput final : public QObject, public SpeechOutput {
public:
    void start(std::vector<std::uint8_t> wave, std::function<void()> finished) override;
    void stop() override;
    bool speaking() const override;
    int started() const { return started_; }

private:
    std::int64_t endsAt_ = 0;  // steady clock, ms
    int generation_ = 0;
    int started_ = 0;
};

}  // namespace pamuri
