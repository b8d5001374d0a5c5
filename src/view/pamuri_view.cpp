// The view's construction, its window surface and the help command.
#include "view/pamuri_view.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace pamuri {

namespace {
constexpr int kSpriteSheet = 130, kEnterKey = 131, kFaceStrip = 132, kDigitStrip = 135;
}

CPamuriView::CPamuriView(GameState& state, const Services& services, std::string startDirectory,
                         int screenDepth)
    : s_(state), services_(services) {
    s_.startDirectory = std::move(startDirectory);
    s_.characterBitmap = Bitmap(48, 100);
    s_.shadowBitmap = Bitmap(48, 50);
    s_.screenBitsPerPixel = screenDepth;
    s_.spriteSheet = services_.resources.bitmap(kSpriteSheet);
    s_.enterKeyBitmap = services_.resources.bitmap(kEnterKey);
    s_.faceStripBitmap = services_.resources.bitmap(kFaceStrip);
    s_.digitStripBitmap = services_.resources.bitmap(kDigitStrip);
}

void CPamuriView::OnSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (QSize(width, height) == clientSize()) return;
    // The whole client area is cleared and painted again after every change of size.
    surface_ = Bitmap(width, height);
    OnEraseBkgnd();
}

void CPamuriView::Paint(const QRect& damaged) {
    Dc target(surface_, damaged.isValid() ? damaged : surface_.rect());
    OnDraw(target);
}

void CPamuriView::OnEraseBkgnd() { surface_.image().fill(toQRgb(systemWindowColour())); }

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
