// A map's script read by the game's own reading rules, and its sections as the lints look at them.
#pragma once

#include "core/script_reading.h"
#include "core/play_state.h"

#include <array>
#include <memory>
#include <string>

namespace pamuri::check {

// One section of the script as the game stores it.
struct SectionLines {
    ScriptSection section;
    const ScriptTable& tag;
    const ScriptTable& text;
    int count;
    const ScriptLines& line;
};

class ScriptReader {
public:
    ScriptReader();
    ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // Reads the script at the native path as a map change does: the tables as they stand after it.
    void read(const std::string& path);

    const PlayState& state() const;
    const ScriptReading& reading() const;
    SectionLines section(ScriptSection section) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

inline constexpr std::array<ScriptSection, 4> kSections{ScriptSection::Talk, ScriptSection::Blue,
                                                        ScriptSection::Red, ScriptSection::Yellow};

// The head character that opens a section in a script ("君" for the talk), in code page 932.
MbString sectionHead(ScriptSection section);
// "the talk", "the blue section (青)", ... in UTF-8, for messages.
std::string sectionName(ScriptSection section);

}  // namespace pamuri::check
