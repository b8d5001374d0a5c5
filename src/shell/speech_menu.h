// The read-aloud items of the 表示 menu, their accelerator, and the settings that remember them.
#pragma once

class QString;

namespace pamuri {

class CMainFrame;
class SpeechController;

enum class SpeechStart { Desktop, PlayRunner };

// Adds "読み上げ" (Ctrl+Y), the two speeds and "もう一度読む" after the view menu's other items.
// On the desktop the remembered choice is taken (on by default once a voice is found) and every
// change is remembered; the play runner starts with read-aloud off and remembers nothing. Without
// a voice the item is disabled, says in its tooltip what to install, and the status bar says it once.
void addSpeechMenu(CMainFrame& frame, SpeechController& speech, SpeechStart start);

// The settings beside the zoom and the recent files.
bool rememberedSpeechOn();
bool rememberedSpeechSlow();

}  // namespace pamuri
