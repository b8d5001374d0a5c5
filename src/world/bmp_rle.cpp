// The run-length BMP decoder of our own: Qt's leaves the pixels a stream skips uninitialised, so
// that the same file could give a different scene, terrain and saved picture from run to run.
#include "world/bmp_rle.h"

#include <array>

namespace pamuri {

namespace {

// Buffered byte reads; a hostile file may hold any number of commands, so it is never read whole.
class ByteReader {
public:
    explicit ByteReader(QIODevice& device) : device_(device) {}
    // The next byte, or -1 at the end of the file.
    int next() {
        if (at_ == size_) {
            size_ = static_cast<int>(device_.read(buffer_.data(), static_cast<qint64>(buffer_.size())));
            at_ = 0;
            if (size_ <= 0) {
                size_ = 0;
                return -1;
            }
        }
        return static_cast<std::uint8_t>(buffer_[static_cast<std::size_t>(at_++)]);
    }

private:
    QIODevice& device_;
    std::array<char, 1 << 16> buffer_{};
    int at_ = 0, size_ = 0;
};

// Writes palette colours into the rows, bottom row first; pixels beyond the row's end are dropped.
class PixelCursor {
public:
    PixelCursor(QImage& image, const std::vector<QRgb>& palette, PictureNotes* notes)
        : image_(image), palette_(palette), notes_(notes) {}
    bool done() const { return line_ >= image_.height(); }
    void put(int index) {
        if (x_ < image_.width() && !done()) {
            const int y = image_.height() - 1 - line_;
            const bool inPalette = static_cast<std::size_t>(index) < palette_.size();
            if (!inPalette && notes_) notes_->noteBeyondPalette(x_, y);
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x_] = palette_[inPalette ? index : 0];
        }
        ++x_;
    }
    void endOfLine() {
        x_ = 0;
        ++line_;
    }
    void delta(int dx, int dy) {
        x_ += dx;
        line_ += dy;
    }

private:
    QImage& image_;
    const std::vector<QRgb>& palette_;
    PictureNotes* notes_;
    int x_ = 0, line_ = 0;  // line 0 is the bottom row
};

}  // namespace

std::optional<Bitmap> decodeRle(QIODevice& stream, const RleLayout& layout, PictureNotes* notes) {
    QImage image(layout.width, layout.height, QImage::Format_RGB32);
    if (image.isNull() || layout.palette.empty()) return std::nullopt;
    image.fill(layout.palette[0]);
    ByteReader in(stream);
    PixelCursor out(image, layout.palette, notes);
    const bool four = layout.bitCount == 4;
    // Puts n pixels of one byte: one index, or two alternating ones at 4 bits.
    auto putRun = [&](int n, int byte, int i0) {
        for (int i = 0; i < n; ++i) out.put(!four ? byte : ((i0 + i) % 2 == 0 ? byte >> 4 : byte & 0x0F));
    };
    while (!out.done()) {
        const int count = in.next(), value = in.next();
        if (value < 0) break;  // the file ends early
        if (count > 0) {
            putRun(count, value, 0);
            continue;
        }
        if (value == 0) {
            out.endOfLine();
        } else if (value == 1) {
            break;  // end of the picture
        } else if (value == 2) {
            const int dx = in.next(), dy = in.next();
            if (dy < 0) break;
            out.delta(dx, dy);
        } else {
            // Absolute mode: value pixels stored as they are, padded to an even number of bytes.
            const int bytes = four ? (value + 1) / 2 : value;
            for (int b = 0; b < bytes; ++b) {
                const int byte = in.next();
                if (byte < 0) break;
                putRun(four ? std::min(2, value - 2 * b) : 1, byte, 0);
            }
            if (bytes % 2 == 1) in.next();
        }
    }
    return Bitmap(std::move(image));
}

}  // namespace pamuri
