// What is said when: the line on show, then the cue while a question waits; the lines that come
// next in the same conversation are made meanwhile.
#include "shell/speech_controller.h"

#include "speech/speech_text.h"
#include "view/pamuri_view.h"

#include <QTimer>
#include <algorithm>

namespace pamuri {

namespace {
constexpr int kLinesAhead = 3;
constexpr unsigned kRepeatKey = 0x20;  // Space: no step, no answer, no command of the game

// The tables of the zone in use, as the conversation reads them.
struct SectionView {
    const ScriptTable* tag = nullptr;
    const ScriptTable* text = nullptr;
    int count = 0, cursor = 0;
};
SectionView sectionOf(const GameState& s, char zone) {
    switch (zone) {
        case 'y': return {&s.talkTag, &s.talkText, s.talkCount, s.talkCursor};
        case 'B': return {&s.blueTag, &s.blueText, s.blueCount, s.blueCursor};
        case 'R': return {&s.redTag, &s.redText, s.redCount, s.redCursor};
        case 'Y': return {&s.yellowTag, &s.yellowText, s.yellowCount, s.yellowCursor};
        default: return {};
    }
}
SectionView sectionOf(const GameState& s) { return sectionOf(s, s.terrainCode); }
bool inTable(int n) { return n >= 1 && n < static_cast<int>(std::tuple_size_v<ScriptTable>); }
}  // namespace

SpeechController::SpeechController(const GameState& state, SpeechOutput& output,
                                   std::function<void(const QString&)> tell)
    : s_(state), output_(&output), tell_(std::move(tell)) {}

SpeechController::~SpeechController() {
    output_->stop();
    maker_.reset();
}

void SpeechController::setSetup(const SpeechSetup& setup, std::unique_ptr<SpeechCache> cache) {
    setup_ = setup;
    maker_.reset();
    cache_ = std::move(cache);
    if (!setup.usable()) return;
    synthesiser_ = std::make_unique<OpenJTalk>(setup);
    maker_ = std::make_unique<SpeechMaker>(*synthesiser_, cache_.get());
    maker_->setProblemHandler([this](const std::string& problem) {
        QMetaObject::invokeMethod(this, [this, problem] { tell_(QString::fromStdString(problem)); }, Qt::QueuedConnection);
    });
}

void SpeechController::setEnabled(bool on) {
    on = on && available();
    if (on == enabled_) return;
    enabled_ = on;
    stopAll();
    heard_ = false;
    // Switched on, the line on show is said at once.
    if (on) lineShown(s_.messageText, s_.speakerTag);
}

void SpeechController::setSpeed(double speed) { speed_ = speed; }

std::string SpeechController::voiceTag(const std::string& text, const std::string& speakerTag) const {
    const SectionView z = sectionOf(s_);
    if (z.tag && inTable(z.cursor) && (*z.text)[static_cast<std::size_t>(z.cursor)] == text)
        return (*z.tag)[static_cast<std::size_t>(z.cursor)];
    return speakerTag;
}

SpeechRequest SpeechController::requestFor(const std::string& text, const std::string& tag) const {
    return SpeechRequest{speechTextOf(text, tag), speed_};
}

void SpeechController::lineShown(const std::string& text, const std::string& speakerTag) {
    if (!enabled_) return;
    if (heard_ && text == lastText_ && speakerTag == lastTag_) return;  // drawn again, not new
    heard_ = true;
    lastText_ = text;
    lastTag_ = speakerTag;
    stopAll();
    if (text.empty()) {
        spokenText_.clear();
        return;
    }
    const SpeechRequest request = requestFor(text, voiceTag(text, speakerTag));
    spokenText_ = request.text.text;
    if (request.text.text.empty()) {
        if (!request.text.skipped.empty()) {
            const std::string why = "この行は読み上げられません（" + request.text.skipped + "）";
            if (std::ranges::find(told_, why) == told_.end()) {
                told_.push_back(why);
                tell_(QString::fromStdString(why));
            }
        }
        return;
    }
    for (const SpeechText& piece : sentencesOf(request.text)) queue_.push_back({{piece, request.speed}});
    playNext();
    // What follows is known once the game has finished with this line (a question opens answer
    // mode after its line is drawn).
    QTimer::singleShot(0, this, [this, generation = generation_] { afterLine(generation); });
}

void SpeechController::afterLine(int generation) {
    if (generation != generation_ || !maker_) return;
    if (s_.answerMode != 0) {
        queue_.push_back({requestFor(answerCue_ ? answerCue_() : answerCue(), {})});
        if (!making_ && !output_->speaking()) playNext();
    }
    // The next lines of this conversation, made ahead while this one is heard. An answer line is
    // never shown; the verdict after it is made while the answer's sound plays.
    std::vector<SpeechRequest> ahead;
    const SectionView z = sectionOf(s_);
    for (int n = z.cursor + 1; z.tag && n <= z.count && inTable(n) && static_cast<int>(ahead.size()) < kLinesAhead; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if ((*z.tag)[i] == mb("答")) continue;
        const SpeechRequest next = requestFor((*z.text)[i], (*z.tag)[i]);
        for (const SpeechText& piece : sentencesOf(next.text)) ahead.push_back({piece, next.speed});
    }
    // And the line each other section shows next, which a step against its area brings.
    for (const char zone : {'y', 'B', 'R', 'Y'}) {
        if (zone == s_.terrainCode) continue;
        const SectionView other = sectionOf(s_, zone);
        const int n = other.cursor + 1;
        if (!other.tag || n > other.count || !inTable(n)) continue;
        const auto i = static_cast<std::size_t>(n);
        const SpeechRequest next = requestFor((*other.text)[i], (*other.tag)[i]);
        for (const SpeechText& piece : sentencesOf(next.text)) ahead.push_back({piece, next.speed});
    }
    maker_->prefetch(ahead);
}

void SpeechController::stopAll() {
    ++generation_;
    queue_.clear();
    making_ = false;
    output_->stop();
    if (maker_) maker_->dropPrefetches();
}

void SpeechController::playNext() {
    if (queue_.empty() || making_ || !maker_) return;
    making_ = true;
    const SpeechRequest request = queue_.front().request;
    maker_->makeLater(request, [this, generation = generation_](Made made) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, made = std::move(made)]() mutable {
                if (generation != generation_) return;
                making_ = false;
                if (!queue_.empty()) queue_.pop_front();
                if (made.wave.empty()) {
                    if (std::ranges::find(told_, made.problem) == told_.end()) {
                        told_.push_back(made.problem);
                        tell_(QString::fromStdString(made.problem));
                    }
                    playNext();
                    return;
                }
                output_->start(std::move(made.wave), [this, generation] {
                    if (generation == generation_) playNext();
                });
            },
            Qt::QueuedConnection);
    });
}

void SpeechController::keyPressed(unsigned virtualKey) {
    if (!enabled_) return;
    // A step onto another map without a line of its own still ends what the last map said.
    QTimer::singleShot(0, this, [this, before = s_.mapBaseName, generation = generation_] {
        if (s_.mapBaseName != before && generation == generation_) {
            stopAll();
            heard_ = false;
        }
    });
    if (virtualKey == VK_RETURN || virtualKey == VK_BACK) {
        stopAll();
        heard_ = false;  // whatever the key shows is new, the same words too
    } else if (virtualKey == kRepeatKey) {
        repeat();
    }
}

void SpeechController::repeat() {
    if (!enabled_) return;
    heard_ = false;
    lineShown(s_.messageText, s_.speakerTag);
}

bool SpeechController::speaking() const { return output_->speaking(); }

std::vector<std::string> SpeechController::queue() const {
    std::vector<std::string> out;
    for (const Utterance& u : queue_) out.push_back(u.request.text.text);
    return out;
}

}  // namespace pamuri
