// Fuzzes the script reader: any bytes as a map's script, read into the section tables, then the
// talk and the quizzes played through with Enter and answer keys.
#include "../support/fake_services.h"
#include "fuzz_support.h"

using namespace pamuri;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeScratch("map.txt", data, size);
    testing::ViewFixture f(400, 420);  // a small window: every line shown redraws the message box
    f.view->FileReadText(path);
    const GameState& s = f.state;
    for (int count : {s.talkCount, s.blueCount, s.redCount, s.yellowCount})
        fuzz::require(count >= 0 && count <= 99, "a section holds at most 99 lines");
    // Each zone in turn: Enter shows its lines; the keys answer whatever question waits.
    for (char zone : {'y', 'B', 'R', 'Y'}) {
        f.state.terrainCode = zone;
        for (unsigned key : {0x0Du, 0x41u, 0x0Du, 0x31u, 0x0Du, 0x0Du, 0x08u, 0x0Du})
            f.view->OnKeyDown(key, 1, 0);
    }
    return 0;
}
