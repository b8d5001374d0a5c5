// The script reader: sections, tags, answer lines, the talk start, the line limit, long and broken
// lines and scripts that are missing or not text at all.
#include "../support/fake_services.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace pamuri::testing {
namespace {

// Writes script bytes to a temporary file, has the view read it, and compares what arrives in the
// state's section tables. The fixture's read joins the writing and the reading, and section turns
// a table back into lines that can be compared. Further checks follow the record of pieces the
// reader keeps, and the effects of a read on the conversation: the terrain code, the blink timer
// and the first talk line. Tests with several cases build a new view for each, since tables and
// cursors survive a read.
struct Line {
    MbString tag, text;
    // Lets whole vectors of lines be compared in one expectation.
    bool operator==(const Line&) const = default;
};

// Found by GoogleTest when a comparison fails; the conversion to UTF-8 makes the stored bytes
// readable in the report.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "{" << cp932ToUtf8(l.tag) << " | " << cp932ToUtf8(l.text) << "}";
}

// Lines of the section of a zone letter ('y' talk), entries 1 to its count.
std::vector<Line> section(const GameState& s, char zone) {
    // Talk is the fallback for a letter other than B, R or Y.
    const ScriptTable* tag = &s.talkTag;
    const ScriptTable* text = &s.talkText;
    int count = s.talkCount;
    if (zone == 'B') tag = &s.blueTag, text = &s.blueText, count = s.blueCount;
    if (zone == 'R') tag = &s.redTag, text = &s.redText, count = s.redCount;
    if (zone == 'Y') tag = &s.yellowTag, text = &s.yellowText, count = s.yellowCount;
    std::vector<Line> lines;
    // Entry 0 holds no line. The limit of 100 keeps a wrong count from running on past entry 99.
    for (int n = 1; n <= count && n < 100; ++n) lines.push_back({(*tag)[n], (*text)[n]});
    return lines;
}

