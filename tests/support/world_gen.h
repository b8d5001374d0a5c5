// Worlds made to measure the checker: a grid of maps with every edge open, two or three quizzes a
// map, a pocket behind ground that opens at level 1 and ground that opens at level 3, and
// optionally a row of maps joined by passages.
#pragma once

#include "bmp_writer.h"

#include <QByteArray>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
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

// A small world of random rectangles of every kind of terrain, with random quizzes: walls, closed
// ground, passages and answer areas wherever they fall, so that traps of every kind turn up.
inline void writeRandomWorld(const std::filesystem::path& dir, unsigned seed, int columns, int rows) {
    using namespace world_gen;
    std::mt19937 rng(seed);
    constexpr int W = 150, H = 150;
    constexpr std::uint32_t kinds[] = {kOlive, kOlive, kOlive, kWall,   kWall, kGreen,    0x00FFFF,
                                       kMagenta, kWhite, 0x000000, kYellow, kRed, 0x0000FF};
    const std::string tags[] = {"\x8c\x4e:", "\x89\xa9:", "\x90\xd4:", "\x90\xc2:"};  // 君 黄 赤 青
    std::filesystem::create_directories(dir / "w");
    for (int x = 1; x <= columns; ++x)
        for (int y = 1; y <= rows; ++y) {
            std::vector<std::uint32_t> px(W * H, rng() % 3 ? kOlive : kWall);
            for (int r = 3 + static_cast<int>(rng() % 8); r > 0; --r) {
                const int x0 = static_cast<int>(rng() % W), y0 = static_cast<int>(rng() % H);
                const int w = 10 + static_cast<int>(rng() % 80), h = 10 + static_cast<int>(rng() % 80);
                const std::uint32_t c = kinds[rng() % std::size(kinds)];
                for (int yy = y0; yy < std::min(H, y0 + h); ++yy)
                    for (int xx = x0; xx < std::min(W, x0 + w); ++xx) px[static_cast<std::size_t>(yy * W + xx)] = c;
            }
            const QByteArray picture = bmpFile(W, H, 24, {}, px);
            const std::string name = "m" + std::to_string(x) + "-" + std::to_string(y);
            std::ofstream(dir / "w" / (name + ".bmp"), std::ios::binary).write(picture.constData(), picture.size());
            std::string script;
            const int questions = static_cast<int>(rng() % 4);
            for (const std::string& tag : tags) {
                if (rng() % 2) continue;
                script += tag + "hi\n";
                for (int q = 0; q < questions; ++q)
                    script += std::string("\x96\xe2:q\n\x93\x9a:") + static_cast<char>('1' + rng() % 2) + "\n";
            }
            std::ofstream(dir / "w" / (name + ".txt"), std::ios::binary) << script;
        }
}

}  // namespace pamuri::testing
