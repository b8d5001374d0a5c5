// The world checker as an author runs it, on generated worlds of the sizes real worlds reach: a
// 3 x 3 and a 9 x 9 grid of 640 x 480 maps with every edge open and two or three quizzes a map, and
// three small maps joined by passages. Each check is the real command, so its time and its peak
// memory are what the author waits for and what the machine gives.
#include "ratios.h"
#include "spawned_command.h"
#include "tests/support/world_gen.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Checked {
    double seconds = 0, peakMb = 0, states = 0;
    int exitCode = -1;
};

// Runs pamuri --check on dir and waits for it: wall time, peak resident memory, states searched.
Checked check(const std::string& dir) {
    const pamuri::bench::Spawned s = pamuri::bench::spawnPamuri({"--check", dir, "--start", "w/m1-1", "--strict"});
    Checked c{s.seconds, s.peakMb, 0, s.exitCode};
    const std::size_t at = s.out.rfind("; ");
    if (at != std::string::npos) c.states = std::atof(s.out.c_str() + at + 2);
    return c;
}

void checkWorld(benchmark::State& state, const pamuri::testing::GridWorld& world, const std::string& name,
                double goalSeconds, double goalMb) {
    QTemporaryDir dir;
    pamuri::testing::writeGridWorld(dir.path().toStdString(), world);
    Checked c;
    for (auto _ : state) c = check(dir.path().toStdString());
    state.counters["s"] = c.seconds;
    state.counters["peak_MB"] = c.peakMb;
    state.counters["states"] = c.states;
    if (c.exitCode != 0 && c.exitCode != 1) state.SkipWithError("the check could not run");
    pamuri::bench::goal(name + ": seconds", c.seconds, goalSeconds);
    pamuri::bench::goal(name + ": peak memory, MB", c.peakMb, goalMb);
}

void BM_CheckGrid3x3(benchmark::State& state) {
    checkWorld(state, {3, 3, 640, 480, false}, "check of a 3 x 3 world", 10, 300);
}
BENCHMARK(BM_CheckGrid3x3)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CheckGrid9x9(benchmark::State& state) {
    checkWorld(state, {9, 9, 640, 480, false}, "check of a 9 x 9 world", 60, 1024);
}
BENCHMARK(BM_CheckGrid9x9)->Unit(benchmark::kSecond)->Iterations(1);

// Maps of 2000 x 2000 pixels: the work that grows with the pictures' size.
void BM_CheckGrid3x3Of2000x2000(benchmark::State& state) {
    checkWorld(state, {3, 3, 2000, 2000, false}, "check of a 3 x 3 world of 2000 x 2000 maps", 30, 1024);
}
BENCHMARK(BM_CheckGrid3x3Of2000x2000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CheckThreeMapsJoinedByPassages(benchmark::State& state) {
    checkWorld(state, {3, 1, 150, 150, true}, "check of three small maps joined by passages", 5, 200);
}
BENCHMARK(BM_CheckThreeMapsJoinedByPassages)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
