// The world checker on the bundled world: states searched per second, and the whole check.
#include "check/world_check.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace pamuri::check;

void BM_SearchStatesPerSecond(benchmark::State& state) {
    std::size_t searched = 0;
    for (auto _ : state) {
        // Cache and search are new in each iteration, so none starts with pictures an earlier one
        // loaded; the cache is declared first because the search is handed it and must be
        // destroyed before it.
        pamuri::PictureCache pictures;
        WorldSearch search(PAMURI_SOURCE_DIR "/world/", SearchMode::AsTheGameAllows, pictures);
        search.start("tekku/tekku1-1");
        search.run(static_cast<std::size_t>(state.range(0)));
        searched += search.statesSearched();
    }
    // kIsRate divides the sum over all iterations by the elapsed time: 200000 states in 0.5 s show
    // as 400000.
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(searched), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchStatesPerSecond)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WholeCheckOfTheBundledWorld(benchmark::State& state) {
    std::size_t states = 0;
    for (auto _ : state) {
        CheckOptions o;
        o.dir = PAMURI_SOURCE_DIR "/world";
        const CheckResult r = checkWorld(o, {});
        // Assigned, not summed, so the counter stays the size of one check however many iterations
        // run.
        states = r.states;
    }
    state.counters["states"] = static_cast<double>(states);
    // Only printed beside the measured time; nothing here compares the two.
    state.counters["goal_s"] = 5;
}
BENCHMARK(BM_WholeCheckOfTheBundledWorld)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
