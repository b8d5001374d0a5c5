// What the rules hand the view: the scene buffer and the map pictures, and where the window shows,
// plays and times what they decided.
#include "edit/explanation.h"
#include "view/pamuri_view.h"
#include "view/scene_pixels.h"

#include <algorithm>
#include <cassert>

namespace pamuri {

// Answers the rules' calls by acting on one view and its game state. A map picture goes out
// through readPicture as a BitmapPicture, and if the rules take it, setScene puts its bitmap into
// the scene buffer, which scene() then reads. The remaining calls forward to the view's timers,
// sound and drawing, or add its state to an explanation. The view is held by reference, so it must
// outlive this object.
struct CPamuriView::Host final : RulesHost {
    explicit Host(CPamuriView& view) : v(view), scenePixels(view.s_.sceneBitmap) {}
    CPamuriView& v;
    // Refers to the view's sceneBitmap, not to a copy, so scene() shows a new map as soon as
    // setScene assigns it.
    ScenePixels scenePixels;

    const PixelView& scene() const override { return scenePixels; }
    std::shared_ptr<const PixelView> readPicture(const std::string& path) override {
        std::optional<Bitmap> picture = v.loadPicture(path);
        // Null tells the rules that the path gave no picture; the scene buffer is still untouched
        // here.
        if (!picture) return nullptr;
        return std::make_shared<const BitmapPicture>(std::move(*picture));
    }
    void setScene(std::shared_ptr<const PixelView> picture) override {
        // Only the pictures readPicture made come back.
        const auto* bitmap = dynamic_cast<const BitmapPicture*>(picture.get());
        assert(bitmap);
        // Assigned into the existing member, which keeps the reference inside scenePixels valid.
        v.s_.sceneBitmap = bitmap->bitmap;
    }

    void setTimer(unsigned id, unsigned periodMs) override { v.SetTimer(id, periodMs); }
    void killTimer(unsigned id) override { v.KillTimer(id); }
    void soundPlay(int set) override { v.SoundPlay(set); }

    void messageChanged() override { v.MessageBoxDraw(); }
    void panelChanged() override { v.StatusPanelDraw(v.s_.speakerTag); }
    bool mayLeaveMap() override { return v.MayDropPaint(); }
    void sceneLoaded() override {
        v.paintHistory_.clear();
        const GameState& s = v.s_;
        // Adds room around the scene but never goes below 800 by 600: a 700 by 500 scene gives 800
        // by 710.
        v.services_.frame.resizeFrame(std::max(s.sceneWidth + 40, 800), std::max(s.sceneHeight + 210, 600));
        // Shown at once, unless the first paint loads it: that paint copies the scene next.
        if (!v.paintingAll_) {
            Dc window = v.windowDc();
            window.bitBlt(0, 0, s.sceneWidth, s.sceneHeight, v.shownPicture(), 0, 0, BlitOp::Copy);
        }
    }
    void charaPlaced() override {
        Dc window = v.windowDc();
        v.CharaCompose(window, v.s_.charX, v.s_.charY);
        v.CharaDraw(window, v.s_.charX, v.s_.charY, -100, -100);
    }
    void startScreen() override { v.drawStartScreen(); }
    void answerKeyDone() override { v.followOverlay(); }
    void keyDone(unsigned vk) override { v.keyShown(vk); }

    MbString explainStep(const StepJudgement& j) override { return pamuri::explainStep(v.s_, j); }
    MbString explainDeadEnd(const EdgeJudgement& edge, const EntryJudgement& entry, int entryLevel) override {
        return pamuri::explainDeadEnd(edge, entry, v.s_, entryLevel);
    }
};

// Host is defined only in this file, so others get it through the RulesHost interface.
std::unique_ptr<RulesHost> CPamuriView::makeRulesHost(CPamuriView& view) { return std::make_unique<Host>(view); }

CPamuriView::~CPamuriView() = default;

}  // namespace pamuri
