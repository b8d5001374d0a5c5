// A read-only view of a picture's pixels: all the rules ever read of the scene buffer or of a
// neighbour's picture.
#pragma once

#include "text/colorref.h"

namespace pamuri {

class PixelView {
public:
    virtual ~PixelView() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // CLR_INVALID outside the picture.
    virtual COLORREF pixel(int x, int y) const = 0;
};

}  // namespace pamuri
