// The four directions of a step, an edge and her facing, as the game numbers them.
#pragma once

namespace pamuri {

// The values of facing; kNoDirection before the first arrow key.
enum Direction : int { kNoDirection = 0, kUp = 1, kRight = 2, kDown = 3, kLeft = 4 };

constexpr bool isDirection(int d) { return d >= kUp && d <= kLeft; }
// Up and down change the vertical grid digit and probe two points; left and right one.
constexpr bool isVertical(int d) { return d == kUp || d == kDown; }

}  // namespace pamuri
