// What the script reader did with each piece of a script file: the line it came from, the tag it
// found and the table entry it filled. Tools read it to point a map's author at a file line.
#pragma once

#include "text/cp932.h"

#include <cstddef>
#include <vector>

namespace pamuri {

// The script's sections, in the order of the reader's tables.
enum class ScriptSection { Talk, Blue, Red, Yellow };

// One read of the reader's buffer: a whole line, or a part of a line too long for the buffer.
struct ScriptPiece {
    int line = 0;           // 1-based line of the file
    std::size_t bytes = 0;  // bytes read, newline included
    std::size_t kept = 0;   // bytes taken as the line: up to the first NUL byte
    bool endsLine = false;  // the piece holds the line's newline
    MbString tag;           // the tag as split from the line, before the reader replaced or cut it
    ScriptSection section = ScriptSection::Talk;  // the section it went to (or would have gone to)
    int entry = 0;  // its index in that section's tables; 0 when the full section stopped the read
};

struct ScriptReading {
    bool opened = false;  // false when the file could not be opened: no pieces
    std::vector<ScriptPiece> pieces;
};

}  // namespace pamuri
