// Read-aloud in the application: hears of every line the message box shows, says it, makes the
// next lines ahead, stops at once when the player moves on, and says once what is missing when
// there is no voice.
#pragma once

#include "shell/off_thread_sound.h"
#include "platform/services.h"
#include "speech/speech_maker.h"
#include "speech/voice.h"
#include "state/game_state.h"

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

namespace pamuri {

class SpeechController final : public QObject, public SpeechService {
    Q_OBJECT
public:
    // tell shows a message to the player once (the status bar).
    SpeechController(const GameState& state, SpeechOutput& output, std::function<void(const QString&)> tell);
    ~SpeechController() override;

    // The voice and engine found; without them read-aloud cannot be switched on.
    void setSetup(const SpeechSetup& setup, std::unique_ptr<SpeechCache> cache);
    // Where speech is heard from now on (the benchmarks hear it through ALSA in a playtest).
    void setOutput(SpeechOutput& output) {
        stopAll();
        output_ = &output;
    }
    bool available() const { return maker_ != nullptr; }
    const std::string& problem() const { return setup_.problem; }

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // What is said while a question waits, when it is not the game's own prompt (the kind words
    // for small children say it their way).
    void setAnswerCue(std::function<MbString()> cue) { answerCue_ = std::move(cue); }
    void setSpeed(double speed);
    double speed() const { return speed_; }

    void lineShown(const std::string& text, const std::string& speakerTag) override;
    // A key before the game takes it: Enter and Backspace cut the current line short; the key the
    // game leaves alone (Space) says the current line again.
    void keyPressed(unsigned virtualKey);
    void repeat();

    // What the play runner's state shows.
    bool speaking() const;
    const std::string& spokenText() const { return spokenText_; }
    std::vector<std::string> queue() const;
    SpeechMaker* maker() { return maker_.get(); }
    // Everything asked for has been made and said.
    bool idle() const { return !speaking() && queue_.empty() && !making_; }

private:
    struct Utterance {
        SpeechRequest request;
    };
    void stopAll();
    void playNext();
    void afterLine(int generation);
    SpeechRequest requestFor(const std::string& text, const std::string& tag) const;
    // The tag whose voice says a line: a talk line's own tag (the frog speaks in talk too).
    std::string voiceTag(const std::string& text, const std::string& speakerTag) const;

    const GameState& s_;
    SpeechOutput* output_;
    std::function<void(const QString&)> tell_;
    std::function<MbString()> answerCue_;
    SpeechSetup setup_;
    std::unique_ptr<Synthesiser> synthesiser_;
    std::unique_ptr<SpeechCache> cache_;
    std::unique_ptr<SpeechMaker> maker_;
    bool enabled_ = false;
    double speed_ = kSpeechNormal;
    std::string lastText_, lastTag_;
    bool heard_ = false;  // lastText_ has been taken as the line on show
    std::string spokenText_;
    std::deque<Utterance> queue_;
    bool making_ = false;
    int generation_ = 0;
    std::vector<std::string> told_;
};

}  // namespace pamuri
