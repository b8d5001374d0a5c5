// Picture decoding through Qt's BMP reader, or our own for run-length streams, with checks of our
// own on the headers first: regular files only, sizes within limits, uncompressed rows all in the
// file, and 16-bit colours expanded as a display did.
#include "world/picture_file.h"

#include "world/bmp_rle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QImageReader>
#include <cstdlib>

namespace pamuri {

namespace {

constexpr int kAllocationLimitMiB = 1024;
constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;

std::uint32_t le(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// Opens a regular file for reading. The open itself must not wait, as opening a FIFO for reading
// waits for a writer; the type is then checked on what was opened, not on the name.
bool openRegularFile(const std::string& path, QFile& file) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// What the headers say, for the checks Qt's reader does not make.
struct Layout {
    bool acceptable = true;  // within the size limits, every uncompressed row in the file
    bool sixteenBit = false;
    bool green6 = false;           // 5-6-5 instead of 5-5-5
    std::optional<RleLayout> rle;  // a run-length picture, decoded by us
    qint64 pixelOffset = 0;
};

// The palette of a run-length picture, which follows the 40-byte or larger header; nothing when it
// is cut off or larger than the 256 entries an index can reach.
std::optional<std::vector<QRgb>> readPalette(QFile& f, std::uint32_t infoSize, int bitCount,
                                             std::uint32_t used) {
    const std::uint32_t count = used ? used : 1u << bitCount;
    if (count > 256 || !f.seek(14 + static_cast<qint64>(infoSize))) return std::nullopt;
    const QByteArray bytes = f.read(4 * static_cast<qint64>(count));
    if (bytes.size() != static_cast<qsizetype>(4 * count)) return std::nullopt;
    std::vector<QRgb> palette;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto at = static_cast<qsizetype>(4 * i);
        palette.push_back(qRgb(static_cast<std::uint8_t>(bytes[at + 2]),
                               static_cast<std::uint8_t>(bytes[at + 1]),
                               static_cast<std::uint8_t>(bytes[at])));
    }
    return palette;
}

Layout layoutOf(QFile& f) {
    Layout layout;
    const QByteArray head = f.read(14 + 40 + 12);
    if (head.size() < 14 + 12 || head[0] != 'B' || head[1] != 'M') return layout;
    const std::uint32_t infoSize = le(head, 14, 4);
    const bool core = infoSize == 12;  // the old header: 16-bit sizes, no compression
    if (!core && (infoSize < 40 || head.size() < 14 + 40)) return layout;
    const auto offBits = static_cast<qint64>(le(head, 10, 4));
    // Sizes are signed in the 40-byte header: a negative height stores the rows top-down.
    const qint64 width = core ? qint64{le(head, 18, 2)} : qint64{static_cast<std::int32_t>(le(head, 18, 4))};
    const qint64 signedHeight =
        core ? qint64{le(head, 20, 2)} : qint64{static_cast<std::int32_t>(le(head, 22, 4))};
    const qint64 height = std::llabs(signedHeight);
    const int bitCount = static_cast<int>(le(head, core ? 24 : 28, 2));
    const std::uint32_t compression = core ? kBiRgb : le(head, 30, 4);
    // Refused from the header, before anything is allocated for the pixels.
    if (!sizeWithinLimits(width, height)) {
        layout.acceptable = false;
        return layout;
    }
    if ((compression == kBiRgb || compression == kBiBitfields) && width > 0 && height > 0) {
        // Compared by division: the sizes a header claims can be far beyond what fits a product.
        const qint64 row = ((bitCount * width + 31) / 32) * 4;
        const qint64 pixelBytes = f.size() - offBits;
        layout.acceptable = pixelBytes >= 0 && row > 0 && pixelBytes / row >= height;
    }
    const bool rle = (compression == kBiRle8 && bitCount == 8) || (compression == kBiRle4 && bitCount == 4);
    if (rle && !core) {
        // Compressed pictures are stored bottom-up only; a top-down one is no picture.
        auto palette = readPalette(f, infoSize, bitCount, le(head, 46, 4));
        if (signedHeight <= 0 || width <= 0 || !palette) {
            layout.acceptable = false;
            return layout;
        }
        layout.rle =
            RleLayout{static_cast<int>(width), static_cast<int>(height), bitCount, std::move(*palette)};
        // The stream starts at the header's offset, or right after the palette when that points back.
        layout.pixelOffset = std::max(offBits, f.pos());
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
    QFile file;
    if (!openRegularFile(path, file)) return std::nullopt;
    const Layout layout = layoutOf(file);
    if (!layout.acceptable) return std::nullopt;
    if (layout.rle) {
        if (!file.seek(layout.pixelOffset)) return std::nullopt;
        return decodeRle(file, *layout.rle);
    }
    if (!file.seek(0)) return std::nullopt;
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    // Map pictures are BMP files whatever their name says.
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGB32);
    if (layout.sixteenBit) expandSixteenBit(image, layout.green6);
    return Bitmap(std::move(image));
}

}  // namespace pamuri
