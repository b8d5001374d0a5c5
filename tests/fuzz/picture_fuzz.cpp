// Fuzzes the map picture loader: any bytes as the picture file, through the game's own load, and
// every pixel of what it made read back.
#include "../support/fake_services.h"
#include "fuzz_support.h"
#include "world/picture_file.h"

using namespace pamuri;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeScratch("map.bmp", data, size);
    testing::ViewFixture f;
    if (!f.view->BmpRead(path)) return 0;
    const GameState& s = f.state;
    fuzz::require(s.sceneWidth == s.sceneBitmap.width() && s.sceneHeight == s.sceneBitmap.height(),
                  "the scene's size is the picture's");
    fuzz::require(s.sceneWidth > 0 && s.sceneHeight > 0 && sizeWithinLimits(s.sceneWidth, s.sceneHeight),
                  "a loaded picture is within the size limits");
    // Every pixel is read and the result branched on, so that valgrind or a memory sanitizer sees
    // any pixel the loader left unset.
    COLORREF all = 0;
    for (int y = 0; y < s.sceneHeight; ++y)
        for (int x = 0; x < s.sceneWidth; ++x) all |= s.sceneBitmap.pixel(x, y);
    fuzz::require((all >> 24) == 0, "every pixel inside the picture is a colour");
    f.view->Paint();
    return 0;
}
