// Side-by-side measurements: each benchmark records its time per iteration under a name, and the
// benchmark program prints the ratios the game's speed targets are stated in.
#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace pamuri::bench {

// Runs body once per benchmark iteration and records the mean wall time under name.
template <typename Body>
void timed(benchmark::State& state, const std::string& name, Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    void record(const std::string& name, double secondsPerIteration);
    if (state.iterations() > 0) record(name, spent.count() / static_cast<double>(state.iterations()));
}

void record(const std::string& name, double secondsPerIteration);
// A ratio to print after all benchmarks ran: numerator over denominator, with its target (none
// when target is 0: a figure to read, not a goal).
void ratio(const std::string& label, const std::string& numerator, const std::string& denominator,
           double target);
// A figure to print after all benchmarks ran, against the most it may be.
void goal(const std::string& label, double value, double target);

}  // namespace pamuri::bench