// Gives each test its own view and its own directory for scripts.
class ScriptRead : public ::testing::Test {
protected:
    // Writes the bytes as a script file and returns its path.
    std::string write(const std::string& bytes, const std::string& name = "map.txt") {
        const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
        // Binary mode keeps CR LF and odd bytes as given. The temporary stream closes at the end
        // of the statement, so the file is complete before it is read.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Uses the default name, so a second read in one test replaces the first script but keeps the
    // same view.
    void read(const std::string& bytes) { f.view->FileReadText(write(bytes)); }

    ViewFixture f;

private:
    QTemporaryDir dir_;
};

// Script text given in UTF-8, one line for each element, each ending in CR LF.
std::string crlfScript(std::initializer_list<const char*> lines) {
    // The line end is added after the conversion.
    std::string bytes;
    for (const char* l : lines) bytes += mb(l) + "\r\n";
    return bytes;
}

// The reader leaves the line end in the stored text, so expected texts need it too.
const MbString kCrLf = "\r\n";

// The eleven lines divide into 3, 4 and 4. The frog's line comes before any colour head and stays
// in talk, while the untagged line after the blue answer and the player's last line belong to the
// colour section open at that point.
TEST_F(ScriptRead, WorkedExampleFillsTheSectionsInFileOrder) {
    read(crlfScript({"君：こんにちは。", "君：クイズをしよう。", "蛙：ケロケロ。", "青：青い池だよ。",
                     "問1：１たす１は？", "答：２", "よく考えてね。", "赤：赤い屋根だよ。",
                     "問：ＡとＢ、どっち？", "答：Ｂ", "君：またね。"}));

    EXPECT_EQ(f.state.talkCount, 3);
    EXPECT_EQ(f.state.blueCount, 4);
    EXPECT_EQ(f.state.redCount, 4);
    EXPECT_EQ(f.state.yellowCount, 0);
    EXPECT_EQ(section(f.state, 'y'), (std::vector<Line>{{mb("君"), mb("こんにちは。") + kCrLf},
                                                        {mb("君"), mb("クイズをしよう。") + kCrLf},
                                                        {mb("蛙"), mb("ケロケロ。") + kCrLf}}));
    // 問1 is cut to 問, the full-width ２ is stored as an ASCII 2, and the untagged line receives the
    // section's 青.
    EXPECT_EQ(section(f.state, 'B'), (std::vector<Line>{{mb("青"), mb("青い池だよ。") + kCrLf},
                                                        {mb("問"), mb("１たす１は？") + kCrLf},
                                                        {mb("答"), "2\r\n"},
                                                        {mb("青"), mb("よく考えてね。") + kCrLf}}));
    EXPECT_EQ(section(f.state, 'R'), (std::vector<Line>{{mb("赤"), mb("赤い屋根だよ。") + kCrLf},
                                                        {mb("問"), mb("ＡとＢ、どっち？") + kCrLf},
                                                        {mb("答"), "B\r\n"},
                                                        {mb("君"), mb("またね。") + kCrLf}}));
    EXPECT_EQ(f.state.lineTag[0], mb("赤"));  // the section the reader ended in
    // The script has a player's line in talk, so the conversation starts in the talk zone.
    EXPECT_EQ(f.state.terrainCode, 'y');
    EXPECT_EQ(f.timers.running[kBlinkTimer], 500u);
}

// One line and the entry it must become. The head is needed because the section, and sometimes the
// tag, depends on what was read before; an empty head leaves the reader in talk.
struct SingleLine {
    const char* name;
    std::string head;  // a line read before, to be in a colour section
    std::string line;
    char zone;  // where the line goes
    MbString tag, text;
};

// GoogleTest prints the case's name instead of a dump of its bytes.
void PrintTo(const SingleLine& c, std::ostream* os) { *os << c.name; }

class ScriptLineSplit : public ScriptRead, public ::testing::WithParamInterface<SingleLine> {};

TEST_P(ScriptLineSplit, StoresTagAndText) {
    const SingleLine& c = GetParam();
    // The two are simply joined, so a head has to end in its own newline.
    read(c.head + c.line);
    const std::vector<Line> lines = section(f.state, c.zone);
    ASSERT_FALSE(lines.empty());
    // A head goes into the same section as the line, so the line under test is the last entry.
    EXPECT_EQ(lines.back(), (Line{c.tag, c.text}));
}

// 求 is 0x8B 0x81: with an F after it, the bytes 0x81 0x46 of a full-width colon stand across two
// characters and must not split the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineSplit,
    ::testing::Values(
        SingleLine{"ColonAcrossCharactersIsNoColon", "", mb("求Fです"), 'y', "", mb("求Fです")},
        SingleLine{"ColonAcrossCharactersLeavesTheAsciiColon", "", mb("求F先生:はい"), 'y', mb("求F先生"),
                   mb("はい")},
        SingleLine{"FullWidthColonWinsOverAnEarlierAsciiOne", "", mb("a:b：c"), 'y', "a:b", "c"},
        SingleLine{"AsciiColonInsideTheTextSplitsTalk", "", mb("12:30にね"), 'y', "12", mb("30にね")},
        SingleLine{"AsciiColonInsideTheTextInAColourSection", mb("赤：屋根\n"), mb("12:30にね"), 'R',
                   mb("赤"), mb("30にね")},
        SingleLine{"LeadingFullWidthColonStaysInTheText", "", mb("：ねえ\n"), 'y', "", mb("：ねえ\n")},
        SingleLine{"LeadingAsciiColonStaysInTheText", "", ":hey\n", 'y', "", ":hey\n"},
        SingleLine{"LeadingFullWidthColonThenAnAsciiOne", "", mb("：a:b"), 'y', mb("：a"), "b"},
        SingleLine{"EmptyLineIsUntaggedTalk", "", "\r\n", 'y', "", "\r\n"},
        SingleLine{"QuestionTagIsCutToItsCharacter", "", mb("問1：１たす１は？\r\n"), 'y', mb("問"),
                   mb("１たす１は？\r\n")},
        SingleLine{"AnswerTextBecomesHalfWidth", "", mb("答：Ａ"), 'y', mb("答"), "A"},
        SingleLine{"AnswerTextLosesLeadingBlanks", "", mb("答：　 \tＢ\r\n"), 'y', mb("答"), "B\r\n"},
        SingleLine{"AnswerTextOfOneByteStaysAsItIs", "", mb("答：b"), 'y', mb("答"), "b"},
        SingleLine{"AnswerTextKeepsElevenBytes", "", mb("答：0123456789ABCD\r\n"), 'y', mb("答"),
                   "0123456789A"},
        SingleLine{"LongerAnswerTagIsCutButItsTextStays", "", mb("答え：Ａ"), 'y', mb("答"), mb("Ａ")},
        SingleLine{"OtherTagStaysInTalk", "", mb("蛙：ケロ"), 'y', mb("蛙"), mb("ケロ")},
        SingleLine{"OtherTagBecomesTheSectionColour", mb("青：池\n"), mb("蛙：ケロ"), 'B', mb("青"),
                   mb("ケロ")},
        SingleLine{"UntaggedLineGetsTheSectionColour", mb("黄：星\n"), mb("ただの行"), 'Y', mb("黄"),
                   mb("ただの行")},
        SingleLine{"PlayerLineAfterAHeadBelongsToItsSection", mb("黄：星\n"), mb("君：やあ"), 'Y', mb("君"),
                   mb("やあ")},
        SingleLine{"QuestionInAColourSection", mb("赤：屋根\n"), mb("問題：なに？"), 'R', mb("問"),
                   mb("なに？")}),
    [](const auto& info) { return std::string(info.param.name); });

