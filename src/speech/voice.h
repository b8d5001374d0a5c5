// The voice the game speaks with: one HTS voice file a style, found in the game's own folders, the
// player's data folder or the system's voice folder, and the engine that reads them.
#pragma once

#include "speech/speech_text.h"

#include <array>
#include <string>
#include <vector>

namespace pamuri {

struct Voice {
    std::array<std::string, kVoiceStyleCount> files;  // by style; a missing style uses the normal file
    std::string folder;
    const std::string& file(VoiceStyle style) const { return files[static_cast<std::size_t>(style)]; }
};

// What is there to speak with. problem is empty when everything works, else the one message that
// says what is missing and what to install.
struct SpeechSetup {
    Voice voice;
    std::string engine;      // the engine's program
    std::string dictionary;  // its dictionary folder
    std::string problem;
    bool usable() const { return problem.empty(); }
};

// Where voices are looked for, in order: the folders named in PAMURI_VOICE_PATH (colon-separated)
// alone when it is set; else beside the program (a build tree's voices/), the installed data
// folder, $XDG_DATA_HOME/pamuri/voices and the system's HTS voice folder.
std::vector<std::string> voiceSearchPath(const std::string& programFolder, const std::string& installedData);

// Why a voice file cannot be used ("" when it can): it must be a whole HTS voice file, every block
// its header names lying inside the file.
std::string voiceFileProblem(const std::string& path);

// Finds a voice in the folders, the engine (PAMURI_OPEN_JTALK, else open_jtalk on PATH) and its
// dictionary (PAMURI_OPEN_JTALK_DIC, else the Debian package's folder).
SpeechSetup findSpeechSetup(const std::vector<std::string>& searchPath);

}  // namespace pamuri
