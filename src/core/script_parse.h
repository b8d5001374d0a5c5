// The script reader's rules: a map's text file as bytes in, its lines sorted into the four
// sections with their tags, texts and source lines out. Pure, so that the game, the lints and
// reload read a script by the same rules.
#pragma once

#include "core/play_state.h"
#include "core/script_reading.h"
#include "text/cp932.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pamuri {

// One piece of the file as the reader sorted it: the tag and text it keeps, and whether it is
// talk that the player takes part in, which starts by itself.
struct ParsedPiece {
    MbString tag, text;
    bool startsTalk = false;
};

struct ParsedScript {
    // Every piece read, in file order; the last one is where a full section stopped the read.
    ScriptReading reading;
    std::vector<ParsedPiece> parsed;  // beside reading.pieces, one for one
    int stopLine = 0;                 // the line a full section stopped the read at, else 0
};

// The largest number of bytes the reader can ever look at: every section full, and the piece that
// overflows one. A longer file is read no further.
std::size_t scriptReadLimit();

// The script file's bytes, as far as the reader can look at them; nothing when the path is no
// regular file or does not open (a folder or a pipe would read nothing or wait).
std::optional<std::string> readScriptBytes(const std::string& path);

ParsedScript parseScript(std::string_view bytes);

// Stores a parsed script in the state's section tables, in file order, as the reader fills them;
// talkStart is called after each piece of talk that starts by itself, first true for the talk's
// first line (the talk count then stands at 1, the line is shown at once). A stopped read leaves
// the frog's message. The counts are set last.
void storeScript(PlayState& s, const ParsedScript& script, const std::function<void(bool first)>& talkStart);

// The state after a script file could not be opened: every section empty. In edit mode the frog
// says which file; true when the message changed.
bool storeMissingScript(PlayState& s, const std::string& path);

}  // namespace pamuri
