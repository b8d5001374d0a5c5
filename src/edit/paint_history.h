// What the paint keys changed in the scene buffer since the picture was loaded or saved, stroke
// by stroke, so that each stroke can be taken back and made again.
#pragma once

#include "gfx/colour.h"

#include <cstdint>
#include <vector>

namespace pamuri {

struct PaintedPixel {
    int x = 0, y = 0;
    COLORREF before = 0, after = 0;
};
using PaintStroke = std::vector<PaintedPixel>;

class PaintHistory {
public:
    // One key's paint: a new stroke, which makes whatever was taken back final.
    void add(PaintStroke stroke);
    // The stroke to take back (its pixels to be set to their colours before), or null.
    const PaintStroke* undo();
    // The stroke to make again (its pixels to be set to their colours after), or null.
    const PaintStroke* redo();
    // The picture is as its file: after a load, a save or a discard.
    void clear();

    // Paint that its file does not hold.
    bool unsaved() const { return !done_.empty(); }
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // Counts every change of the painted pixels, so that a copy kept aside knows it is behind.
    std::uint64_t generation() const { return generation_; }

private:
    std::vector<PaintStroke> done_, undone_;
    std::uint64_t generation_ = 0;
};

}  // namespace pamuri
