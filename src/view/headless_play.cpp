// The headless player: the game's rules over the state, with a host that shows nothing and records
// what it is asked to play and time.
#include "view/headless_play.h"

#include "core/game_rules.h"
#include "edit/explanation.h"
#include "view/scene_pixels.h"

#include <cassert>
#include <utility>

namespace pamuri {

namespace {

// A key press or first load runs the rules on the caller's state through this host, which gathers
// the sounds and timers they ask for in effects until the call ends and take() hands them over.
struct QuietHost final : RulesHost {
    QuietHost(GameState& state, PictureSource& source) : s(state), pictures(source), scenePixels(state.sceneBitmap) {}
    GameState& s;
    PictureSource& pictures;
    ScenePixels scenePixels;
    PlayEffects effects;

    const PixelView& scene() const override { return scenePixels; }
    std::shared_ptr<const PixelView> readPicture(const std::string& path) override {
        std::optional<Bitmap> picture = pictures.read(path);
        if (!picture) return nullptr;
        return std::make_shared<const BitmapPicture>(std::move(*picture));
    }
    // The picture must be a BitmapPicture, the kind readPicture makes, because the bitmap is
    // reached by casting back to it.
    void setScene(std::shared_ptr<const PixelView> picture) override {
        const auto* bitmap = dynamic_cast<const BitmapPicture*>(picture.get());
        assert(bitmap);
        s.sceneBitmap = bitmap->bitmap;
    }
    void setTimer(unsigned id, unsigned periodMs) override { effects.timers.push_back({id, periodMs}); }
    // A stop goes into the same list as the starts, so their order survives: starting timer 5 at
    // 100 ms and then stopping it leaves {5, 100}, {5, 0}.
    void killTimer(unsigned id) override { effects.timers.push_back({id, 0}); }
    void soundPlay(int set) override { effects.sounds.push_back(set); }
    // The qualifier is needed: inside the struct the plain name finds this member, not the free
    // function.
    MbString explainStep(const StepJudgement& j) override { return pamuri::explainStep(s, j); }
    MbString explainDeadEnd(const EdgeJudgement& edge, const EntryJudgement& entry, int entryLevel) override {
        return pamuri::explainDeadEnd(edge, entry, s, entryLevel);
    }
};

}  // namespace

// host stays declared before rules: members are built in that order, and rules is given host.
struct HeadlessPlay::Impl {
    QuietHost host;
    GameRules rules;
    Impl(GameState& state, PictureSource& pictures) : host(state, pictures), rules(state, host) {}
    // Leaves empty effects behind, so that no call reports an earlier call's sounds or timers
    // again.
    PlayEffects take() { return std::exchange(host.effects, {}); }
};

HeadlessPlay::HeadlessPlay(GameState& state, PictureSource& pictures)
    : impl_(std::make_unique<Impl>(state, pictures)) {}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
HeadlessPlay::~HeadlessPlay() = default;

PlayEffects HeadlessPlay::pressKey(unsigned vk) {
    impl_->rules.keyDown(vk);
    return impl_->take();
}

// With firstDrawDone already 1 or more, nothing is loaded.
PlayEffects HeadlessPlay::loadFirstMap() {
    if (impl_->host.s.firstDrawDone < 1) impl_->rules.firstDraw();
    return impl_->take();
}

}  // namespace pamuri
