// Conversations and quizzes: the Enter action through a zone's lines, and the verdicts, marks,
// sounds and level of an answer.
#include "../support/fake_services.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace pamuri::testing {
namespace {

// Drives conversations and quizzes through the view's own entry points on a fake-backed fixture,
// with the script sections written straight into the state instead of read from a file. The
// terrain code picks the zone, NextLine shows that zone's next line, and a question line opens
// answer mode. AnswerCheck then takes the line after the question, so NextLine has to run first
// and both move the same cursor. The checks read the message, mark, level, cursor, fake timers,
// recorded sounds and the pixels of the status panel.
struct Line {
    const char* tag;
    // Stored as it is, unlike the tag, so a caller with Japanese text converts it with mb first.
    std::string text;  // bytes
};

// Fills the section of a zone letter ('y' talk) with the lines, tags given in UTF-8.
void setSection(GameState& s, char zone, const std::vector<Line>& lines) {
    // Talk is the fallback: a letter other than B, R or Y fills the talk tables.
    ScriptTable* tag = &s.talkTag;
    ScriptTable* text = &s.talkText;
    int* count = &s.talkCount;
    if (zone == 'B') tag = &s.blueTag, text = &s.blueText, count = &s.blueCount;
    if (zone == 'R') tag = &s.redTag, text = &s.redText, count = &s.redCount;
    if (zone == 'Y') tag = &s.yellowTag, text = &s.yellowText, count = &s.yellowCount;
    *count = static_cast<int>(lines.size());
    // Entries count from 1, so lines[0] lands in entry 1. A cursor of 0 therefore means that
    // nothing has been taken yet, and a cursor equal to the count means that the last line has.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        (*tag)[i + 1] = mb(lines[i].tag);
        (*text)[i + 1] = lines[i].text;
    }
}

// Returns a reference into the state, with talk as the fallback as in setSection.
int& cursorOf(GameState& s, char zone) {
    if (zone == 'B') return s.blueCursor;
    if (zone == 'R') return s.redCursor;
    return zone == 'Y' ? s.yellowCursor : s.talkCursor;
}

// The sound set whose file was played as the i-th sound, 0 for none.
int playedSet(const ViewFixture& f, std::size_t i = 0) {
    // Too few sounds gives 0, which fails the comparison with a set number instead of reading past
    // the end.
    if (i >= f.sound.played.size()) return 0;
    // The twelve waves form sets of three: 138 to 140 are set 1, 141 to 143 set 2, and so on. Wave
    // 142 gives (142 - 138) / 3 + 1 = 2. Whichever wave of a set was played, the result is the
    // same.
    for (int id = 138; id <= 149; ++id)
        if (f.sound.played[i] == f.resources.wave(id)) return (id - 138) / 3 + 1;
    return 0;
}

// The expected wording of one zone, in UTF-8; the tests convert it before comparing.
struct ZoneVerdicts {
    char zone;
    const char* name;
    const char* correct;  // key 3 against the answer 3
    const char* wrong;    // key B against the answer 3
    // key 3 when the line after the question is not tagged as an answer
    const char* none;
};

// Case matters in the zone letter: 'Y' is the yellow section and 'y' is talk.
const ZoneVerdicts kVerdicts[] = {
    {'B', "blue", "3、ＯＫ", "君は\"B\"を選んだけど、正しいのは\"3\"だって。(笑)",
     " 正解は存在しないのだ。ｗ）"},
    {'R', "red", "3、ＯＫ", "君は\"B\"を選択したけど、正解は\"3\"だって。(笑)", " 正解はないのでＲ。ｗ）"},
    {'Y', "yellow", "3、ＯＫ", "君の答え\"B\"は×、○は\"3\"だってさ。", " 正解は無いのだよ。ｗ）"},
    {'y', "talk", "3、正解。", "君は\"B\"を選んだけど、正しいのは\"3\"だそうよ。", " 正解はないよ。ｗ）"},
};

