// The character's size on the picture and the lengths of her steps.
#pragma once

namespace pamuri {

// Her image is 48 pixels wide; her feet stand on the row charY + 71, at the image's left column
// and one pixel right of it.
inline constexpr int kCharWidth = 48;
inline constexpr int kFootRow = 71;
// Half her width: where her centre is, and how far an entry from the side probes into a picture.
inline constexpr int kCharHalfWidth = kCharWidth / 2;
// Her image's cell on the sprite sheet is 100 rows tall, her shadow's strip 50.
inline constexpr int kCharImageHeight = 100;
inline constexpr int kShadowImageHeight = 50;
// The sprite sheet's column of her standing pose; the stepping poses are at 0 and 100.
inline constexpr int kStandingPose = 200;

// A step is 18 pixels across and 12 up or down.
inline constexpr int kStepX = 18;
inline constexpr int kStepY = 12;

}  // namespace pamuri
