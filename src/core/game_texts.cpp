// The table of the game's texts, plain beside kind.
#include "core/game_texts.h"

#include <array>
#include <string_view>

namespace pamuri {

namespace {

// The kind words are the same whichever zone asks.
constexpr const char* kKindCorrect = "、せいかい！";
// Only {answer} stands here, so the kind wording of a wrong answer leaves out the key typed, while
// the plain wordings show both.
constexpr const char* kKindWrong = "ざんねん。こたえは {answer} だよ。Backspace で もういちど きけるよ";
constexpr const char* kKindNoAnswer = " この もんだいには こたえが ないんだって。";

// gameText takes an entry by its position and never compares the id, so the rows must keep the
// order of GameText: BlueWrong has the value 5 and must be the sixth row. A row out of place would
// show another text without any error.
constexpr auto kTable = std::to_array<GameTextEntry>({
    {GameText::AnswerPrompt, " 一文字、答えを押す。", " こたえの キーを おしてね"},
    {GameText::TalkCorrect, "、正解。", kKindCorrect},
    {GameText::TalkWrong, "君は\"{key}\"を選んだけど、正しいのは\"{answer}\"だそうよ。", kKindWrong},
    {GameText::TalkNoAnswer, " 正解はないよ。ｗ）", kKindNoAnswer},
    {GameText::BlueCorrect, "、ＯＫ", kKindCorrect},
    {GameText::BlueWrong, "君は\"{key}\"を選んだけど、正しいのは\"{answer}\"だって。(笑)", kKindWrong},
    {GameText::BlueNoAnswer, " 正解は存在しないのだ。ｗ）", kKindNoAnswer},
    {GameText::RedCorrect, "、ＯＫ", kKindCorrect},
    {GameText::RedWrong, "君は\"{key}\"を選択したけど、正解は\"{answer}\"だって。(笑)", kKindWrong},
    {GameText::RedNoAnswer, " 正解はないのでＲ。ｗ）", kKindNoAnswer},
    {GameText::YellowCorrect, "、ＯＫ", kKindCorrect},
    {GameText::YellowWrong, "君の答え\"{key}\"は×、○は\"{answer}\"だってさ。", kKindWrong},
    {GameText::YellowNoAnswer, " 正解は無いのだよ。ｗ）", kKindNoAnswer},
    {GameText::DeadEndUp, "行き止まりです。↑", "ここから さきへは いけないよ。↑"},
    {GameText::DeadEndRight, "行き止まりです。→", "ここから さきへは いけないよ。→"},
    {GameText::DeadEndDown, "行き止まりです。↓", "ここから さきへは いけないよ。↓"},
    {GameText::DeadEndLeft, "行き止まりです。←", "ここから さきへは いけないよ。←"},
    {GameText::FromTheStart, "最初から、台詞表示します。", "はじめから もういちど おはなしするね。"},
    {GameText::StartLine1, "左上めにゅーバーのﾌｧｲﾙ(F)、", "うえの めにゅーの ﾌｧｲﾙ(F) から"},
    {GameText::StartLine2, "Pamuri用の絵を開く(O)で", "(O) を えらんで"},
    {GameText::StartLine3, "絵を読込んでください。", "えを ひらいてね。"},
    {GameText::StartMessage, "おぱむりに行こう♪", "おぱむりに いこう♪"},
    {GameText::AllDone, "ぜんぶ できたね！", "ぜんぶ できたね！"},
});

}  // namespace

std::span<const GameTextEntry> gameTextTable() { return kTable; }

// Marks are not filled in here: a pattern asked for this way keeps its {key} and {answer} as
// written.
MbString gameText(GameText id, bool kind) {
    const GameTextEntry& e = kTable[static_cast<std::size_t>(id)];
    return mb(kind ? e.kind : e.plain);
}

MbString gameText(GameText id, bool kind, const MbString& key, const MbString& answer) {
    // The pattern is cut at its marks while it is still UTF-8, so that a mark can never be met
    // inside a double-byte character.
    const GameTextEntry& e = kTable[static_cast<std::size_t>(id)];
    std::string_view rest = kind ? e.kind : e.plain;
    MbString out;
    while (!rest.empty()) {
        const std::size_t open = rest.find('{');
        // Without an opening brace, close becomes npos too, so the one test below covers both a
        // rest without marks and a brace that is never closed; either is copied as it stands.
        const std::size_t close = open == std::string_view::npos ? open : rest.find('}', open);
        if (close == std::string_view::npos) {
            out += mb(rest);
            break;
        }
        out += mb(rest.substr(0, open));
        const std::string_view mark = rest.substr(open + 1, close - open - 1);
        // key and answer are in code page 932 already and go in unconverted. They are never
        // searched for marks, so a typed "{" shows as itself. An unknown mark leaves nothing.
        out += mark == "key" ? key : mark == "answer" ? answer : MbString();
        // In TalkWrong's plain text the first brace is at byte 7 and its close at 11, so the mark
        // is the 3 bytes from 8 and 12 bytes are dropped.
        rest.remove_prefix(close + 1);
    }
    return out;
}

}  // namespace pamuri