// A zone whose question is on show, answer mode open.
void askQuestion(ViewFixture& f, char zone, const std::string& answer, const char* nextTag = "答") {
    f.state.terrainCode = zone;
    setSection(f.state, zone, {{"問", "q\r\n"}, {nextTag, answer}, {"蛙", "after\r\n"}});
    f.view->NextLine();
    ASSERT_EQ(f.state.answerMode, 1);
}

// One correct answer in each zone, from a fresh view.
TEST(AnswerCheck, CorrectAnswerShowsTheCircleRaisesTheLevelAndPlaysSetOne) {
    for (const ZoneVerdicts& v : kVerdicts) {
        SCOPED_TRACE(v.name);
        ViewFixture f;
        // Starts away from 0 so that the reset by a correct answer can be seen; the wrong answer
        // below leaves the same 7 alone.
        f.state.answerBlink = 7;
        askQuestion(f, v.zone, "3\r\n");
        f.view->AnswerCheck('3');
        EXPECT_EQ(f.state.messageText, mb(v.correct));
        EXPECT_EQ(f.state.answerMark, 1);
        EXPECT_EQ(f.state.level, 1);
        EXPECT_EQ(f.state.answerBlink, 0);
        EXPECT_EQ(f.state.answerMode, 0);
        // The question was entry 1 and the answer entry 2, so the next Enter goes on with entry 3.
        EXPECT_EQ(cursorOf(f.state, v.zone), 2);
        // Showing the question made no sound, so the verdict's is the only one.
        ASSERT_EQ(f.sound.played.size(), 1u);
        EXPECT_EQ(playedSet(f), 1);
    }
}

// The same setup with a key that does not match: the level and the answer blink stay, but answer
// mode still ends.
TEST(AnswerCheck, WrongAnswerShowsTheCrossWithTheRightAnswerAndPlaysSetTwo) {
    for (const ZoneVerdicts& v : kVerdicts) {
        SCOPED_TRACE(v.name);
        ViewFixture f;
        f.state.answerBlink = 7;
        askQuestion(f, v.zone, "3\r\n");
        f.view->AnswerCheck('B');
        EXPECT_EQ(f.state.messageText, mb(v.wrong));
        EXPECT_EQ(f.state.answerMark, -1);
        EXPECT_EQ(f.state.level, 0);
        EXPECT_EQ(f.state.answerBlink, 7);
        EXPECT_EQ(f.state.answerMode, 0);
        ASSERT_EQ(f.sound.played.size(), 1u);
        EXPECT_EQ(playedSet(f), 2);
    }
}

TEST(AnswerCheck, QuestionFollowedByAnotherLineHasNoAnswerAndPlaysSetThree) {
    for (const ZoneVerdicts& v : kVerdicts) {
        SCOPED_TRACE(v.name);
        ViewFixture f;
        // The text would match the key 3; only the tag 君 makes this a question without an answer.
        askQuestion(f, v.zone, "3\r\n", "君");
        f.view->AnswerCheck('3');
        EXPECT_EQ(f.state.messageText, mb(v.none));
        EXPECT_EQ(f.state.answerMark, 2);
        EXPECT_EQ(f.state.level, 0);
        EXPECT_EQ(f.state.answerMode, 0);
        ASSERT_EQ(f.sound.played.size(), 1u);
        EXPECT_EQ(playedSet(f), 3);
        // The line after the question was consumed unseen: Enter goes on with the one after it.
        f.view->NextLine();
        EXPECT_EQ(f.state.messageText, "after\r\n");
        // The mark lasts until the next line is shown.
        EXPECT_EQ(f.state.answerMark, 0);
    }
}

