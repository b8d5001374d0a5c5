// The checker's commands on one map of 16000 x 4000 pixels of noise, run as an author runs them:
// --check, --overlay and --atlas, each the real command, timed to its end with the largest the
// process ever was. The picture itself takes 4 bytes a pixel once decoded; the goal for memory is
// that and at most 6 bytes a pixel more (the searches' probe marks and the areas being made).
#include "noise_picture.h"
#include "ratios.h"
#include "spawned_command.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 16000, kHeight = 4000;
constexpr double kGoalMb = double(kWidth) * kHeight * (4 + 6) / (1024 * 1024);

// The world of one noise map, written once for all the commands.
const std::filesystem::path& noiseWorld() {
    static QTemporaryDir dir;
    static const std::filesystem::path root = [] {
        const std::filesystem::path r = dir.path().toStdString();
        std::filesystem::create_directories(r / "tekku");
        pamuri::bench::writeNoise(r / "tekku/tekku1-1.bmp", kWidth, kHeight);
        std::ofstream(r / "tekku/tekku1-1.txt") << "\n";
        return r;
    }();
    return root;
}

void run(benchmark::State& state, const std::string& name, std::vector<std::string> args, double goalSeconds) {
    pamuri::bench::Spawned s;
    for (auto _ : state) s = pamuri::bench::spawnPamuri(args);
    state.counters["s"] = s.seconds;
    state.counters["peak_MB"] = s.peakMb;
    // The check finds the empty script line: exit 1 is a check that ran.
    if (s.exitCode != 0 && s.exitCode != 1) state.SkipWithError("the command could not run");
    pamuri::bench::goal(name + " of a 16000 x 4000 noise picture: seconds", s.seconds, goalSeconds);
    pamuri::bench::goal(name + " of a 16000 x 4000 noise picture: peak memory, MB", s.peakMb, kGoalMb);
}

void BM_CheckCommandOnANoisePicture(benchmark::State& state) {
    run(state, "--check", {"--check", noiseWorld().string()}, 6);
}
BENCHMARK(BM_CheckCommandOnANoisePicture)->Unit(benchmark::kSecond)->Iterations(1);

void BM_OverlayCommandOnANoisePicture(benchmark::State& state) {
    QTemporaryDir out;
    run(state, "--overlay", {"--overlay", noiseWorld().string(), out.path().toStdString()}, 13);
}
BENCHMARK(BM_OverlayCommandOnANoisePicture)->Unit(benchmark::kSecond)->Iterations(1);

void BM_AtlasCommandOnANoisePicture(benchmark::State& state) {
    QTemporaryDir out;
    run(state, "--atlas", {"--atlas", noiseWorld().string(), out.filePath("atlas.png").toStdString()}, 8);
}
BENCHMARK(BM_AtlasCommandOnANoisePicture)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
