// Reloading in place: the edit mode reads the current map's picture and script again after its
// author has changed them, and play goes on where it stood.
#include "platform/quiet_services.h"
#include "view/pamuri_view.h"

#include <algorithm>
#include <utility>

namespace pamuri {

namespace {

// The script's sections as the game's reader fills them, read by a view of its own: reading a
// script for a map just entered starts its talk, which a reload must not do to the one on show.
// The reader's messages for its author (a missing script, a section too long) come back in the
// state's message, with the frog's tag.
GameState readScript(const std::string& path, int editMode) {
    QuietServices quiet;
    const NoResources none;
    GameState scratch;
    scratch.editMode = editMode;
    CPamuriView reader(scratch, Services{quiet, quiet, quiet, quiet, quiet, none}, "", 32);
    reader.FileReadText(path);
    return scratch;
}

}  // namespace

void CPamuriView::ReloadMap() {
    if (s_.editMode != 1 || !MayDropPaint()) return;
    const int oldWidth = s_.sceneWidth, oldHeight = s_.sceneHeight;

    // The picture read afresh from its file, never a copy kept from a map change. A picture that
    // no longer reads leaves the old one, and BmpRead's message says which file it was.
    keptCandidate_.reset();
    const bool pictureRead = BmpRead(mapPicturePath());

    GameState script = readScript(s_.mapBaseName + ".txt", s_.editMode);
    for (ScriptTable GameState::*table :
         {&GameState::talkTag, &GameState::talkText, &GameState::blueTag, &GameState::blueText,
          &GameState::redTag, &GameState::redText, &GameState::yellowTag, &GameState::yellowText})
        s_.*table = script.*table;
    // Each conversation goes on from the line it stood at, as far as the script still has lines.
    for (const auto& [count, cursor] : {std::pair{&GameState::talkCount, &GameState::talkCursor},
                                        std::pair{&GameState::blueCount, &GameState::blueCursor},
                                        std::pair{&GameState::redCount, &GameState::redCursor},
                                        std::pair{&GameState::yellowCount, &GameState::yellowCursor}}) {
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
