// The checker's own view for reading scripts: the game's reader, with services that do nothing.
#include "check/script_reader.h"

#include "platform/quiet_services.h"
#include "view/pamuri_view.h"

namespace pamuri::check {

struct ScriptReader::Impl {
    GameState state;
    // Reading a script only draws, sets timers and may show its first line: no one needs to see it.
    QuietServices quiet;
    NoResources resources;
    CPamuriView view{state, Services{quiet, quiet, quiet, quiet, quiet, resources}, ".", 32};
};

ScriptReader::ScriptReader() : impl_(std::make_unique<Impl>()) {
    // The smallest surface: the message box has no room and draws nothing.
    impl_->view.OnSize(1, 1);
    impl_->state.firstDrawDone = 1;
}

ScriptReader::~ScriptReader() = default;

void ScriptReader::read(const std::string& path) {
    GameState& s = impl_->state;
    s.talkCursor = s.blueCursor = s.redCursor = s.yellowCursor = 0;
    s.answerMode = 0;
    s.terrainCode = 0;
    impl_->view.FileReadText(path);
}

const GameState& ScriptReader::state() const { return impl_->state; }
const ScriptReading& ScriptReader::reading() const { return impl_->view.lastScriptReading(); }

SectionLines ScriptReader::section(ScriptSection section) const {
    const GameState& s = impl_->state;
    switch (section) {
        case ScriptSection::Talk: return {section, s.talkTag, s.talkText, s.talkCount, s.talkLine};
        case ScriptSection::Blue: return {section, s.blueTag, s.blueText, s.blueCount, s.blueLine};
        case ScriptSection::Red: return {section, s.redTag, s.redText, s.redCount, s.redLine};
        case ScriptSection::Yellow: return {section, s.yellowTag, s.yellowText, s.yellowCount, s.yellowLine};
    }
    return {section, s.talkTag, s.talkText, s.talkCount, s.talkLine};
}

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
