// Fuzzes saving the edited picture: a loaded picture saved at each screen depth and read back gives
// the scene pixel for pixel at 24 and 32 bits, and at 16 bits the colours of a 16-bit display,
// which a second save and read keep exactly.
#include "../support/fake_services.h"
#include "fuzz_support.h"
#include "world/picture_file.h"

#include <cstdlib>

using namespace pamuri;

namespace {

// Large pictures are left to the picture target: three saves of 64 million pixels a run would make
// this target too slow to find anything.
constexpr long long kLargestSaved = 1 << 20;

Bitmap saveAndRead(testing::ViewFixture& f, int depth) {
    const std::string out = fuzz::scratchPath("saved.bmp");
    f.state.screenBitsPerPixel = depth;
    f.dialogs.answers = {out};
    f.view->OnEditmodeSave();
    fuzz::require(f.dialogs.alerts.empty(), "a loaded picture can be saved");
    std::optional<Bitmap> back = readPicture(out);
    fuzz::require(back.has_value(), "a saved picture reads back");
    fuzz::require(back->width() == f.state.sceneWidth && back->height() == f.state.sceneHeight,
                  "a saved picture keeps its size");
    return std::move(*back);
}

bool near(COLORREF a, COLORREF b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 7)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeScratch("map.bmp", data, size);
    testing::ViewFixture f;
    if (!f.view->BmpRead(path)) return 0;
    const Bitmap& scene = f.state.sceneBitmap;
    if (static_cast<long long>(scene.width()) * scene.height() > kLargestSaved) return 0;
    for (int depth : {24, 32})
        fuzz::require(saveAndRead(f, depth).image() == scene.image(),
                      "a save at 24 or 32 bits keeps every pixel");
    const Bitmap sixteen = saveAndRead(f, 16);
    for (int y = 0; y < scene.height(); ++y)
        for (int x = 0; x < scene.width(); ++x)
            fuzz::require(near(sixteen.pixel(x, y), scene.pixel(x, y)),
                          "a 16-bit save keeps each colour near");
    f.state.sceneBitmap = sixteen;
    fuzz::require(saveAndRead(f, 16).image() == sixteen.image(), "a 16-bit picture saves at 16 bits exactly");
    return 0;
}
