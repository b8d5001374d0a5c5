// The parts of a map's lints, each on its own file; lintMap puts them together.
#pragma once

#include "check/finding.h"
#include "check/script_reader.h"
#include "gfx/bitmap.h"

#include <QRect>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pamuri::check {

// The answer colours, in the order of their sections after the talk: blue, red, yellow.
inline constexpr std::array<ScriptSection, 3> kAnswerSections{ScriptSection::Blue, ScriptSection::Red,
                                                              ScriptSection::Yellow};

// What the script lints learnt that the lints of script and picture together need.
struct ScriptSummary {
    bool exists = false;
    bool readable = false;  // in code page 932: its sections mean what the author wrote
};

// What the picture lints learnt about the answer colours: where each one is, if anywhere.
struct PictureSummary {
    std::array<std::optional<QRect>, 3> answerArea;  // blue, red, yellow
};

// encoding, no-tag, no-answer, untypable-answer, too-many-lines, long-line. reader has read the
// script at path, whose name relative to the checked folder is file.
std::vector<Finding> lintScript(const std::filesystem::path& path, const std::string& file,
                                const ScriptReader& reader, ScriptSummary& summary);

// unread-characters: lines that read-aloud cannot say whole.
std::vector<Finding> lintSpeech(const std::string& file, const ScriptReader& reader);

// near-miss and soft-edge, and where the answer colours are.
std::vector<Finding> lintPicture(const Bitmap& picture, const std::string& file, PictureSummary& summary);

// silent-area and unused-section: answer colours of the picture against the script's sections.
std::vector<Finding> lintSections(const std::string& scriptFile, const std::string& pictureFile,
                                  const ScriptReader& reader, const ScriptSummary& script,
                                  const PictureSummary& picture);

// "red 255,0,0 (answer area)": a colour of the terrain table by name, value and what it is.
std::string describeTerrain(COLORREF colour);
// "254,0,0"
std::string colourText(COLORREF colour);

}  // namespace pamuri::check
