// The script reader: a map's text file into the four section tables of talk and quiz lines, by the
// rules of the parsed script; the view shows what the reading says and starts the talk.
#include "core/script_parse.h"
#include "view/pamuri_view.h"

namespace pamuri {

namespace {
constexpr unsigned kBlinkPeriodMs = 500;
}

void CPamuriView::FileReadText(std::string path) {
    const std::optional<std::string> bytes = readScriptBytes(path);
    if (!bytes) {
        scriptReading_ = ScriptReading{};
        if (storeMissingScript(s_, path)) MessageBoxDraw();
        return;
    }
    const ParsedScript script = parseScript(*bytes);
    scriptReading_ = script.reading;
    // Talk that the player takes part in starts by itself, its first line at once.
    storeScript(s_, script, [this](bool first) {
        SetTimer(kBlinkTimer, kBlinkPeriodMs);
        if (first) OnKeyDown(VK_RETURN, 0, 0);
    });
    if (script.stopLine != 0) MessageBoxDraw();
}

}  // namespace pamuri
