// Picture decoding through Qt's BMP reader, or our own for run-length streams, with checks of our
// own on the headers first: regular files only, only the headers understood here, sizes within
// limits, palettes and uncompressed rows all in the file, indices past the palette read as its
// first entry, and 16-bit colours expanded as a display did.
#include "world/picture_file.h"

#include "world/bmp_rle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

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

// What the header says, judged before any decoder runs. Only what is understood here is acceptable.
struct Layout {
    bool acceptable = false;
    bool zeroMask = false;
    bool sixteenBit = false;
    bool green6 = false;           // 5-6-5 instead of 5-5-5
    int bitCount = 0;
    std::uint32_t paletteSize = 0;  // entries the file holds, for 8 bits a pixel or fewer
    std::optional<RleLayout> rle;   // a run-length picture, decoded by us
    qint64 pixelOffset = 0;
};

// The palette of a run-length picture, which follows its header; nothing when it is cut off.
std::optional<std::vector<QRgb>> readPalette(QFile& f, qint64 at, std::uint32_t count) {
    if (!f.seek(at)) return std::nullopt;
    const QByteArray bytes = f.read(4 * static_cast<qint64>(count));
    if (bytes.size() != static_cast<qsizetype>(4 * count)) return std::nullopt;
    std::vector<QRgb> palette;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto at4 = static_cast<qsizetype>(4 * i);
        palette.push_back(qRgb(static_cast<std::uint8_t>(bytes[at4 + 2]),
                               static_cast<std::uint8_t>(bytes[at4 + 1]),
                               static_cast<std::uint8_t>(bytes[at4])));
    }
    return palette;
}

bool isOneOf(std::uint32_t v, std::initializer_list<std::uint32_t> values) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

// Every field that decides how the pixels are read is checked here; any other value, and any
// header or palette cut off by the end of the file, makes the picture unacceptable.
Layout layoutOf(QFile& f) {
    Layout layout;
    const qint64 fileSize = f.size();
    const QByteArray head = f.read(14 + 124);
    if (head.size() < 14 + 4 || head[0] != 'B' || head[1] != 'M') return layout;
    const std::uint32_t infoSize = le(head, 14, 4);
    if (!isOneOf(infoSize, {12, 40, 108, 124}) || head.size() < static_cast<qsizetype>(14 + infoSize)) return layout;
    const bool core = infoSize == 12;  // the old header: 16-bit sizes, no compression, 3-byte palette
    const auto offBits = static_cast<qint64>(le(head, 10, 4));
    // Sizes are signed in the larger headers: a negative height stores the rows top-down.
    const qint64 width = core ? qint64{le(head, 18, 2)} : qint64{static_cast<std::int32_t>(le(head, 18, 4))};
    const qint64 signedHeight =
        core ? qint64{le(head, 20, 2)} : qint64{static_cast<std::int32_t>(le(head, 22, 4))};
    const qint64 height = std::llabs(signedHeight);
    const std::uint32_t planes = le(head, core ? 22 : 26, 2);
    const int bitCount = static_cast<int>(le(head, core ? 24 : 28, 2));
    const std::uint32_t compression = core ? kBiRgb : le(head, 30, 4);
    const std::uint32_t used = core ? 0 : le(head, 46, 4);
    // Refused from the header, before anything is allocated for the pixels.
    if (width <= 0 || height <= 0 || planes != 1 || !sizeWithinLimits(width, height)) return layout;
    if (!isOneOf(static_cast<std::uint32_t>(bitCount), core ? std::initializer_list<std::uint32_t>{1, 4, 8, 24}
                                                            : std::initializer_list<std::uint32_t>{1, 4, 8, 16, 24, 32}))
        return layout;
    const bool rle = (compression == kBiRle8 && bitCount == 8) || (compression == kBiRle4 && bitCount == 4);
    const bool bitfields = compression == kBiBitfields && (bitCount == 16 || bitCount == 32);
    if (compression != kBiRgb && !rle && !bitfields) return layout;
    // Compressed pictures are stored bottom-up only; a top-down one is no picture.
    if (rle && signedHeight < 0) return layout;
    qint64 end = 14 + infoSize;  // of the header, then of the masks and the palette
    if (bitfields) {
        // The masks follow the 40-byte header, and are inside the larger ones.
        if (infoSize == 40) end += 12;
        if (end > fileSize || !f.seek(14 + 40)) return layout;
        const QByteArray m = f.read(12);
        if (m.size() != 12) return layout;
        const std::uint32_t red = le(m, 0, 4), green = le(m, 4, 4), blue = le(m, 8, 4);
        if (red == 0 || green == 0 || blue == 0) {
            layout.zeroMask = true;
            return layout;
        }
        // 16-bit colours are widened as a display did: only its two layouts are understood.
        if (bitCount == 16 && !(blue == 0x001F && ((red == 0x7C00 && green == 0x03E0) ||
                                                   (red == 0xF800 && green == 0x07E0))))
            return layout;
        layout.green6 = bitCount == 16 && green == 0x07E0;
    }
    if (bitCount <= 8) {
        const std::uint32_t full = 1u << bitCount;
        layout.paletteSize = used ? used : full;
        if (layout.paletteSize > full) return layout;
        end += static_cast<qint64>(layout.paletteSize) * (core ? 3 : 4);
        if (end > fileSize) return layout;
    }
    layout.bitCount = bitCount;
    layout.sixteenBit = bitCount == 16;
    if (rle) {
        auto palette = readPalette(f, 14 + static_cast<qint64>(infoSize), layout.paletteSize);
        if (!palette) return layout;
        layout.rle =
            RleLayout{static_cast<int>(width), static_cast<int>(height), bitCount, std::move(*palette)};
        // The stream starts at the header's offset, or right after the palette when that points back.
        layout.pixelOffset = std::max(offBits, end);
        layout.acceptable = true;
        return layout;
    }
    // Every row in the file, after the palette. Compared by division: the sizes a header claims can
    // be far beyond what fits a product.
    const qint64 row = ((bitCount * width + 31) / 32) * 4;
    const qint64 pixelBytes = fileSize - offBits;
    layout.acceptable = offBits >= end && pixelBytes >= 0 && pixelBytes / row >= height;
    return layout;
}

