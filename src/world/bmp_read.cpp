// Loading a map picture: the scene buffer becomes an exact copy, the main window takes the
// picture's size plus the panel and message areas, and the character is placed when asked.
#include "view/pamuri_view.h"
#include "world/picture_file.h"

#include <algorithm>

namespace pamuri {

std::optional<Bitmap> CPamuriView::loadPicture(const std::string& path) const {
    return pictures_ ? pictures_->read(path) : readPicture(path);
}

bool CPamuriView::BmpRead(std::string path) {
    // A map change has decoded the neighbour already to test its entry point; a load never keeps
    // it past itself, whichever picture it loads.
    std::optional<Bitmap> picture;
    if (keptCandidate_ && keptCandidate_->path == path) picture = std::move(keptCandidate_->picture);
    keptCandidate_.reset();
    if (!picture) picture = loadPicture(path);
    if (!picture) {
        // The old scene stays; the frog says which file could not be read.
        s_.messageText = mb("絵ファイル：") + toCp932(QString::fromStdString(path)) + mb(" が、読めないよ。");
        s_.speakerTag = mb("蛙");
        return false;
    }
    s_.sceneWidth = picture->width();
    s_.sceneHeight = picture->height();
    s_.sceneBitmap = std::move(*picture);
    picturePath_ = path;
    paintHistory_.clear();

    services_.frame.resizeFrame(std::max(s_.sceneWidth + 40, 800), std::max(s_.sceneHeight + 210, 600));

    if (s_.placeOnLoad != 0) {
        s_.placeOnLoad = 0;
        s_.charX = s_.stepX * ((s_.sceneWidth / 2 - 24) / s_.stepX);
        s_.charY = s_.stepY * ((s_.sceneHeight - 85) / s_.stepY - 2);
    }

    // Shown at once, unless the first paint loads it: that paint copies the scene next.
    if (!paintingAll_) {
        Dc window = windowDc();
        window.bitBlt(0, 0, s_.sceneWidth, s_.sceneHeight, shownPicture(), 0, 0, BlitOp::Copy);
    }
    return true;
}

}  // namespace pamuri
