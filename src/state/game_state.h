// The game state record: the rules' state and, beside it, the scene buffer and what drawing keeps.
#pragma once

#include "core/play_state.h"
#include "gfx/bitmap.h"
#include "gfx/font.h"
#include "text/cp932.h"

#include <optional>

namespace pamuri {

struct GameState : PlayState {
    Bitmap sceneBitmap;  // the current picture (or the start screen)

    // Presentation.
    std::optional<LogFont> messageFont;  // exists only while the message box is being drawn
    LogFont messageLogFont;
    std::optional<LogFont> savedFont;  // what the message box's context held before it
    int screenBitsPerPixel = 0;
    int enterKeyPhase = 0;
    int answerPromptPhase = 0;

    // Bitmaps of the program's resources and work images.
    Bitmap spriteSheet;
    Bitmap characterBitmap;
    Bitmap shadowBitmap;
    Bitmap enterKeyBitmap;
    Bitmap faceStripBitmap;
    Bitmap digitStripBitmap;
    const Bitmap* savedBitmap = nullptr;  // scratch slot; the drawing code keeps locals instead
};

}  // namespace pamuri
