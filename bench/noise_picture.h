// The largest kind of picture an author can give the checker: every pixel another colour, so
// nearly every pixel is a wall and no colour repeats.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace pamuri::bench {

inline void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 24-bit picture of w x h pixels of noise, the same noise each time.
inline void writeNoise(const std::filesystem::path& file, int w, int h) {
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t row = static_cast<std::uint32_t>((24 * w + 31) / 32 * 4);
    out.write("BM", 2);
    put32(out, 54 + row * h);
    put32(out, 0);
    put32(out, 54);
    for (std::uint32_t v : {40u, std::uint32_t(w), std::uint32_t(h)}) put32(out, v);
    out.put(1).put(0).put(24).put(0);
    for (std::uint32_t v : {0u, row * h, 2835u, 2835u, 0u, 0u}) put32(out, v);
    std::mt19937 random(1);
    std::vector<char> bytes(row);
    for (int y = 0; y < h; ++y) {
        for (char& b : bytes) b = static_cast<char>(random());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace pamuri::bench
