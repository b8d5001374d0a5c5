// The sound effects: one of the three sounds of a set, picked by the clock, played to its end.
#include "view/pamuri_view.h"

#include <cstdlib>
#include <ctime>

namespace pamuri {

void CPamuriView::SoundPlay(int set) {
    // Seeded anew at every call, so the choice changes at most once a second.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const int i = std::rand() % 3;
    int first = 138;
    switch (set) {
        case 2: first = 141; break;
        case 3: first = 144; break;
        case 4: first = 147; break;
        default: break;
    }
    const std::vector<std::uint8_t> wave = services_.resources.wave(first + i);
    services_.sound.play(wave);
}

void CPamuriView::OnDestroy() { SoundPlay(4); }

}  // namespace pamuri
