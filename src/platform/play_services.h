// The play runner's services: a manual clock, queued dialog answers and recorders, so that a run
// is repeatable and shows nothing but the game's window.
#pragma once

#include "platform/services.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pamuri {

class ManualTimers final : public TimerService {
public:
    void setTimer(unsigned id, unsigned periodMs) override { running_[id] = periodMs; }
    void killTimer(unsigned id) override { running_.erase(id); }
    std::optional<unsigned> period(unsigned id) const {
        auto it = running_.find(id);
        return it == running_.end() ? std::nullopt : std::optional<unsigned>(it->second);
    }

private:
    std::map<unsigned, unsigned> running_;
};

class QueuedDialogs final : public DialogService {
public:
    // An answer for the next file dialog: a path, or nothing for a cancel.
    void queue(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
    std::optional<std::string> openFile(const FileDialogRequest& request) override { return next(request); }
    std::optional<std::string> saveFile(const FileDialogRequest& request) override { return next(request); }
    void alert(const std::string& title, const std::string& text) override {
        (void)title;
        alerts_.push_back(text);
    }
    // A question takes the next answer too: a button's short name or its text ("dialog save",
    // "dialog 保存しない"; "dialog cancel" chooses the button named cancel). A typed answer is the
    // text itself, or "parent" for the right one.
    int ask(const Question& question) override;
    std::optional<std::string> askText(const TextQuestion& question) override;
    // The texts of the questions asked so far, typed ones included.
    const std::vector<std::string>& questions() const { return questions_; }
    const std::vector<std::string>& alerts() const { return alerts_; }
    const std::vector<FileDialogRequest>& requests() const { return requests_; }
    // Why the run cannot go on, once a dialog has opened with no answer queued for it; taken once.
    std::optional<std::string> takeFailure() { return std::exchange(failure_, std::nullopt); }

private:
    // A dialog without an answer is cancelled, so that the command that opened it returns through
    // Qt's event handling as usual; the runner then fails the line.
    std::optional<std::string> next(const FileDialogRequest& request) {
        requests_.push_back(request);
        if (answers_.empty()) {
            if (!failure_) failure_ = "a file dialog opened with no answer queued for it";
            return std::nullopt;
        }
        auto answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }
    // The next answer, or a failure of the run when none is queued.
    std::optional<std::optional<std::string>> nextAnswer(const std::string& what);
    std::deque<std::optional<std::string>> answers_;
    std::vector<std::string> questions_;
    std::optional<std::string> failure_;
    std::vector<std::string> alerts_;
    std::vector<FileDialogRequest> requests_;
};

// Records the documents handed to the desktop; the game's help window is made (showHelp) but the
// runner never shows it.
class RecordingShell final : public ShellService {
public:
    explicit RecordingShell(std::function<void()> showHelp) : showHelp_(std::move(showHelp)) {}
    void openDocument(const std::string& nativePath) override { opened_.push_back(nativePath); }
    void showHelp() override {
        ++helpShown_;
        showHelp_();
    }
    const std::vector<std::string>& opened() const { return opened_; }
    int helpShown() const { return helpShown_; }

private:
    std::function<void()> showHelp_;
    std::vector<std::string> opened_;
    int helpShown_ = 0;
};

// Records which WAVE resources were played, by reading the id back from the image's bytes.
class RecordingSound final : public SoundOutput {
public:
    explicit RecordingSound(const Resources& resources);
    void play(std::span<const std::uint8_t> wave) override;
    const std::vector<int>& played() const { return played_; }

private:
    std::vector<std::pair<int, std::vector<std::uint8_t>>> waves_;  // read once, by id
    std::vector<int> played_;
};

}  // namespace pamuri
