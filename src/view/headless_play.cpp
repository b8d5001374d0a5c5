// The headless player: the view's operations over services that record what they are asked.
#include "view/headless_play.h"

#include "view/pamuri_view.h"

#include <utility>

namespace pamuri {

namespace {

constexpr int kFirstWave = 138;  // the first sound of set 1; each set has three
constexpr int kWavesInSet = 3;

struct RecordingServices final : TimerService, DialogService, ShellService, FrameWindow, SoundOutput, Resources {
    PlayEffects effects;
    void setTimer(unsigned id, unsigned periodMs) override { effects.timers.push_back({id, periodMs}); }
    void killTimer(unsigned id) override { effects.timers.push_back({id, 0}); }
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    void alert(const std::string&, const std::string&) override {}
    void openDocument(const std::string&) override {}
    void showHelp() override {}
    void resizeFrame(int, int) override {}
    void invalidate(Erase) override {}
    // The sound's "bytes" are its resource id less the first: the set is all that is reported.
    void play(std::span<const std::uint8_t> wave) override {
        if (!wave.empty()) effects.sounds.push_back(wave[0] / kWavesInSet + 1);
    }
    Bitmap bitmap(int) const override { return {}; }
    std::vector<std::uint8_t> wave(int id) const override {
        return {static_cast<std::uint8_t>(id - kFirstWave)};
    }
};

}  // namespace

struct HeadlessPlay::Impl {
    RecordingServices services;
    CPamuriView view;
    Impl(GameState& state, PictureSource& pictures)
        : view(state, Services{services, services, services, services, services, services}, ".", 32) {
        view.setPictureSource(&pictures);
        // A surface too small for the message box: as little is drawn as the game lets it.
        view.OnSize(1, 1);
    }
    PlayEffects take() { return std::exchange(services.effects, {}); }
};

HeadlessPlay::HeadlessPlay(GameState& state, PictureSource& pictures)
    : impl_(std::make_unique<Impl>(state, pictures)) {}

HeadlessPlay::~HeadlessPlay() = default;

PlayEffects HeadlessPlay::pressKey(unsigned vk) {
    impl_->view.OnKeyDown(vk, 0, 0);
    return impl_->take();
}

PlayEffects HeadlessPlay::loadFirstMap() {
    Bitmap scratch(1, 1);
    Dc dc(scratch);
    impl_->view.OnDraw(dc);
    return impl_->take();
}

}  // namespace pamuri
