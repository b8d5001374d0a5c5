// Reloading in place: the edit mode reads the current map's picture and script again after its
// author has changed them, and play goes on where it stood.
#include "core/script_parse.h"
#include "view/pamuri_view.h"

#include <algorithm>
#include <utility>

namespace pamuri {

namespace {

// The script's sections as the game's reader fills them, into a state of their own: reading a
// script for a map just entered starts its talk, which a reload must not do to the one on show.
// The reader's messages for its author (a missing script, a section too long) come back in the
// state's message, with the frog's tag.
PlayState readScript(const std::string& path, int editMode) {
    PlayState scratch;
    scratch.editMode = editMode;
    if (const std::optional<std::string> bytes = readScriptBytes(path))
        storeScript(scratch, parseScript(*bytes), [](bool) {});
    else
        storeMissingScript(scratch, path);
    return scratch;
}

}  // namespace

void CPamuriView::ReloadMap() {
    if (s_.editMode != 1 || !MayDropPaint()) return;
    const int oldWidth = s_.sceneWidth, oldHeight = s_.sceneHeight;

    // The picture read afresh from its file, never a copy kept from a map change. A picture that
    // no longer reads leaves the old one, and BmpRead's message says which file it was.
    rules_.forgetKeptPicture();
    const bool pictureRead = BmpRead(mapPicturePath());

    PlayState script = readScript(s_.mapBaseName + ".txt", s_.editMode);
    for (ScriptTable PlayState::*table :
         {&PlayState::talkTag, &PlayState::talkText, &PlayState::blueTag, &PlayState::blueText,
          &PlayState::redTag, &PlayState::redText, &PlayState::yellowTag, &PlayState::yellowText})
        s_.*table = script.*table;
    // Each conversation goes on from the line it stood at, as far as the script still has lines.
    for (const auto& [count, cursor] : {std::pair{&PlayState::talkCount, &PlayState::talkCursor},
                                        std::pair{&PlayState::blueCount, &PlayState::blueCursor},
                                        std::pair{&PlayState::redCount, &PlayState::redCursor},
                                        std::pair{&PlayState::yellowCount, &PlayState::yellowCursor}}) {
        s_.*count = script.*count;
        s_.*cursor = std::min(s_.*cursor, s_.*count);
    }

    // Whatever was explained was about the files as they were.
    s_.explanation.clear();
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
