// Loading a map picture: the rules take it into the scene buffer and place the character; the
// main window takes the picture's size plus the panel and message areas.
#include "view/pamuri_view.h"
#include "world/picture_file.h"

namespace pamuri {

std::optional<Bitmap> CPamuriView::loadPicture(const std::string& path) const {
    return pictures_ ? pictures_->read(path) : readPicture(path);
}

bool CPamuriView::BmpRead(std::string path) { return rules_.bmpRead(path); }

}  // namespace pamuri
