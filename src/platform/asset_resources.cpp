// Resource ids mapped onto the files of the assets folder.
#include "platform/asset_resources.h"

#include <QFile>
#include <QImage>

namespace pamuri {

namespace {
// An id outside the table yields null, which bitmap() turns into an empty Bitmap without touching
// the disk.
const char* bitmapFile(int id) {
    switch (id) {
        case 130: return "bitmaps/sprites.bmp";
        case 131: return "bitmaps/enter-key.bmp";
        case 132: return "bitmaps/faces.bmp";
        case 135: return "bitmaps/digits.bmp";
        default: return nullptr;
    }
}
}  // namespace

Bitmap AssetResources::bitmap(int id) const {
    const char* file = bitmapFile(id);
    if (!file) return {};
    // A file that is absent or does not decode leaves the image null, so the caller gets an empty
    // Bitmap.
    QImage image(root_ + QLatin1String(file), "bmp");
    return image.isNull() ? Bitmap() : Bitmap(std::move(image));
}

std::vector<std::uint8_t> AssetResources::wave(int id) const {
    // The id itself is the file name: 138 reads sounds/138.wav below root_.
    QFile f(root_ + QStringLiteral("sounds/%1.wav").arg(id));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace pamuri
