// The services the game calls on its surroundings: timers, file dialogs, the desktop shell, the
// main window and the program's resources. The application provides the real ones; the play
// runner and the tests provide recording ones.
#pragma once

#include "gfx/bitmap.h"
#include "platform/sound_output.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pamuri {

class TimerService {
public:
    virtual ~TimerService() = default;
    // Starts timer id with the period, or restarts it with the new period when it runs already.
    virtual void setTimer(unsigned id, unsigned periodMs) = 0;
    virtual void killTimer(unsigned id) = 0;
};

struct FileFilter {
    std::string name;     // UTF-8, for example "ビットマップ(*.bmp)"
    std::string pattern;  // for example "*.bmp"
};

struct FileDialogRequest {
    std::string title;  // UTF-8; empty for the system's own
    std::vector<FileFilter> filters;
    std::string initialPath;    // native path; empty for the system's default
    std::string defaultSuffix;  // appended to a name typed without one (save dialog)
};

// A question with a few answers, each a button: key is the answer's short name (for the play
// runner), label the button's text (UTF-8). face, when not empty, is shown beside the text.
struct QuestionButton {
    std::string key;
    std::string label;
    QImage icon = {};  // shown on the button when not empty
};
struct Question {
    std::string title;
    std::string text;
    std::vector<QuestionButton> buttons;
    int defaultButton = 0;  // the one Enter chooses
    int escapeButton = -1;  // the one Esc or closing the window chooses; -1 for the last
    QImage face;
};
// A question answered by typing. expected is what counts as right, known to the asker only.
struct TextQuestion {
    std::string title;
    std::string text;
    std::string expected;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // The chosen existing file's native path, or nothing when the user cancels.
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    // The confirmed native path (overwriting already agreed to), or nothing when cancelled.
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    // A modal message with an OK button. Texts are UTF-8.
    virtual void alert(const std::string& title, const std::string& text) = 0;
    // The index of the button chosen. Where no one can answer, the escape button.
    virtual int ask(const Question& question) {
        return question.escapeButton >= 0 ? question.escapeButton : static_cast<int>(question.buttons.size()) - 1;
    }
    // The text typed, or nothing when the question is closed unanswered.
    virtual std::optional<std::string> askText(const TextQuestion&) { return std::nullopt; }
};

class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens a document with the desktop's default handler; when no handler takes it, the service
    // tells the user so.
    virtual void openDocument(const std::string& nativePath) = 0;
    // Shows the game's own help in a window of the game.
    virtual void showHelp() = 0;
};

class FrameWindow {
public:
    virtual ~FrameWindow() = default;
    // Resizes the main window, keeping its position, and raises it.
    virtual void resizeFrame(int width, int height) = 0;
    // Asks for the view's whole area to be painted again; with Erase::Yes it is first cleared to
    // the window colour.
    enum class Erase { No, Yes };
    virtual void invalidate(Erase erase) = 0;
};

class Resources {
public:
    virtual ~Resources() = default;
    // A bitmap resource (130, 131, 132, 135) in the screen's format; empty when missing.
    virtual Bitmap bitmap(int id) const = 0;
    // The bytes of a WAVE resource (138 to 149); empty when missing.
    virtual std::vector<std::uint8_t> wave(int id) const = 0;
};

// Where map pictures come from when not straight from their files: the world checker reads each
// file once and shares the decoded picture among all the views it drives.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The picture in the file, or nothing when it does not read as one.
    virtual std::optional<Bitmap> read(const std::string& path) = 0;
};

// Read-aloud: told of every line the message box shows, as the game wrote it and with the speaker's
// tag. Whoever listens decides what is said; an empty text is a box that empties.
class SpeechService {
public:
    virtual ~SpeechService() = default;
    virtual void lineShown(const std::string& text, const std::string& speakerTag) = 0;
};

// Where no one listens: the world checker's views, the benchmarks and the tests.
inline SpeechService& silentSpeech() {
    struct Silent final : SpeechService {
        void lineShown(const std::string&, const std::string&) override {}
    };
    static Silent silent;
    return silent;
}

struct Services {
    TimerService& timers;
    DialogService& dialogs;
    ShellService& shell;
    FrameWindow& frame;
    SoundOutput& sound;
    const Resources& resources;
    SpeechService& speech = silentSpeech();
};

}  // namespace pamuri
