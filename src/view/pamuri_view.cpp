// The view's construction, the window surface's sizes and paints, and the help command.
#include "view/pamuri_view.h"

#include "core/chara_geometry.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace pamuri {

namespace {
constexpr int kSpriteSheet = 130, kEnterKey = 131, kFaceStrip = 132, kDigitStrip = 135;
}

CPamuriView::CPamuriView(GameState& state, const Services& services, std::string startDirectory,
                         int screenDepth)
    : s_(state), services_(services), host_(makeRulesHost(*this)), rules_(state, *host_) {
    s_.startDirectory = std::move(startDirectory);
    s_.characterBitmap = Bitmap(kCharWidth, kCharImageHeight);
    s_.shadowBitmap = Bitmap(kCharWidth, kShadowImageHeight);
    s_.screenBitsPerPixel = screenDepth;
    s_.spriteSheet = services_.resources.bitmap(kSpriteSheet);
    s_.enterKeyBitmap = services_.resources.bitmap(kEnterKey);
    s_.faceStripBitmap = services_.resources.bitmap(kFaceStrip);
    s_.digitStripBitmap = services_.resources.bitmap(kDigitStrip);
}

void CPamuriView::OnSize(int width, int height) {
    const QSize size(std::max(width, 0), std::max(height, 0));
    if (size == clientSize()) return;
    // The whole client area is painted again after every change of size, starting with a copy of
    // the scene buffer (a map load that resized the window copies it at once).
    surface_.resize(size, QRect(0, 0, s_.sceneWidth, s_.sceneHeight) & s_.sceneBitmap.rect(),
                    systemWindowColour());
    boxShown_.reset();
}

void CPamuriView::surfaceReplaced() {
    boxShown_.reset();
    surface_.forgetBox();
}

void CPamuriView::Paint(const QRect& damaged) {
    // The first map sizes the window before anything is drawn, so the paint is made at that size.
    const bool first = s_.firstDrawDone < 1;
    paintingAll_ = first || !damaged.isValid() || damaged.contains(surface_.rect());
    if (first) firstDraw();
    Dc target = surface_.dc(paintingAll_ ? surface_.rect() : damaged & surface_.rect());
    OnDraw(target);
    paintingAll_ = false;
}

void CPamuriView::OnEraseBkgnd() {
    surface_.fill(systemWindowColour());
    boxShown_.reset();
}

void CPamuriView::OnHelpUsage() {
    // Always beside the start directory, whatever a file dialog did to the current directory. A
    // world without its own help file gets the game's help, rather than a file that is not there.
    const std::string path = s_.startDirectory + "/読んでね。.chm";
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
        services_.shell.openDocument(path);
    else
        services_.shell.showHelp();
}

}  // namespace pamuri
