// A picture for the core's tests: one colour with a few points of others, and nothing beyond its
// edges.
#pragma once

#include "core/pixel_view.h"

#include <map>
#include <utility>

namespace pamuri::testing {

class Grid final : public PixelView {
public:
    Grid(int w, int h, COLORREF ground) : w_(w), h_(h), ground_(ground) {}
    void set(int x, int y, COLORREF c) { dots_[{x, y}] = c; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    COLORREF pixel(int x, int y) const override {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return CLR_INVALID;
        const auto it = dots_.find({x, y});
        return it == dots_.end() ? ground_ : it->second;
    }

private:
    int w_, h_;
    COLORREF ground_;
    std::map<std::pair<int, int>, COLORREF> dots_;
};

}  // namespace pamuri::testing
