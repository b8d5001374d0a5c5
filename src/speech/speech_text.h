// What a line of the message box sounds like: the text handed to the speech engine, in which of the
// voice's styles, and how far its pitch is shifted. One pure function decides it from the line as
// the game shows it and the tag of whoever says it.
#pragma once

#include "text/cp932.h"

#include <string>
#include <vector>

namespace pamuri {

// The voice's styles; each is a voice file of its own.
enum class VoiceStyle { Normal, Happy, Sad };
inline constexpr int kVoiceStyleCount = 3;
const char* voiceStyleName(VoiceStyle style);  // "normal", "happy", "sad"

struct SpeechText {
    std::string text;  // UTF-8, for the engine; empty when the line has nothing to say
    VoiceStyle style = VoiceStyle::Normal;
    int halfTones = 0;      // pitch shift
    std::string skipped;  // UTF-8: characters the engine would not read and that were left out

    bool operator==(const SpeechText&) const = default;
};

// shown: the line in code page 932 as the message box shows it (line breaks kept); speakerTag: the
// tag of whoever says it ("君" the girl, "蛙" the frog, a colour's tag, "問", "答", or empty).
SpeechText speechTextOf(const MbString& shown, const MbString& speakerTag);

// A line as it is made and heard: sentence by sentence, so that the first is heard while the
// rest are being made. Each piece keeps the line's style and pitch; joined they are the line.
std::vector<SpeechText> sentencesOf(const SpeechText& line);

// The cue said while a question waits for its one-character answer.
MbString answerCue();

}  // namespace pamuri
