// A BMP file written by hand, so that tests control every header field; shared by the game layer's
// tests and the end-to-end tests.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace pamuri::testing {

namespace bmp_detail {
inline void put16(QByteArray& b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
inline void put32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
}  // namespace bmp_detail

// A BMP file of the given pixels. bits is 1, 4, 8, 16, 24 or 32; pixels are palette indices or
// colours as 0xRRGGBB, row by row from the top; palette colours as 0xRRGGBB; topDown stores the
// rows first to last.
inline QByteArray bmpFile(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                          const std::vector<std::uint32_t>& pixels, bool topDown = false) {
    using bmp_detail::put16;
    using bmp_detail::put32;
    const int rowBytes = ((bits * width + 31) / 32) * 4;
    QByteArray rows;
    rows.reserve(rowBytes * height);
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = pixels[static_cast<std::size_t>(y) * width + x];
            switch (bits) {
                case 1: row[x / 8] = char(row[x / 8] | (v & 1) << (7 - x % 8)); break;
                case 4: row[x / 2] = char(row[x / 2] | (v & 15) << (x % 2 ? 0 : 4)); break;
                case 8: row[x] = char(v); break;
                case 16:
                    row[2 * x] = char(v & 0xFF);
                    row[2 * x + 1] = char(v >> 8);
                    break;
                case 24:
                    for (int c = 0; c < 3; ++c) row[3 * x + c] = char((v >> (8 * c)) & 0xFF);
                    break;
                case 32:
                    for (int c = 0; c < 4; ++c) row[4 * x + c] = char((v >> (8 * c)) & 0xFF);
                    break;
                default: throw std::runtime_error("bad depth");
            }
        }
        rows += row;
    }
    QByteArray info;
    put32(info, 40);
    put32(info, static_cast<std::uint32_t>(width));
    put32(info, static_cast<std::uint32_t>(topDown ? -height : height));
    put16(info, 1);
    put16(info, bits);
    put32(info, 0);
    put32(info, static_cast<std::uint32_t>(rows.size()));
    put32(info, 2835);
    put32(info, 2835);
    put32(info, static_cast<std::uint32_t>(palette.size()));
    put32(info, 0);
    for (std::uint32_t c : palette) put32(info, c & 0xFFFFFF);  // stored as B, G, R, 0
    QByteArray file("BM");
    put32(file, static_cast<std::uint32_t>(14 + info.size() + rows.size()));
    put32(file, 0);
    put32(file, static_cast<std::uint32_t>(14 + info.size()));
    return file + info + rows;
}

}  // namespace pamuri::testing
