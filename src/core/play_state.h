// The rules' state: every piece of data the game's rules keep, read and written by name. It holds
// no picture and no drawing type; the scene buffer beside it is read through a pixel view.
#pragma once

#include "core/chara_geometry.h"
#include "core/direction.h"
#include "text/cp932.h"

#include <array>
#include <string>

namespace pamuri {

using ScriptTable = std::array<MbString, 100>;
// For each entry of a script table, the 1-based line of the script file it was read from.
using ScriptLines = std::array<int, 100>;

struct PlayState {
    // Picture and map.
    int sceneWidth = 300;
    int sceneHeight = 300;
    std::string mapBaseName = "tekku/tekku1-1";  // native path of the current map, no extension
    int firstDrawDone = 0;
    int placeOnLoad = 1;
    std::array<int, 100> mapLevels{};  // level each grid map was last left at
    int returnX = -1;
    int returnY = -1;
    std::string returnMapName;   // native path
    std::string startDirectory;  // native path, no length limit
    std::string szFn;            // last path chosen in the open dialog
    std::string szFileTitle;

    // Character.
    int charX = 0;
    int charY = 0;
    int prevCharX = 0;
    int prevCharY = 0;
    int stepX = kStepX;
    int stepY = kStepY;
    int facing = kNoDirection;  // a Direction
    int spriteRowY = 0;
    int prevSpriteRowY = 0;
    int spriteFrameX = 100;

    // Terrain, probes and modes.
    char terrainCode = 0;  // 'R', 'Y', 'B', 'y' or 0
    char prevTerrainCode = 0;
    char firstProbeCode = 0;
    int probeX = 0;
    int probeY = 0;
    int editMode = -1;  // -1 off, 1 on
    int level = 0;

    // Conversation and quiz.
    MbString messageText = mb("おぱむりに行こう♪");
    MbString speakerTag;
    // In edit mode, why the last step, entry or answer area did what it did: the message box shows
    // it after messageText. Any key or click takes it away.
    MbString explanation;
    int answerMark = 0;  // 0 none, 1 correct, -1 wrong, 2 no correct answer
    int answerMode = 0;
    int talkCursor = 0, blueCursor = 0, redCursor = 0, yellowCursor = 0;
    int talkCount = 0, blueCount = 0, redCount = 0, yellowCount = 0;
    ScriptTable talkTag, talkText;
    ScriptTable blueTag, blueText;
    ScriptTable redTag, redText;
    ScriptTable yellowTag, yellowText;
    ScriptTable lineTag, lineText;
    // Where the entries came from, so that a tool can point a map's author at the line; the game
    // itself never reads them. Entries above the counts keep an earlier script's lines.
    ScriptLines talkLine{}, blueLine{}, redLine{}, yellowLine{};
    int scriptStopLine = 0;  // the script line at which a full section stopped the reading, else 0

    // The message box's text size, and the answer prompt's colour step while a question waits.
    int textSizeStep = 4;
    int answerBlink = 0;
};

}  // namespace pamuri
