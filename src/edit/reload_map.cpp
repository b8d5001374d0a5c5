// Reloading in place: the edit mode reads the current map's picture and script again after its
// author has changed them, and play goes on where it stood.
#include "view/pamuri_view.h"

#include <algorithm>

namespace pamuri {

namespace {

// The surroundings of a view that only reads a script: nothing it asks for is shown or heard.
struct ReaderServices final : TimerService, DialogService, ShellService, FrameWindow, Resources, SoundOutput {
    void setTimer(unsigned, unsigned) override {}
    void killTimer(unsigned) override {}
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    void alert(const std::string&, const std::string&) override {}
    void openDocument(const std::string&) override {}
    void resizeFrame(int, int) override {}
    void invalidate(Erase) override {}
    Bitmap bitmap(int) const override { return {}; }
    std::vector<std::uint8_t> wave(int) const override { return {}; }
    void play(std::span<const std::uint8_t>) override {}
};

// The script's sections as the game's reader fills them, read by a view of its own: reading a
// script for a map just entered starts its talk, which a reload must not do to the one on show.
// The reader's messages for its author (a missing script, a section too long) come back in the
// state's message, with the frog's tag.
GameState readScript(const std::string& path, int editMode) {
    ReaderServices quiet;
    GameState scratch;
    scratch.editMode = editMode;
    CPamuriView reader(scratch, Services{quiet, quiet, quiet, quiet, quiet, quiet}, "", 32);
    reader.FileReadText(path);
    return scratch;
}

}  // namespace

void CPamuriView::ReloadMap() {
    if (s_.editMode != 1) return;
    const int oldWidth = s_.sceneWidth, oldHeight = s_.sceneHeight;

    // The picture read afresh from its file, never a copy kept from a map change. A picture that
    // no longer reads leaves the old one, and BmpRead's message says which file it was.
    keptCandidate_.reset();
    const bool pictureRead = BmpRead(mapPicturePath());

    GameState script = readScript(s_.mapBaseName + ".txt", s_.editMode);
    s_.talkTag = script.talkTag;
    s_.talkText = script.talkText;
    s_.blueTag = script.blueTag;
    s_.blueText = script.blueText;
    s_.redTag = script.redTag;
    s_.redText = script.redText;
    s_.yellowTag = script.yellowTag;
    s_.yellowText = script.yellowText;
    s_.talkCount = script.talkCount;
    s_.blueCount = script.blueCount;
    s_.redCount = script.redCount;
    s_.yellowCount = script.yellowCount;
    // Each conversation goes on from the line it stood at, as far as the script still has lines.
    s_.talkCursor = std::min(s_.talkCursor, s_.talkCount);
    s_.blueCursor = std::min(s_.blueCursor, s_.blueCount);
    s_.redCursor = std::min(s_.redCursor, s_.redCount);
    s_.yellowCursor = std::min(s_.yellowCursor, s_.yellowCount);

    if (!pictureRead) {
        // BmpRead's message stays.
    } else if (script.speakerTag == mb("蛙")) {
        s_.messageText = script.messageText;
        s_.speakerTag = script.speakerTag;
    } else {
        s_.messageText = mb("絵と台詞を読み直したよ。");
        s_.speakerTag = mb("蛙");
    }

    // A picture of another size moves the border band and the boxes: all is painted again.
    if (s_.sceneWidth != oldWidth || s_.sceneHeight != oldHeight) InvalidateAll();
    MessageBoxDraw();
    StatusPanelDraw(s_.speakerTag);
    Dc window = windowDc();
    CharaCompose(window, s_.charX, s_.charY);
    CharaDraw(window, s_.charX, s_.charY, -100, -100);
}

}  // namespace pamuri
