// The world checker on the largest kind of picture an author can give it: one map of 16000 x 4000
// pixels of noise, every pixel another colour, checked as `pamuri --check` does. The work grows
// with the pixels only; "MB" is the largest the process ever was.
#include "check/world_check.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace {

using namespace pamuri::check;

void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void writeNoise(const std::filesystem::path& file, int w, int h) {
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

void BM_CheckOfANoisePicture16000x4000(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "tekku");
    writeNoise(root / "tekku/tekku1-1.bmp", 16000, 4000);
    std::ofstream(root / "tekku/tekku1-1.txt") << "\n";
    for (auto _ : state) {
        CheckOptions o;
        o.dir = root;
        benchmark::DoNotOptimize(checkWorld(o, {}));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_CheckOfANoisePicture16000x4000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
