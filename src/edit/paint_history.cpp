// The paint keys' strokes, to take back and make again.
#include "edit/paint_history.h"

#include <utility>

namespace pamuri {

// An empty stroke leaves before undone_ is cleared, so it does not cost the strokes still waiting
// to be made again.
void PaintHistory::add(PaintStroke stroke) {
    if (stroke.empty()) return;
    done_.push_back(std::move(stroke));
    undone_.clear();
    ++generation_;
}

// The pointer leads into undone_ and holds only until the history next changes; use it at once.
const PaintStroke* PaintHistory::undo() {
    if (done_.empty()) return nullptr;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    ++generation_;
    return &undone_.back();
}

const PaintStroke* PaintHistory::redo() {
    if (undone_.empty()) return nullptr;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    ++generation_;
    return &done_.back();
}

void PaintHistory::clear() {
    if (done_.empty() && undone_.empty()) return;
    done_.clear();
    undone_.clear();
    ++generation_;
}

}  // namespace pamuri
