// A paint of the whole view against one copy of the scene buffer's pixels, on a 4000 x 4000 map.
#include "gfx/bitmap.h"

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
