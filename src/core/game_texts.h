// The game's own texts that a player reads while playing: the answer prompt, the verdicts, the
// dead-end message, the Backspace message and the start screen. Each has its plain wording, which
// the game has always shown, and a kind wording in kana for small children, shown while
// "ちいさい こ むけ" is on.
#pragma once

#include "text/cp932.h"

#include <span>

namespace pamuri {

enum class GameText {
    AnswerPrompt,
    // The verdicts of the four zones. A correct answer reads: key, text. A wrong one is a
    // pattern in which {key} stands for the key typed and {answer} for the right one.
    TalkCorrect, TalkWrong, TalkNoAnswer,
    BlueCorrect, BlueWrong, BlueNoAnswer,
    RedCorrect, RedWrong, RedNoAnswer,
    YellowCorrect, YellowWrong, YellowNoAnswer,
    DeadEndUp, DeadEndRight, DeadEndDown, DeadEndLeft,
    FromTheStart,
    StartLine1, StartLine2, StartLine3,
    // The message box's text before any map has spoken.
    StartMessage,
    // Said when every question she can reach has been answered right.
    AllDone,
};

struct GameTextEntry {
    GameText id;
    const char* plain;  // UTF-8
    const char* kind;   // UTF-8
};

// The whole table, in the order of GameText.
std::span<const GameTextEntry> gameTextTable();

// A text in code page 932, plain or kind.
MbString gameText(GameText id, bool kind);

// A pattern with {key} and {answer} filled in with the given code page 932 bytes.
MbString gameText(GameText id, bool kind, const MbString& key, const MbString& answer);

}  // namespace pamuri
