// The answer zones: the terrain codes that select a section of the script, in the order of the
// section tables (talk, blue, red, yellow).
#pragma once

#include <array>

namespace pamuri {

inline constexpr char kTalkCode = 'y', kBlueCode = 'B', kRedCode = 'R', kYellowCode = 'Y';
inline constexpr int kZoneCount = 4;
inline constexpr std::array<char, kZoneCount> kZoneCodes{kTalkCode, kBlueCode, kRedCode, kYellowCode};

// The index of the zone a terrain code selects in the section tables, -1 for none.
constexpr int zoneIndex(char code) {
    for (int i = 0; i < kZoneCount; ++i)
        if (kZoneCodes[static_cast<std::size_t>(i)] == code) return i;
    return -1;
}

}  // namespace pamuri
