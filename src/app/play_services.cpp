// The sound recorder of the play runner.
#include "app/play_services.h"

#include <algorithm>

namespace pamuri {

void RecordingSound::play(std::span<const std::uint8_t> wave) {
    for (int id = 138; id <= 149; ++id) {
        const std::vector<std::uint8_t> bytes = resources_.wave(id);
        if (!bytes.empty() && std::ranges::equal(bytes, wave)) {
            played_.push_back(id);
            return;
        }
    }
    played_.push_back(0);  // a sound that is none of the resources
}

}  // namespace pamuri
