// The sound recorder of the play runner.
#include "app/play_services.h"

#include <algorithm>

namespace pamuri {

RecordingSound::RecordingSound(const Resources& resources) {
    // The game's twelve sounds and the soft ones for small children.
    for (int id = 138; id <= 154; ++id) waves_.emplace_back(id, resources.wave(id));
}

void RecordingSound::play(std::span<const std::uint8_t> wave) {
    for (const auto& [id, bytes] : waves_) {
        if (!bytes.empty() && std::ranges::equal(bytes, wave)) {
            played_.push_back(id);
            return;
        }
    }
    played_.push_back(0);  // a sound that is none of the resources
}

}  // namespace pamuri