// Indices past a short palette take entry 0, as skipped run-length pixels do; each is noted.
void fillPalette(QImage& image, std::uint32_t paletteSize, PictureNotes* notes) {
    if (notes) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.format() == QImage::Format_Indexed8) {
                const uchar* row = image.constScanLine(y);
                for (int x = 0; x < image.width(); ++x)
                    if (row[x] >= paletteSize) notes->noteBeyondPalette(x, y);
            } else {
                for (int x = 0; x < image.width(); ++x)
                    if (static_cast<std::uint32_t>(image.pixelIndex(x, y)) >= paletteSize)
                        notes->noteBeyondPalette(x, y);
            }
        }
    }
    QList<QRgb> table = image.colorTable();
    if (table.isEmpty()) return;
    const qsizetype full = image.format() == QImage::Format_Indexed8 ? 256 : 2;
    table.resize(std::min<qsizetype>(table.size(), paletteSize));
    table.resize(full, table[0]);
    image.setColorTable(table);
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

std::optional<Bitmap> readPicture(const std::string& path, PictureNotes* notes) {
    QFile file;
    if (!openRegularFile(path, file)) return std::nullopt;
    const Layout layout = layoutOf(file);
    if (notes) notes->zeroMask = layout.zeroMask;
    if (!layout.acceptable) return std::nullopt;
    if (layout.rle) {
        if (!file.seek(layout.pixelOffset)) return std::nullopt;
        return decodeRle(file, *layout.rle, notes);
    }
    if (!file.seek(0)) return std::nullopt;
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    // Map pictures are BMP files whatever their name says.
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    if (layout.bitCount <= 8 && layout.paletteSize < (1u << layout.bitCount))
        fillPalette(image, layout.paletteSize, notes);
    image = image.convertToFormat(QImage::Format_RGB32);
    if (layout.sixteenBit) expandSixteenBit(image, layout.green6);
    return Bitmap(std::move(image));
}

PictureNotes pictureNotes(const std::string& path) {
    PictureNotes notes;
    QFile file;
    if (!openRegularFile(path, file)) return notes;
    const Layout layout = layoutOf(file);
    notes.zeroMask = layout.zeroMask;
    // Only a short palette leaves indices past its end.
    const bool shortPalette = layout.bitCount > 0 && layout.bitCount <= 8 && layout.paletteSize < (1u << layout.bitCount);
    if (layout.acceptable && shortPalette) readPicture(path, &notes);
    return notes;
}

}  // namespace pamuri
