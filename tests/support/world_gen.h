// Worlds made to measure the checker: a grid of maps with every edge open, two or three quizzes a
// map, a pocket behind ground that opens at level 1 and ground that opens at level 3, and
// optionally a row of maps joined by passages.
#pragma once

#include "bmp_writer.h"

#include <QByteArray>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pamuri::testing {

struct GridWorld {
    int columns = 3, rows = 3;
    int width = 640, height = 480;
    bool passages = false;  // a magenta band across the top of every map
};

namespace world_gen {
constexpr std::uint32_t kOlive = 0x808000, kGreen = 0x00FF00, kWhite = 0xFFFFFF, kYellow = 0xFFFF00,
                        kRed = 0xFF0000, kMagenta = 0xFF00FF, kWall = 0x404040;

inline bool inside(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }

// One map's picture: paths to every edge, a yellow and a red answer area, a green ring round a
// pocket and a white patch, all scaled to the picture's size.
inline QByteArray mapPicture(const GridWorld& w) {
    const int W = w.width, H = w.height;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), kOlive);
    const auto at = [&](int x, int y) -> std::uint32_t& { return px[static_cast<std::size_t>(y) * W + x]; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int fx = x * 640 / W, fy = y * 480 / H;
            std::uint32_t c = kOlive;
            if (w.passages && fy < 24 && fx >= 200 && fx < 440) c = kMagenta;
            else if (inside(fx, fy, 80, 120, 200, 160)) c = kYellow;
            else if (inside(fx, fy, 440, 120, 560, 160)) c = kRed;
            else if (inside(fx, fy, 180, 300, 380, 440) && !inside(fx, fy, 204, 316, 356, 424)) c = kGreen;
            else if (inside(fx, fy, 480, 300, 600, 420)) c = kWhite;
            else if (inside(fx, fy, 400, 250, 420, 460)) c = kWall;
            at(x, y) = c;
        }
    return bmpFile(W, H, 24, {}, px);
}

// Code page 932 bytes of the script: two questions at the yellow area, one (or none) at the red.
inline std::string mapScript(bool third) {
    const std::string kimi = "\x8c\x4e:", ki = "\x89\xa9:", aka = "\x90\xd4:", mon = "\x96\xe2:", kotae = "\x93\x9a:";
    std::string s = kimi + "hello\n";
    s += ki + "quiz\n" + mon + "1+1? 1 2 3\n" + kotae + "2\n" + mon + "2+1? 1 2 3\n" + kotae + "3\n" + ki + "ok\n";
    if (third) s += aka + "quiz\n" + mon + "A or B\n" + kotae + "A\n" + aka + "ok\n";
    return s;
}
}  // namespace world_gen

// Writes the world into dir/w/: maps w/mX-Y for X in 1..columns and Y in 1..rows; the first map
// is w/m1-1.
inline void writeGridWorld(const std::filesystem::path& dir, const GridWorld& w) {
    std::filesystem::create_directories(dir / "w");
    const QByteArray picture = world_gen::mapPicture(w);
    for (int x = 1; x <= w.columns; ++x)
        for (int y = 1; y <= w.rows; ++y) {
            const std::string name = "m" + std::to_string(x) + "-" + std::to_string(y);
            std::ofstream(dir / "w" / (name + ".bmp"), std::ios::binary).write(picture.constData(), picture.size());
            std::ofstream(dir / "w" / (name + ".txt"), std::ios::binary) << world_gen::mapScript((x + y) % 2 == 0);
        }
}

}  // namespace pamuri::testing