// The other tests build their expected texts with mb, so here literal bytes pin down the encoding
// itself.
TEST(AnswerCheck, VerdictTextsAreInTheirExactBytes) {
    // Full-width 、ＯＫ and 、正解。 after the key; the no-answer texts open with an ASCII blank.
    EXPECT_EQ(mb("3、ＯＫ"), "3\x81\x41\x82\x6E\x82\x6A");
    EXPECT_EQ(mb("3、正解。"), "3\x81\x41\x90\xB3\x89\xF0\x81\x42");
    ViewFixture f;
    askQuestion(f, 'R', "3\r\n", "蛙");
    f.view->AnswerCheck('3');
    // The ASCII blank and the two bytes of 正.
    EXPECT_EQ(f.state.messageText.substr(0, 3), " \x90\xB3");
    ViewFixture g;
    askQuestion(g, 'R', "3\r\n");
    g.view->AnswerCheck('B');
    // 君 and は take two bytes each, so the quoted key starts at offset 4.
    EXPECT_EQ(g.state.messageText.substr(4, 3), "\"B\"");
}

// With two lines the question leaves the cursor at 2, and AnswerCheck moves it to 3, where no
// answer line exists.
TEST(AnswerCheck, QuestionAsTheLastLineHasNoAnswerAndTheNextEnterEndsTheSection) {
    ViewFixture f;
    f.state.terrainCode = 'B';
    setSection(f.state, 'B', {{"青", "hello\r\n"}, {"問", "q\r\n"}});
    f.view->NextLine();
    f.view->NextLine();
    f.view->AnswerCheck('1');
    EXPECT_EQ(f.state.messageText, mb(" 正解は存在しないのだ。ｗ）"));
    EXPECT_EQ(f.state.answerMark, 2);
    EXPECT_EQ(f.state.blueCursor, 3);  // one past the count
    EXPECT_EQ(playedSet(f), 3);
    f.view->NextLine();
    EXPECT_EQ(f.state.messageText, "");
    EXPECT_FALSE(f.timers.isSet(kBlinkTimer));
    // The cursor already stands beyond the count, so the end of a section cannot be recognised by
    // equality alone, and reaching it does not move the cursor.
    EXPECT_EQ(f.state.blueCursor, 3);
}

TEST(AnswerCheck, OnlyTheFirstByteCountsAndLettersMatchInEitherCase) {
    struct Case {
        std::string answer;
        char key;
        bool correct;
    };
    // '[' and '{', like '@' and '`', differ only in the bit 0x20 that separates upper from lower
    // case, so the folding has to be limited to letters. The full-width Ａ begins with a lead byte
    // and cannot match the ASCII key.
    const Case cases[] = {
        {"b\r\n", 'B', true},   {"B", 'b', true},  {"12\r\n", '1', true},
        {"12", '2', false},     {"3", '3', true},  {"", '1', false},
        {mb("Ａ"), 'A', false}, {"[", '{', false}, {"@", '`', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer + " against " + c.key);
        ViewFixture f;
        askQuestion(f, 'Y', c.answer);
        f.view->AnswerCheck(c.key);
        // Even an empty answer gives the cross and not mark 2, because its line carries the answer
        // tag.
        EXPECT_EQ(f.state.answerMark, c.correct ? 1 : -1);
        EXPECT_EQ(playedSet(f), c.correct ? 1 : 2);
    }
}

TEST(AnswerCheck, WrongAnswerQuotesOnlyTheFirstByteOfTheAnswer) {
    // The first pair names its type because the loop deduces the element type from it; the second
    // is converted to it.
    for (const auto& [answer, shown] : {std::pair<std::string, std::string>{"12\r\n", "1"}, {"", ""}}) {
        ViewFixture f;
        askQuestion(f, 'Y', answer);
        f.view->AnswerCheck('9');
        // Each converted piece holds whole characters, so joining them gives the same bytes as
        // converting the full sentence.
        EXPECT_EQ(f.state.messageText, mb("君の答え\"9\"は×、○は\"") + shown + mb("\"だってさ。"));
    }
}

