// Surroundings for a view that works out of sight (a script read aside, a benchmark): nothing it
// asks for is shown, heard, waited for or recorded.
#pragma once

#include "platform/services.h"

namespace pamuri {

struct QuietServices final : TimerService, DialogService, ShellService, FrameWindow, SoundOutput {
    void setTimer(unsigned, unsigned) override {}
    void killTimer(unsigned) override {}
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    void alert(const std::string&, const std::string&) override {}
    void openDocument(const std::string&) override {}
    void showHelp() override {}
    void resizeFrame(int, int) override {}
    void invalidate(Erase) override {}
    void play(std::span<const std::uint8_t>) override {}
};

// No bitmaps and no sounds: a view that draws nothing anyone sees needs none.
struct NoResources final : Resources {
    Bitmap bitmap(int) const override { return {}; }
    std::vector<std::uint8_t> wave(int) const override { return {}; }
};

}  // namespace pamuri
