// One step of the character, a key press that moves her, against the memory work a step cannot
// avoid: the scene put back at the old place, the image put at the new one, and the shadow strip.
#include "bench_view.h"
#include "ratios.h"

namespace pamuri::bench {
namespace {

constexpr int kWidth = 640, kHeight = 480;

void BM_StepBlocks(benchmark::State& state) {
    const Bitmap scene = olivePicture(kWidth, kHeight);
    Bitmap window(kWidth + 40, kHeight + 210);
    Bitmap image(48, 100);
    Bitmap strip(48, 50);
    int x = 306;
    timed(state, "step blocks", [&] {
        blit(strip, 0, 0, 48, 16, scene, x, 366, BlitOp::Copy);
        blit(window, x, 300, 48, 85, scene, x, 300, BlitOp::Copy);
        x = x == 306 ? 324 : 306;
        blit(window, x, 300, 48, 85, image, 0, 0, BlitOp::Copy);
        benchmark::ClobberMemory();
    });
}

void BM_StepKey(benchmark::State& state) {
    BenchView v(kWidth + 40, kHeight + 210);
    v.state.sceneBitmap = olivePicture(kWidth, kHeight);
    v.state.sceneWidth = kWidth;
    v.state.sceneHeight = kHeight;
    v.state.charX = 306;
    v.state.charY = 300;
    bool right = true;
    timed(state, "step key", [&] {
        v.view->OnKeyDown(right ? VK_RIGHT : VK_LEFT, 1, 0);
        right = !right;
        benchmark::ClobberMemory();
    });
    if (v.state.charX != 306 && v.state.charX != 324) state.SkipWithError("she did not step back and forth");
}

BENCHMARK(BM_StepBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepKey)->Unit(benchmark::kMicrosecond);

const bool registered =
    (ratio("one step key / its three block copies", "step key", "step blocks", 4.0), true);

}  // namespace
}  // namespace pamuri::bench
