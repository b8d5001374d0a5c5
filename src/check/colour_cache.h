// A small answer per colour, kept for the colours met lately: a picture of millions of pixels asks
// the terrain table once for each colour it repeats, in the same memory however many colours it has.
#pragma once

#include "gfx/colour.h"

#include <array>
#include <cstdint>
#include <utility>

namespace pamuri::check {

template <typename Answer>
class ColourCache {
public:
    explicit ColourCache(Answer answer) : answer_(std::move(answer)) { slots_.fill({CLR_INVALID, 0}); }

    std::uint8_t operator()(COLORREF c) {
        // A colour another one pushed out is asked again.
        auto& slot = slots_[(c * 2654435761u) >> 20 & (kSlots - 1)];
        if (slot.first != c) slot = {c, static_cast<std::uint8_t>(answer_(c))};
        return slot.second;
    }

private:
    static constexpr std::size_t kSlots = 1 << 12;
    Answer answer_;
    std::array<std::pair<COLORREF, std::uint8_t>, kSlots> slots_;
};

}  // namespace pamuri::check
