// The world checker as an author runs it, on generated worlds of the sizes real worlds reach: a
// 3 x 3 and a 9 x 9 grid of 640 x 480 maps with every edge open and two or three quizzes a map, and
// three small maps joined by passages. Each check is the real command, so its time and its peak
// memory are what the author waits for and what the machine gives.
#include "ratios.h"
#include "tests/support/world_gen.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Checked {
    double seconds = 0, peakMb = 0, states = 0;
    int exitCode = -1;
};

// Runs pamuri --check on dir and waits for it: wall time, peak resident memory, states searched.
Checked check(const std::string& dir) {
    int out[2];
    if (pipe(out) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl(PAMURI_BINARY_DIR "/pamuri", "pamuri", "--check", dir.c_str(), "--start", "w/m1-1", "--strict",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Checked c;
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    c.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    c.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::size_t at = text.rfind("; ");
    if (at != std::string::npos) c.states = std::atof(text.c_str() + at + 2);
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

void BM_CheckThreeMapsJoinedByPassages(benchmark::State& state) {
    checkWorld(state, {3, 1, 150, 150, true}, "check of three small maps joined by passages", 5, 200);
}
BENCHMARK(BM_CheckThreeMapsJoinedByPassages)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
