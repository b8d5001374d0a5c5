// Recording services and a ready view for tests of the game layer without the application.
#pragma once

#include "platform/asset_resources.h"
#include "platform/services.h"
#include "state/game_state.h"
#include "view/pamuri_view.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pamuri::testing {

// Only the bookkeeping of timers: no time passes and nothing fires. Setting an id that is already
// running replaces its period, and killing one that is not set changes nothing.
struct FakeTimers final : TimerService {
    std::map<unsigned, unsigned> running;
    void setTimer(unsigned id, unsigned periodMs) override { running[id] = periodMs; }
    void killTimer(unsigned id) override { running.erase(id); }
    bool isSet(unsigned id) const { return running.count(id) != 0; }
};

struct FakeDialogs final : DialogService {
    // One queue serves open and save dialogs in the order they are asked for. With {"a", nullopt}
    // the first call gets "a", the second nullopt, and any later call nullopt too, as the queue is
    // then empty.
    std::vector<std::optional<std::string>> answers;  // taken from the front
    std::vector<FileDialogRequest> requests;
    std::vector<std::string> alerts;
    std::optional<std::string> openFile(const FileDialogRequest& r) override { return next(r); }
    std::optional<std::string> saveFile(const FileDialogRequest& r) override { return next(r); }
    void alert(const std::string&, const std::string& text) override { alerts.push_back(text); }
    std::optional<std::string> next(const FileDialogRequest& r);
};

struct FakeShell final : ShellService {
    std::vector<std::string> opened;
    int helpShown = 0;
    void openDocument(const std::string& p) override { opened.push_back(p); }
    void showHelp() override { ++helpShown; }
};

struct FakeFrame final : FrameWindow {
    // Width and height hold the last size asked for, while resizes also counts requests that
    // repeat it.
    int width = 0, height = 0, resizes = 0, invalidations = 0;
    void resizeFrame(int w, int h) override {
        width = w;
        height = h;
        ++resizes;
    }
    void invalidate(Erase) override { ++invalidations; }
};

struct FakeSound final : SoundOutput {
    std::vector<std::vector<std::uint8_t>> played;
    // The bytes are copied because a span does not own them, so the record outlives the caller's
    // buffer.
    void play(std::span<const std::uint8_t> wave) override { played.emplace_back(wave.begin(), wave.end()); }
};

// A view over a fresh state with recording services and a client area of the given size.
struct ViewFixture {
    explicit ViewFixture(int clientWidth = 800, int clientHeight = 560);
    GameState state;
    FakeTimers timers;
    FakeDialogs dialogs;
    FakeShell shell;
    FakeFrame frame;
    FakeSound sound;
    AssetResources resources{QStringLiteral(PAMURI_SOURCE_DIR "/assets/")};  // the committed files
    // Declared last so that it is destroyed first, while the state and the fakes it was built with
    // still exist.
    std::unique_ptr<CPamuriView> view;
};

}  // namespace pamuri::testing
