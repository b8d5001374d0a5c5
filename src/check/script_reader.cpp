// The checker's script reader: the game's own reading rules over a state of its own, with no view.
#include "check/script_reader.h"

#include "core/script_parse.h"

namespace pamuri::check {

// Keeps a play state apart from any running game, together with the record of the last reading. A
// read parses the file and stores it into that state, and section then picks the five members that
// make up one section. What section returns refers to the state itself, so it shows the newest
// script after another read and must not outlive the reader.
struct ScriptReader::Impl {
    PlayState state;
    ScriptReading reading;
};

ScriptReader::ScriptReader() : impl_(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
ScriptReader::~ScriptReader() = default;

void ScriptReader::read(const std::string& path) {
    PlayState& s = impl_->state;
    // The tables are what the lints look at; the talk a map change would start changes none of them.
    const std::optional<std::string> bytes = readScriptBytes(path);
    // The old reading is replaced too, so the pieces of the script read before do not linger
    // beside the tables of a missing one.
    if (!bytes) {
        impl_->reading = ScriptReading{};
        storeMissingScript(s, path);
        return;
    }
    const ParsedScript script = parseScript(*bytes);
    impl_->reading = script.reading;
    storeScript(s, script, [](bool) {});
}

const PlayState& ScriptReader::state() const { return impl_->state; }
const ScriptReading& ScriptReader::reading() const { return impl_->reading; }

SectionLines ScriptReader::section(ScriptSection section) const {
    const PlayState& s = impl_->state;
    switch (section) {
        case ScriptSection::Talk: return {section, s.talkTag, s.talkText, s.talkCount, s.talkLine};
        case ScriptSection::Blue: return {section, s.blueTag, s.blueText, s.blueCount, s.blueLine};
        case ScriptSection::Red: return {section, s.redTag, s.redText, s.redCount, s.redLine};
        case ScriptSection::Yellow: return {section, s.yellowTag, s.yellowText, s.yellowCount, s.yellowLine};
    }
    // Reached only by a value outside the four sections. The result holds references and cannot be
    // left empty, so the talk stands in.
    return {section, s.talkTag, s.talkText, s.talkCount, s.talkLine};
}

// The heads are compared with tags from the script, so they are code page 932 bytes; sectionName
// gives UTF-8 for messages, and the two must not be mixed.
MbString sectionHead(ScriptSection section) {
    switch (section) {
        case ScriptSection::Talk: return mb("君");
        case ScriptSection::Blue: return mb("青");
        case ScriptSection::Red: return mb("赤");
        case ScriptSection::Yellow: return mb("黄");
    }
    return {};
}

std::string sectionName(ScriptSection section) {
    switch (section) {
        case ScriptSection::Talk: return "the talk";
        case ScriptSection::Blue: return "the blue section (青)";
        case ScriptSection::Red: return "the red section (赤)";
        case ScriptSection::Yellow: return "the yellow section (黄)";
    }
    return {};
}

}  // namespace pamuri::check