TEST(AnswerCheck, LevelStopsAtThreeButTheAnswerStillCounts) {
    // From 0 the level goes to 1, from 2 to 3, and at 3 it stays.
    for (const int start : {0, 2, 3}) {
        SCOPED_TRACE(start);
        ViewFixture f;
        f.state.level = start;
        askQuestion(f, 'B', "7");
        f.view->AnswerCheck('7');
        EXPECT_EQ(f.state.level, std::min(start + 1, 3));
        EXPECT_EQ(f.state.answerMark, 1);
        EXPECT_EQ(playedSet(f), 1);
    }
}

// Answer mode is opened by hand, since without a zone NextLine has no question to show. The talk
// section is filled to prove that it is not used as a fallback.
TEST(AnswerCheck, WithoutAZoneOnlyEndsAnswerMode) {
    ViewFixture f;
    setSection(f.state, 'y', {{"問", "q"}, {"答", "1"}});
    f.state.answerMode = 1;
    f.state.answerMark = -1;
    f.state.terrainCode = 0;
    f.view->AnswerCheck('1');
    EXPECT_EQ(f.state.answerMode, 0);
    EXPECT_EQ(f.state.answerMark, -1);
    // Still the text a fresh view starts with.
    EXPECT_EQ(f.state.messageText, mb("おぱむりに行こう♪"));
    EXPECT_EQ(f.state.talkCursor, 0);
    EXPECT_TRUE(f.sound.played.empty());
    EXPECT_EQ(f.state.level, 0);
}

TEST(NextLine, ShowsTheZonesLinesInTurnWithTheirTags) {
    ViewFixture f;
    f.state.terrainCode = 'R';
    // A cross left from an earlier verdict, which the next line has to clear.
    f.state.answerMark = -1;
    setSection(f.state, 'R', {{"赤", "one\r\n"}, {"君", "two"}});
    f.view->NextLine();
    EXPECT_EQ(f.state.messageText, "one\r\n");
    EXPECT_EQ(f.state.speakerTag, mb("赤"));
    EXPECT_EQ(f.state.answerMark, 0);
    EXPECT_EQ(f.state.answerMode, 0);
    EXPECT_EQ(f.timers.running[kBlinkTimer], 500u);
    // Forgets the timer, so that only a new call by the second NextLine can bring it back.
    f.timers.running.clear();
    f.view->NextLine();
    EXPECT_EQ(f.state.messageText, "two");
    EXPECT_EQ(f.state.speakerTag, mb("君"));
    EXPECT_EQ(f.timers.running[kBlinkTimer], 500u);  // set again for every line
    EXPECT_EQ(f.state.redCursor, 2);
}

// The panel's speaker is always 君 in talk, but the line's own tag still decides whether answer
// mode opens.
TEST(NextLine, TalkShowsThePlayerWhoeverSpeaksAndAQuestionOpensAnswerMode) {
    ViewFixture f;
    f.state.terrainCode = 'y';
    setSection(f.state, 'y', {{"蛙", "kero"}, {"問", "q"}});
    f.view->NextLine();
    EXPECT_EQ(f.state.speakerTag, mb("君"));
    EXPECT_EQ(f.state.answerMode, 0);
    f.view->NextLine();
    EXPECT_EQ(f.state.messageText, "q");
    EXPECT_EQ(f.state.speakerTag, mb("君"));
    EXPECT_EQ(f.state.answerMode, 1);
}

TEST(NextLine, EndOfTheSectionEmptiesTheBoxAndStopsTheBlink) {
    ViewFixture f;
    f.state.terrainCode = 'Y';
    setSection(f.state, 'Y', {{"黄", "only"}});
    f.view->NextLine();
    ASSERT_TRUE(f.timers.isSet(kBlinkTimer));
    // A second press at the end changes nothing: the cursor stays at the count and does not start
    // the section again.
    for (int press = 0; press < 2; ++press) {
        f.view->NextLine();
        EXPECT_EQ(f.state.messageText, "");
        EXPECT_EQ(f.state.speakerTag, "");
        EXPECT_FALSE(f.timers.isSet(kBlinkTimer));
        EXPECT_EQ(f.state.yellowCursor, 1);
    }
}

