// The world checker on the largest kind of picture an author can give it: one map of 16000 x 4000
// pixels of noise, every pixel another colour, checked as `pamuri --check` does. The work grows
// with the pixels only; "MB" is the largest the process ever was.
#include "check/world_check.h"
#include "noise_picture.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace {

using namespace pamuri::check;

void BM_CheckOfANoisePicture16000x4000(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "tekku");
    pamuri::bench::writeNoise(root / "tekku/tekku1-1.bmp", 16000, 4000);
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
