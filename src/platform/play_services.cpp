// The sound recorder of the play runner.
#include "platform/play_services.h"

#include <algorithm>

namespace pamuri {

// Reads ids 138 to 154 once, in ascending order; a missing wave stays in the list as an empty
// entry.
RecordingSound::RecordingSound(const Resources& resources) {
    // The game's twelve sounds and the soft ones for small children.
    for (int id = 138; id <= 154; ++id) waves_.emplace_back(id, resources.wave(id));
}

void RecordingSound::play(std::span<const std::uint8_t> wave) {
    for (const auto& [id, bytes] : waves_) {
        // Without the empty check, an empty wave would match the first missing resource. Of two
        // identical files the lower id is recorded.
        if (!bytes.empty() && std::ranges::equal(bytes, wave)) {
            played_.push_back(id);
            return;
        }
    }
    played_.push_back(0);  // a sound that is none of the resources
}

// The outer optional is empty when nothing was queued, the inner one when a cancel was queued.
std::optional<std::optional<std::string>> QueuedDialogs::nextAnswer(const std::string& what) {
    if (answers_.empty()) {
        // The first failure is kept until takeFailure() clears it, so later dialogs cannot hide
        // the cause.
        if (!failure_) failure_ = what + " opened with no answer queued for it";
        return std::nullopt;
    }
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

int QueuedDialogs::ask(const Question& question) {
    questions_.push_back(question.text);
    // With escapeButton at -1 and three buttons this gives 2.
    const int escape = question.escapeButton >= 0 ? question.escapeButton
                                                  : static_cast<int>(question.buttons.size()) - 1;
    const auto answer = nextAnswer("a question (\"" + question.text + "\")");
    if (!answer) return escape;
    // A queued cancel needs a button whose key or label is "cancel"; otherwise it ends in the
    // failure below.
    const std::string word = answer->value_or("cancel");
    std::string names;
    for (std::size_t i = 0; i < question.buttons.size(); ++i) {
        if (question.buttons[i].key == word || question.buttons[i].label == word) return static_cast<int>(i);
        names += (i ? ", " : "") + question.buttons[i].key;
    }
    if (!failure_) failure_ = "the question (\"" + question.text + "\") has no answer " + word + "; it takes " + names;
    return escape;
}

std::optional<std::string> QueuedDialogs::askText(const TextQuestion& question) {
    questions_.push_back(question.text);
    const auto answer = nextAnswer("a question to type into (\"" + question.text + "\")");
    // Both cases return nothing, but only the unqueued one has set failure_.
    if (!answer || !*answer) return std::nullopt;
    return **answer == "parent" ? question.expected : **answer;
}

}  // namespace pamuri