// 青 returns to the blue section and goes on after its first entry. 蛙 opens no section, so the
// fourth line becomes blue entry 3 with the tag 青.
TEST_F(ScriptRead, SectionSplitOverTheFileCountsItsLinesInFileOrder) {
    read(mb("青：一\n赤：二\n青：三\n蛙：四\n"));
    EXPECT_EQ(section(f.state, 'B'),
              (std::vector<Line>{{mb("青"), mb("一\n")}, {mb("青"), mb("三\n")}, {mb("青"), mb("四\n")}}));
    EXPECT_EQ(section(f.state, 'R'), (std::vector<Line>{{mb("赤"), mb("二\n")}}));
}

TEST_F(ScriptRead, TalkStartsAtThePlayersLineOrAQuestionOrAnswer) {
    struct Case {
        const char* name;
        std::string script;
        bool starts;
    };
    // Tags are judged after they are cut, so 問3 and 答え count. The player's line may come after
    // others in talk, but one below a colour head belongs to that colour and starts nothing.
    const Case cases[] = {
        {"player", mb("君：やあ\n"), true},
        {"question", mb("問3：なに？\n"), true},
        {"answer", mb("答え：1\n"), true},
        {"player after the frog", mb("蛙：ケロ\n君：やあ\n"), true},
        {"frog and untagged only", mb("蛙：ケロ\nこんにちは\n"), false},
        {"player only in a colour section", mb("青：池\n君：やあ\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture g;
        // A value the reader would not set, so that a script without a start can be seen to leave
        // it alone.
        g.state.terrainCode = 'R';
        const std::string path = write(c.script, "talk.txt");
        g.view->FileReadText(path);
        EXPECT_EQ(g.state.terrainCode, c.starts ? 'y' : 'R');
        EXPECT_EQ(g.timers.isSet(kBlinkTimer), c.starts);
        if (c.starts) {
            EXPECT_EQ(g.timers.running[kBlinkTimer], 500u);
        }
    }
}

TEST_F(ScriptRead, ReadingLeavesTheConversationAndTheOldEntriesAlone) {
    // Only the frog speaks in both scripts, so no talk start moves the cursor or changes the
    // message.
    read(mb("蛙：一\n蛙：二\n蛙：三\n"));
    f.state.talkCursor = 2;
    f.state.redCursor = 1;
    f.state.answerMode = 1;
    f.state.answerMark = -1;
    read(mb("蛙：新\n"));
    // The count alone says what is valid: it falls from 3 to 1 while entry 2 keeps its old text.
    EXPECT_EQ(f.state.talkCount, 1);
    EXPECT_EQ(f.state.talkText[1], mb("新\n"));
    EXPECT_EQ(f.state.talkText[2], mb("二\n"));  // beyond the count, never read
    EXPECT_EQ(f.state.talkCursor, 2);
    EXPECT_EQ(f.state.redCursor, 1);
    EXPECT_EQ(f.state.answerMode, 1);
    EXPECT_EQ(f.state.answerMark, -1);
}

// The first talk line is shown through the key handler's Enter action while the file is read:
// these cases need the real OnKeyDown and NextLine.
TEST_F(ScriptRead, KeyHandlerShowsTheFirstTalkLineAtOnce) {
    read(crlfScript({"君：こんにちは。", "君：クイズをしよう。", "青：青い池だよ。"}));
    EXPECT_EQ(f.state.messageText, mb("こんにちは。") + kCrLf);
    EXPECT_EQ(f.state.speakerTag, mb("君"));
    // The first line is already consumed, so the next Enter shows the second.
    EXPECT_EQ(f.state.talkCursor, 1);
}

TEST_F(ScriptRead, KeyHandlerShowsNothingWhenTalkBeginsWithAnotherTag) {
    // A script of this shape still starts talk, but nothing is shown and the cursor stays at 0, so
    // the frog's line is not skipped.
    read(mb("蛙：ケロ\n君：やあ\n"));
    EXPECT_EQ(f.state.messageText, mb("おぱむりに行こう♪"));
    EXPECT_EQ(f.state.talkCursor, 0);
}

TEST_F(ScriptRead, KeyHandlerIgnoresTheFirstTalkLineWhileAQuestionWaits) {
    // Set before the read, because the first line would be shown during it. The line is stored all
    // the same and the cursor does not pass over it.
    f.state.answerMode = 1;
    read(mb("君：やあ\n"));
    EXPECT_EQ(f.state.talkCount, 1);
    EXPECT_EQ(f.state.messageText, mb("おぱむりに行こう♪"));
    EXPECT_EQ(f.state.talkCursor, 0);
}

std::string repeatLine(const std::string& line, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += line;
    return bytes;
}

TEST_F(ScriptRead, SectionOfNinetyNineLinesIsReadCompletely) {
    // The largest sections that fit: 99 talk lines, then the red head with 98 untagged lines. The
    // yellow line behind them proves that the read went on to the end.
    read(repeatLine(mb("蛙：ケロ\n"), 99) + mb("赤：屋根\n") + repeatLine(mb("赤い\n"), 98) + mb("黄：星\n"));
    EXPECT_EQ(f.state.talkCount, 99);
    EXPECT_EQ(f.state.redCount, 99);
    EXPECT_EQ(f.state.yellowCount, 1);
    // Neither the notice about too many lines nor a first talk line has replaced the starting
    // text.
    EXPECT_EQ(f.state.messageText, mb("おぱむりに行こう♪"));
}

TEST_F(ScriptRead, HundredthLineOfASectionStopsTheRead) {
    struct Case {
        const char* name;
        std::string script;
        int talk, red;
    };
    const std::string rest = mb("黄：星\n");  // never read
    // In the red case the head is entry 1, so 98 of the 99 lines after it fit and the last is the
    // hundredth.
    const Case cases[] = {
        {"talk", repeatLine(mb("蛙：ケロ\n"), 100) + rest, 99, 0},
        {"red", mb("蛙：ケロ\n赤：屋根\n") + repeatLine(mb("赤い\n"), 99) + rest, 1, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture g;
        // The yellow line is never reached, so the 0 expected below shows that the counts are
        // cleared before the reading begins.
        g.state.yellowCount = 5;
        g.view->FileReadText(write(c.script, "long.txt"));
        EXPECT_EQ(g.state.talkCount, c.talk);
        EXPECT_EQ(g.state.redCount, c.red);
        EXPECT_EQ(g.state.yellowCount, 0);
        // The notice takes over the message box, with the frog as its speaker.
        EXPECT_EQ(g.state.messageText, mb("　台詞が100行を超えた人がいるよ。 "));
        EXPECT_EQ(g.state.speakerTag, mb("蛙"));
    }
}

// 1199 bytes and a newline give one piece of 999 and one of 200 with the newline. Each takes an
// entry of its own, and the next line is split as usual.
TEST_F(ScriptRead, LongLineIsReadInPiecesOf999Bytes) {
    read(std::string(1199, 'x') + "\n" + mb("蛙：次"));
    EXPECT_EQ(section(f.state, 'y'),
              (std::vector<Line>{
                  {"", std::string(999, 'x')}, {"", std::string(200, 'x') + "\n"}, {mb("蛙"), mb("次")}}));
}

TEST_F(ScriptRead, NulByteEndsWhatIsTakenOfTheLine) {
    // The NUL is added as a string of length 1, since inside a literal it would end the text
    // there. The bytes after it are dropped up to the line end, and the next line is unaffected.
    read(mb("蛙：ab") + std::string(1, '\0') + "cd\r\n" + mb("蛙：次\r\n"));
    EXPECT_EQ(section(f.state, 'y'), (std::vector<Line>{{mb("蛙"), "ab"}, {mb("蛙"), mb("次\r\n")}}));
}

TEST_F(ScriptRead, RecordsTheFileLineOfEveryEntry) {
    // Line 2 is too long for the buffer: both of its pieces carry its number.
    read(mb("君：一\r\n") + std::string(1100, 'x') + "\r\n" + mb("青：池\n問：なに？\n答：Ａ\n蛙：ケロ"));
    EXPECT_EQ(f.state.talkCount, 3);
    // Entries 1 to 3; index 0 is unused here as in the text tables.
    EXPECT_EQ((std::vector<int>(f.state.talkLine.begin() + 1, f.state.talkLine.begin() + 4)),
              (std::vector<int>{1, 2, 2}));
    EXPECT_EQ((std::vector<int>(f.state.blueLine.begin() + 1, f.state.blueLine.begin() + 5)),
              (std::vector<int>{3, 4, 5, 6}));
    // 0 means that no full section stopped the read.
    EXPECT_EQ(f.state.scriptStopLine, 0);

    const ScriptReading& r = f.view->lastScriptReading();
    ASSERT_TRUE(r.opened);
    // Six file lines, but the long one counts twice. The expectations below index into the pieces,
    // so the size has to be right first.
    ASSERT_EQ(r.pieces.size(), 7u);
    EXPECT_EQ(r.pieces[1].bytes, 999u);
    EXPECT_FALSE(r.pieces[1].endsLine);
    // 1100 bytes and CR LF are 1102, less the 999 of the first piece.
    EXPECT_EQ(r.pieces[2].bytes, 103u);
    EXPECT_TRUE(r.pieces[2].endsLine);
    EXPECT_EQ(r.pieces[5].tag, mb("答"));
    EXPECT_EQ(r.pieces[6].tag, mb("蛙"));  // as split; the blue section stores it as 青
    EXPECT_EQ(r.pieces[6].section, ScriptSection::Blue);
    EXPECT_EQ(r.pieces[6].entry, 4);
    // The file ends without a newline.
    EXPECT_FALSE(r.pieces[6].endsLine);
}

TEST_F(ScriptRead, RecordsWhereAFullSectionStoppedTheRead) {
    read(mb("蛙：ケロ\n赤：屋根\n") + repeatLine(mb("赤い\n"), 99) + mb("黄：星\n"));
    EXPECT_EQ(f.state.scriptStopLine, 101);
    const ScriptPiece& last = f.view->lastScriptReading().pieces.back();
    EXPECT_EQ(last.line, 101);
    EXPECT_EQ(last.section, ScriptSection::Red);
    // Entry 0 marks a piece that was read but not stored. It is still recorded, and the yellow
    // line after it is not.
    EXPECT_EQ(last.entry, 0);
}

TEST_F(ScriptRead, RecordsTheBytesANulByteDrops) {
    read(mb("蛙：ab") + std::string(1, '\0') + "cd\r\n");
    const ScriptPiece& p = f.view->lastScriptReading().pieces.at(0);
    // 蛙 and the colon take two bytes each, ab two, the NUL one, cd two and CR LF two. The six
    // before the NUL are kept.
    EXPECT_EQ(p.bytes, 11u);
    EXPECT_EQ(p.kept, 6u);
}

TEST_F(ScriptRead, EmptyFileGivesNoLines) {
    // Counts left from an earlier script, which even an empty one has to clear.
    f.state.talkCount = f.state.blueCount = f.state.redCount = f.state.yellowCount = 5;
    read("");
    EXPECT_EQ(f.state.talkCount + f.state.blueCount + f.state.redCount + f.state.yellowCount, 0);
    EXPECT_EQ(f.state.terrainCode, 0);
    EXPECT_FALSE(f.timers.isSet(kBlinkTimer));
}

TEST_F(ScriptRead, MissingFileGivesNoLinesAndIsReportedOnlyInEditMode) {
    // -1 is edit mode off and 1 is on.
    for (const int editMode : {-1, 1}) {
        SCOPED_TRACE(editMode);
        ViewFixture g;
        g.state.editMode = editMode;
        g.state.talkCount = g.state.blueCount = g.state.redCount = g.state.yellowCount = 5;
        // Another speaker than the frog, so that the notice's change of speaker can be seen.
        g.state.speakerTag = mb("君");
        const std::string path = "/nonexistent/台詞.txt";
        g.view->FileReadText(path);
        EXPECT_EQ(g.state.talkCount + g.state.blueCount + g.state.redCount + g.state.yellowCount, 0);
        if (editMode == 1) {
            // The path is given in UTF-8 but appears in the message in the script's encoding.
            EXPECT_EQ(g.state.messageText, mb("Text File ：/nonexistent/台詞.txt が、ないよ。"));
            EXPECT_EQ(g.state.speakerTag, mb("蛙"));
        } else {
            EXPECT_EQ(g.state.messageText, mb("おぱむりに行こう♪"));
            EXPECT_EQ(g.state.speakerTag, mb("君"));
        }
    }
}

// Checks no exact result for this input, only what has to hold for all of it: counts that agree
// with the recorded pieces, and the limits on entries and bytes.
TEST_F(ScriptRead, FilesThatAreNotScriptsAreReadWithoutHarm) {
    std::string junk;
    unsigned x = 12345;
    // A generator with a fixed start gives the same bytes in every run. The unsigned arithmetic
    // wraps around, and the shift takes the higher bits because the lowest ones repeat after a
    // short period.
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245u + 12345u;
        junk += static_cast<char>(x >> 16);
    }
    // Far longer than the eleven bytes an answer keeps.
    const std::string manyLeads(40, '\x81');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"utf-8", "君：こんにちは\n答：Ａ\n青：池\n問：なに\n"},
        {"binary junk", junk},
        {"every byte value",
         [] {
             std::string s;
             for (int b = 0; b < 256; ++b) s += char(b);
             return s;
         }()},
        {"lead byte before the newline", mb("蛙：あ") + "\x81\n" + mb("答：") + "\x82\n"},
        {"lead byte at the end of the file", mb("答：Ａ") + "\x81"},
        {"answer of lead bytes", mb("答：") + manyLeads + "\n" + mb("答え：") + manyLeads},
        {"lead byte before a colon", "\x81:\x81\x81\x46\x81"},
        {"directory", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture g;
        // This case has no bytes to write; it passes the root directory as the path, which must
        // count as not opened.
        const bool directory = std::string(c.name) == "directory";
        const std::string path = directory ? std::string("/") : write(c.bytes, "junk.txt");
        g.view->FileReadText(path);
        const GameState& s = g.state;
        // Each count is the number of pieces the reading put into its section, and no more than 99.
        const std::array<int, 4> counts{s.talkCount, s.blueCount, s.redCount, s.yellowCount};
        // Indexed by the section's enum value, so the counts above must stand in the order of
        // ScriptSection. Pieces with entry 0 were not stored and are left out.
        std::array<int, 4> stored{};
        for (const ScriptPiece& p : g.view->lastScriptReading().pieces)
            if (p.entry != 0) ++stored[static_cast<std::size_t>(p.section)];
        EXPECT_EQ(counts, stored);
        EXPECT_EQ(g.view->lastScriptReading().opened, !directory);
        for (const int count : counts) EXPECT_LE(count, 99);
        // Tag and text together come from one piece of at most 999 bytes. Only talk is checked,
        // because a colour section adds its own tag to untagged lines and could exceed that.
        for (const Line& l : section(g.state, 'y')) EXPECT_LE(l.tag.size() + l.text.size(), 999u);
    }
}

// A lead byte with no second byte after it stays in the text as it is, neither dropped nor joined
// with anything.
TEST_F(ScriptRead, LeadByteAtTheEndOfTheFileIsKept) {
    read(mb("蛙：あ") + "\x81");
    EXPECT_EQ(section(f.state, 'y'), (std::vector<Line>{{mb("蛙"), mb("あ") + "\x81"}}));
}

}  // namespace
}  // namespace pamuri::testing
