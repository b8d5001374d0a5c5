// Services that do nothing and record nothing, for running the game where no one watches: the
// world checker's views and the benchmarks. Nothing waits, nothing is shown or heard.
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

// Resources that are missing: the game draws no sprite, face or prompt and plays no sound.
struct NoResources final : Resources {
    Bitmap bitmap(int) const override { return {}; }
    std::vector<std::uint8_t> wave(int) const override { return {}; }
};

}  // namespace pamuri
