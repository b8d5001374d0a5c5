// The table of the game's texts: the plain words are what the game has always said, byte for
// byte; the kind words are kana a small child can read, with no laughing at her.
#include "../support/fake_services.h"
#include "core/game_texts.h"

#include <gtest/gtest.h>

#include <QString>
#include <set>

namespace pamuri::testing {
namespace {

TEST(GameTexts, PlainWordsAreTheGamesOwnByteForByte) {
    const struct {
        GameText id;
        const char* bytes;  // as UTF-8; compared after conversion to code page 932
    } plain[] = {
        {GameText::AnswerPrompt, " 一文字、答えを押す。"},
        {GameText::TalkCorrect, "、正解。"},
        {GameText::TalkNoAnswer, " 正解はないよ。ｗ）"},
        {GameText::BlueCorrect, "、ＯＫ"},
        {GameText::BlueNoAnswer, " 正解は存在しないのだ。ｗ）"},
        {GameText::RedCorrect, "、ＯＫ"},
        {GameText::RedNoAnswer, " 正解はないのでＲ。ｗ）"},
        {GameText::YellowCorrect, "、ＯＫ"},
        {GameText::YellowNoAnswer, " 正解は無いのだよ。ｗ）"},
        {GameText::DeadEndUp, "行き止まりです。↑"},
        {GameText::DeadEndRight, "行き止まりです。→"},
        {GameText::DeadEndDown, "行き止まりです。↓"},
        {GameText::DeadEndLeft, "行き止まりです。←"},
        {GameText::FromTheStart, "最初から、台詞表示します。"},
        {GameText::StartLine1, "左上めにゅーバーのﾌｧｲﾙ(F)、"},
        {GameText::StartLine2, "Pamuri用の絵を開く(O)で"},
        {GameText::StartLine3, "絵を読込んでください。"},
        {GameText::StartMessage, "おぱむりに行こう♪"},
    };
    for (const auto& p : plain) EXPECT_EQ(gameText(p.id, false), mb(p.bytes)) << p.bytes;

    // The wrong verdicts with a key and an answer put in; a key that is a quote or a brace stays
    // what it is.
    const struct {
        GameText id;
        const char* key;
        const char* bytes;
    } wrong[] = {
        {GameText::TalkWrong, "B", "君は\"B\"を選んだけど、正しいのは\"3\"だそうよ。"},
        {GameText::BlueWrong, "{", "君は\"{\"を選んだけど、正しいのは\"3\"だって。(笑)"},
        {GameText::RedWrong, "\"", "君は\"\"\"を選択したけど、正解は\"3\"だって。(笑)"},
        {GameText::YellowWrong, "B", "君の答え\"B\"は×、○は\"3\"だってさ。"},
    };
    for (const auto& w : wrong) EXPECT_EQ(gameText(w.id, false, w.key, "3"), mb(w.bytes)) << w.bytes;
}

TEST(GameTexts, KindWordsAreKanaAndNeverLaugh) {
    std::set<int> ids;
    for (const GameTextEntry& e : gameTextTable()) {
        ids.insert(static_cast<int>(e.id));
        const QString kind = QString::fromUtf8(e.kind);
        SCOPED_TRACE(e.kind);
        // Every kind text survives the game's code page.
        EXPECT_EQ(fromCp932(mb(e.kind)), kind);
        for (const QChar c : kind) {
            const char16_t u = c.unicode();
            const bool ideograph = (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
                                   (u >= 0xF900 && u <= 0xFAFF);
            EXPECT_FALSE(ideograph) << "a kanji: " << QString(c).toStdString();
        }
        EXPECT_FALSE(kind.contains(u'ｗ') || kind.contains(u'笑') || kind.contains(u'×')) << "teasing";
    }
    // The table holds every text once, in the order of its names.
    EXPECT_EQ(ids.size(), gameTextTable().size());
    for (std::size_t i = 0; i < gameTextTable().size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(gameTextTable()[i].id), i);
}

TEST(GameTexts, TheViewSaysKindWordsOnlyWhileTheOptionIsOn) {
    for (const bool kind : {false, true}) {
        SCOPED_TRACE(kind);
        ViewFixture f;
        f.view->setForSmallChildren(kind);
        f.state.terrainCode = 'R';
        f.state.redCount = 2;
        f.state.redTag[1] = mb("問");
        f.state.redText[1] = "q";
        f.state.redTag[2] = mb("答");
        f.state.redText[2] = "3\r\n";
        f.view->NextLine();
        f.view->AnswerCheck('B');
        EXPECT_EQ(f.state.messageText, kind ? mb("ざんねん。こたえは 3 だよ。Backspace で もういちど きけるよ")
                                             : mb("君は\"B\"を選択したけど、正解は\"3\"だって。(笑)"));
        EXPECT_EQ(f.state.answerMark, -1);
    }
}

}  // namespace
}  // namespace pamuri::testing
