// Picture decoding through Qt's BMP reader, bounded in memory, with two checks of our own on the
// headers: uncompressed rows must all be in the file, and 16-bit colours expand as a display did.
#include "world/picture_file.h"

#include <QFile>
#include <QImageReader>
#include <cstdlib>

namespace pamuri {

namespace {

constexpr int kAllocationLimitMiB = 1024;
constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3;

std::uint32_t le(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// What the headers say, for the checks Qt's reader does not make.
struct Layout {
    bool complete = true;  // every uncompressed row is in the file
    bool sixteenBit = false;
    bool green6 = false;  // 5-6-5 instead of 5-5-5
};

Layout layoutOf(const std::string& path) {
    Layout layout;
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return layout;
    const QByteArray head = f.read(14 + 40 + 12);
    if (head.size() < 14 + 12 || head[0] != 'B' || head[1] != 'M') return layout;
    const std::uint32_t infoSize = le(head, 14, 4);
    const bool core = infoSize == 12;  // the old header: 16-bit sizes, no compression
    if (!core && (infoSize < 40 || head.size() < 14 + 40)) return layout;
    const auto offBits = static_cast<qint64>(le(head, 10, 4));
    const qint64 width = core ? le(head, 18, 2) : static_cast<std::int32_t>(le(head, 18, 4));
    const qint64 height = core ? le(head, 20, 2) : std::llabs(static_cast<std::int32_t>(le(head, 22, 4)));
    const int bitCount = static_cast<int>(le(head, core ? 24 : 28, 2));
    const std::uint32_t compression = core ? kBiRgb : le(head, 30, 4);
    if ((compression == kBiRgb || compression == kBiBitfields) && width > 0 && height > 0) {
        // Compared by division: the sizes a header claims can be far beyond what fits a product.
        const qint64 row = ((bitCount * width + 31) / 32) * 4;
        const qint64 pixelBytes = f.size() - offBits;
        layout.complete = pixelBytes >= 0 && row > 0 && pixelBytes / row >= height;
    }
    layout.sixteenBit = bitCount == 16;
    // The masks follow the 40-byte header, also inside the larger V4 and V5 headers.
    if (layout.sixteenBit && compression == kBiBitfields && head.size() >= 14 + 40 + 8)
        layout.green6 = le(head, 14 + 40 + 4, 4) == 0x07E0;
    return layout;
}

void expandSixteenBit(QImage& image, bool green6) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            const int r5 = qRed(p) >> 3, b5 = qBlue(p) >> 3;
            const int g = green6 ? ((qGreen(p) >> 2) << 2 | (qGreen(p) >> 6))
                                 : ((qGreen(p) >> 3) << 3 | (qGreen(p) >> 5));
            row[x] = qRgb(r5 << 3 | r5 >> 2, g, b5 << 3 | b5 >> 2);
        }
    }
}

}  // namespace

std::optional<Bitmap> readPicture(const std::string& path) {
    const Layout layout = layoutOf(path);
    if (!layout.complete) return std::nullopt;
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    // Map pictures are BMP files whatever their name says.
    QImageReader reader(QString::fromStdString(path), "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGB32);
    if (layout.sixteenBit) expandSixteenBit(image, layout.green6);
    return Bitmap(std::move(image));
}

}  // namespace pamuri
