// A paint of the whole view against one copy of the scene buffer's pixels, on a 4000 x 4000 map.
#include "bench_view.h"
#include "ratios.h"

namespace pamuri::bench {
namespace {

constexpr int kSide = 4000;

void BM_CopySceneBuffer(benchmark::State& state) {
    const Bitmap scene = olivePicture(kSide, kSide);
    Bitmap target(kSide + 40, kSide + 210);
    timed(state, "copy", [&] {
        blit(target, 0, 0, kSide, kSide, scene, 0, 0, BlitOp::Copy);
        benchmark::ClobberMemory();
    });
}

void BM_PaintWholeView(benchmark::State& state) {
    BenchView v(kSide + 40, kSide + 210);
    v.state.sceneBitmap = olivePicture(kSide, kSide);
    v.state.sceneWidth = v.state.sceneHeight = kSide;
    v.state.charX = 1980;
    v.state.charY = 3800;
    timed(state, "paint", [&] {
        v.view->Paint();
        benchmark::ClobberMemory();
    });
}

BENCHMARK(BM_CopySceneBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWholeView)->Unit(benchmark::kMillisecond);

const bool registered = (ratio("paint of the whole view / one scene copy", "paint", "copy", 2.0), true);

}  // namespace
}  // namespace pamuri::bench