TEST(NextLine, WithoutAZoneEmptiesTheBoxAndStopsTheBlink) {
    ViewFixture f;
    setSection(f.state, 'y', {{"君", "hi"}});
    f.state.speakerTag = mb("君");
    f.state.answerMark = 1;
    // Set by hand, because no line was shown that would have started the blink.
    f.timers.running[kBlinkTimer] = 500;
    f.view->NextLine();
    EXPECT_EQ(f.state.messageText, "");
    EXPECT_EQ(f.state.speakerTag, "");
    EXPECT_EQ(f.state.answerMark, 0);
    EXPECT_FALSE(f.timers.isSet(kBlinkTimer));
    EXPECT_EQ(f.state.talkCursor, 0);
}

// The status panel as it stands on the window.
QImage panel(const ViewFixture& f) {
    // copy makes a deep copy, so the image outlives the fixture, which panelFor relies on.
    return f.view->surface().image().copy(0, f.state.sceneHeight + 10, 95, 150);
}

// The panel of a twin view on which the panel was drawn for the tag with the same message.
QImage panelFor(const MbString& tag, const MbString& message) {
    // The reference comes from the view's own drawing, so the tests check which tag and message
    // the panel is drawn for, not its exact look.
    ViewFixture twin;
    twin.state.messageText = message;
    twin.view->StatusPanelDraw(tag);
    return panel(twin);
}

TEST(NextLine, RedrawsThePanelForThePlayerInTalkAndForTheLinesTagElsewhere) {
    struct Case {
        char zone;
        const char* tag;    // of the line
        const char* shown;  // what the panel is drawn for
    };
    const Case cases[] = {{'y', "蛙", "君"}, {'B', "蛙", "蛙"}, {'R', "赤", "赤"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ViewFixture f;
        f.state.terrainCode = c.zone;
        setSection(f.state, c.zone, {{c.tag, mb("ケロ！")}});
        f.view->NextLine();
        EXPECT_EQ(panel(f), panelFor(mb(c.shown), mb("ケロ！")));
        // Only talk replaces the tag. There the panels for 蛙 and 君 must differ, or the check above
        // would pass for either; in the other zones both tags are the same. The std::string makes
        // this compare text, not pointers.
        if (std::string(c.tag) != c.shown) {
            EXPECT_NE(panel(f), panelFor(mb(c.tag), mb("ケロ！")));
        }
    }
}

TEST(NextLine, EndOfTheSectionRedrawsThePanelWithoutATag) {
    ViewFixture f;
    f.state.terrainCode = 'y';
    setSection(f.state, 'y', {{"君", mb("やあ！")}});
    f.view->NextLine();
    // Without this difference the comparison after the second press would hold even if nothing
    // were redrawn.
    ASSERT_NE(panel(f), panelFor("", ""));
    f.view->NextLine();
    EXPECT_EQ(panel(f), panelFor("", ""));
}

TEST(NextLine, EachZoneKeepsItsOwnCursor) {
    ViewFixture f;
    setSection(f.state, 'B', {{"青", "b1"}, {"青", "b2"}});
    setSection(f.state, 'R', {{"赤", "r1"}, {"赤", "r2"}});
    // The zones alternate, so b2 appears only if the presses in red left the blue cursor at 1.
    const std::pair<char, const char*> presses[] = {{'B', "b1"}, {'R', "r1"}, {'B', "b2"}, {'R', "r2"}};
    for (const auto& [zone, shown] : presses) {
        f.state.terrainCode = zone;
        f.view->NextLine();
        EXPECT_EQ(f.state.messageText, shown);
    }
}

}  // namespace
}  // namespace pamuri::testing
