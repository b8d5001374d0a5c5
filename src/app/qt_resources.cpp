// Resource ids mapped onto the files of assets/ that the build compiles in.
#include "app/qt_resources.h"

#include <QFile>
#include <QImage>

namespace pamuri {

namespace {
// An id outside this list gives an empty name, which bitmap() answers with an empty Bitmap without
// trying to load anything.
QString bitmapName(int id) {
    switch (id) {
        case 130: return QStringLiteral(":/bitmaps/sprites.bmp");
        case 131: return QStringLiteral(":/bitmaps/enter-key.bmp");
        case 132: return QStringLiteral(":/bitmaps/faces.bmp");
        case 135: return QStringLiteral(":/bitmaps/digits.bmp");
        default: return {};
    }
}
}  // namespace

Bitmap QtResources::bitmap(int id) const {
    const QString name = bitmapName(id);
    if (name.isEmpty()) return {};
    QImage image(name, "bmp");
    return image.isNull() ? Bitmap() : Bitmap(std::move(image));
}

// The id is the file name: 138 reads :/sounds/138.wav. An id without a file gives an empty vector,
// which RecordingSound skips when it compares sounds.
std::vector<std::uint8_t> QtResources::wave(int id) const {
    QFile f(QStringLiteral(":/sounds/%1.wav").arg(id));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace pamuri
