// Picture decoding through Qt's image reader, bounded in memory, with the 16-bit colour expansion.
#include "world/picture_file.h"

#include <QFile>
#include <QImageReader>

namespace pamuri {

namespace {

constexpr int kAllocationLimitMiB = 1024;

struct SixteenBit {
    bool green6 = false;  // 5-6-5 instead of 5-5-5
};

std::uint32_t le32(const QByteArray& b, int at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

// Whether a BMP file holds 16-bit pixels, and which layout, from its headers.
std::optional<SixteenBit> sixteenBitLayout(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray head = f.read(14 + 124);
    if (head.size() < 30 || head[0] != 'B' || head[1] != 'M') return std::nullopt;
    const std::uint32_t infoSize = le32(head, 14);
    if (infoSize < 40) return std::nullopt;  // the old 12-byte header has no 16-bit form
    const int bitCount = static_cast<std::uint8_t>(head[28]) | static_cast<std::uint8_t>(head[29]) << 8;
    if (bitCount != 16) return std::nullopt;
    SixteenBit layout;
    if (head.size() >= 34 && le32(head, 30) == 3) {  // BI_BITFIELDS: masks follow the header
        const int at = 14 + 40;  // in the V4 and V5 headers too
        if (head.size() >= at + 8) layout.green6 = le32(head, at + 4) == 0x07E0;
    }
    return layout;
}

void expandSixteenBit(QImage& image, SixteenBit layout) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            const int r5 = qRed(p) >> 3, b5 = qBlue(p) >> 3;
            const int g = layout.green6 ? ((qGreen(p) >> 2) << 2 | (qGreen(p) >> 6))
                                        : ((qGreen(p) >> 3) << 3 | (qGreen(p) >> 5));
            row[x] = qRgb(r5 << 3 | r5 >> 2, g, b5 << 3 | b5 >> 2);
        }
    }
}

}  // namespace

std::optional<Bitmap> readPicture(const std::string& path) {
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    // Map pictures are BMP files whatever their name says.
    QImageReader reader(QString::fromStdString(path), "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGB32);
    if (auto layout = sixteenBitLayout(path)) expandSixteenBit(image, *layout);
    return Bitmap(std::move(image));
}

}  // namespace pamuri
