// The key handler: the idle timer, the text size keys, answer mode, the normal-mode keys with
// Backspace, and the edit mode's paint keys.
#include "../support/step_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace pamuri::testing {
namespace {

// Ground she can walk on: a step onto it completes, as the arrow cases below show, so in these
// scenes a position that stays put means the key itself did nothing.
constexpr COLORREF kOlive = RGB(128, 128, 0);
constexpr unsigned kF1 = 0x70, kDelete = 0x2E, kKeypadStar = 0x6A, kKeypad7 = 0x67;
// Keys the game has no use for; the application gives 0xFF to keys the old platform had no code for.
constexpr unsigned kMenu = 0x5D, kNumLock = 0x90, kOemSemicolon = 0xBB, kOem102 = 0xE2, kKeyWithoutCode = 0xFF;

// Marks a state that a key must not touch when it is ignored or skips the end steps.
void markUntouched(GameState& s) {
    // The scenes here leave her at (54, 36), so end steps that ran would overwrite -7 with her
    // real position. A surviving -7 is the proof that they did not run.
    s.prevCharX = -7;
    s.prevCharY = -7;
    s.prevSpriteRowY = -7;
}

// The restart does not depend on what the key does: keys that are ignored, in either mode, count
// as activity just like a step or an answer.
TEST(KeyDown, RestartsTheIdleTimerOnEveryKey) {
    struct Case {
        const char* name;
        int answerMode;
        unsigned key;
    };
    const Case cases[] = {
        {"a step", 0, VK_RIGHT},   {"Enter", 0, VK_RETURN},        {"a key that means nothing", 0, kF1},
        {"PageUp", 0, VK_PRIOR},   {"an ignored arrow", 1, VK_UP}, {"an ignored Backspace", 1, VK_BACK},
        {"an ignored F1", 1, kF1}, {"an answer key", 1, 'H'},
        {"a symbol key", 0, kOemSemicolon}, {"an ignored symbol key", 1, kOemSemicolon},
        {"NumLock", 1, kNumLock}, {"a key without a code", 0, kKeyWithoutCode},
        {"an ignored key without a code", 1, kKeyWithoutCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepScene f(kOlive);
        f.state.answerMode = c.answerMode;
        // The value must differ from the expected 20000, or a timer left untouched would pass the
        // test.
        f.timers.running[kIdleTimer] = 1234;
        f.key(c.key);
        // Stops the case here if the timer is gone, before its interval is read.
        ASSERT_TRUE(f.timers.isSet(kIdleTimer));
        EXPECT_EQ(f.timers.running[kIdleTimer], 20000u);
    }
}

// Extra presses at a limit are dropped, not stored up or wrapped round. From 4, three PageUps give
// 5, 5, 5; from 1, four PageDowns give 0, 0, 0, 0.
TEST(KeyDown, TextSizeStepStaysWithinZeroToFive) {
    struct Case {
        int start;
        unsigned key;
        int presses;
        int expected;
    };
    const Case cases[] = {
        {4, VK_PRIOR, 1, 5}, {4, VK_PRIOR, 3, 5}, {5, VK_PRIOR, 1, 5}, {1, VK_NEXT, 1, 0},
        {1, VK_NEXT, 4, 0},  {0, VK_NEXT, 1, 0},  {3, VK_NEXT, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.start << " key " << c.key << " x" << c.presses);
        StepScene f(kOlive);
        f.state.textSizeStep = c.start;
        for (int i = 0; i < c.presses; ++i) f.key(c.key);
        EXPECT_EQ(f.state.textSizeStep, c.expected);
    }
}

// The size keys are handled before the split between answer mode and normal mode matters: in both,
// the step changes, the mode stays as it was and the previous position is not recorded. The test
// sets no starting step, so it relies on the scene starting at 4 or 5.
TEST(KeyDown, TextSizeKeysSkipTheEndStepsInBothModes) {
    for (int answerMode : {0, 1}) {
        SCOPED_TRACE(answerMode);
        StepScene f(kOlive);
        f.state.answerMode = answerMode;
        markUntouched(f.state);
        f.key(VK_PRIOR);
        EXPECT_EQ(f.state.textSizeStep, 5);
        EXPECT_EQ(f.state.prevCharX, -7);
        EXPECT_EQ(f.state.answerMode, answerMode);
    }
}

// The list holds keys just outside the answer range, such as the keypad star 0x6A, which follows
// the last answer key 0x69.
TEST(KeyDown, AnswerModeIgnoresArrowsEnterBackspaceAndOtherKeys) {
    for (unsigned key : {VK_UP, VK_RIGHT, VK_DOWN, VK_LEFT, VK_RETURN, VK_BACK, kF1, kDelete, kKeypadStar, kNumLock,
                         kOemSemicolon, kOem102, kKeyWithoutCode}) {
        SCOPED_TRACE(key);
        StepScene f(kOlive);
        f.state.answerMode = 1;
        // A waiting red line makes a leaked key visible: Enter would move redCursor on or change
        // the text, and Backspace would set the cursor to 0 and put its own message in the box.
        f.state.terrainCode = 'R';
        f.state.redCursor = 1;
        f.state.messageText = mb("問題です");
        markUntouched(f.state);
        f.key(key);
        EXPECT_EQ(f.state.answerMode, 1);
        EXPECT_EQ(f.state.charX, 54);
        EXPECT_EQ(f.state.charY, 36);
        EXPECT_EQ(f.state.facing, 0);
        EXPECT_EQ(f.state.prevCharX, -7);
        EXPECT_EQ(f.state.redCursor, 1);
        EXPECT_EQ(f.state.messageText, mb("問題です"));
    }
}

// H, J, K and L are steps and B is a paint key in normal mode, so the answer mode has to claim
// them first. Otherwise typing an answer would move her or alter the picture.
TEST(KeyDown, AnswerKeysNeitherStepNorRunTheEndSteps) {
    const unsigned answerKeys[] = {0x30, 'H', 'J', 'K', 'L', 'B', 0x5F, 0x60, kKeypad7, 0x69};
    for (unsigned key : answerKeys) {
        SCOPED_TRACE(key);
        StepScene f(kOlive);
        f.state.answerMode = 1;
        // With edit mode on and a facing set, B would have a point to paint, (120, 107), if it got
        // through. Without these two values the picture would stay unchanged for the wrong reason.
        f.state.editMode = 1;
        f.state.facing = 2;
        markUntouched(f.state);
        const QImage before = f.state.sceneBitmap.image();
        f.key(key);
        EXPECT_EQ(f.state.charX, 54);
        EXPECT_EQ(f.state.facing, 2);
        EXPECT_EQ(f.state.prevCharX, -7);
        EXPECT_EQ(f.state.sceneBitmap.image(), before) << "B is an answer, not a paint key";
    }
}

// The red zone's question waits, with the given answer on its answer line.
void askRedQuestion(StepScene& f, const char* answer) {
    // Lines are counted from 1 and the cursor names the line on show. With the cursor at 1 the
    // question is showing, and the line after it, 2, holds the answer the key is judged against.
    f.state.answerMode = 1;
    f.state.terrainCode = 'R';
    f.state.redCount = 2;
    f.state.redCursor = 1;
    f.state.redTag[1] = mb("問");
    f.state.redTag[2] = mb("答");
    // Stored without mb(), unlike the tags, so the answers passed in should stay plain ASCII, as
    // those of the callers below are.
    f.state.redText[2] = answer;
}

// Depends on AnswerCheck: the key that reaches it is judged against the red zone's answer line.
TEST(KeyDown, AnswerKeysReachAnswerCheckAsCharacters) {
    struct Case {
        unsigned key;
        const char* answer;
        const char* verdict;
    };
    // A keypad digit must arrive as the plain digit: 0x67 lies 0x30 above '7' (0x37), and both
    // give "7". The letters and 0x5D already equal the ASCII codes of their characters.
    const Case cases[] = {
        {kKeypad7, "7", "7、ＯＫ"}, {0x60, "0", "0、ＯＫ"}, {0x69, "9", "9、ＯＫ"}, {'7', "7", "7、ＯＫ"},
        {'H', "H", "H、ＯＫ"},      {'J', "J", "J、ＯＫ"},  {'K', "K", "K、ＯＫ"},  {'L', "L", "L、ＯＫ"},
        // The Menu key's code lies among the answer keys and answers ']', as it always did.
        {kMenu, "]", "]、ＯＫ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        StepScene f(kOlive);
        askRedQuestion(f, c.answer);
        f.key(c.key);
        EXPECT_EQ(f.state.answerMode, 0);
        EXPECT_EQ(f.state.answerMark, 1);
        EXPECT_EQ(cp932ToUtf8(f.state.messageText), c.verdict);
    }
}

// The key counts as ']', which differs from the stored "1". A wrong answer also ends answer mode;
// only the mark, -1 instead of 1, tells it from a right one.
TEST(KeyDown, TheMenuKeyAnswersAWaitingQuestionWrongUnlessItsAnswerIsABracket) {
    StepScene f(kOlive);
    askRedQuestion(f, "1");
    f.key(kMenu);
    EXPECT_EQ(f.state.answerMode, 0);
    EXPECT_EQ(f.state.answerMark, -1);
}

// F1 has no action of its own, but in normal mode it still runs the end steps, which copy the
// current position and sprite row into the previous ones. This is the counterpart of the answer
// mode tests, where the -7 marks survive.
TEST(KeyDown, NormalModeKeysRecordWhereSheWas) {
    StepScene f(kOlive);
    f.state.spriteRowY = 300;
    markUntouched(f.state);
    f.key(kF1);
    EXPECT_EQ(f.state.prevCharX, 54);
    EXPECT_EQ(f.state.prevCharY, 36);
    EXPECT_EQ(f.state.prevSpriteRowY, 300);
    EXPECT_EQ(f.state.charX, 54);
}

// A step is 18 pixels sideways and 12 up or down: from (54, 36), right gives 54 + 18 = 72 and up
// gives 36 - 12 = 24. The previous position must be the one from before the step, so it has to be
// taken before she moves.
TEST(KeyDown, ArrowsAndHJKLStep) {
    struct Case {
        unsigned key;
        int facing;
        int charX;
        int charY;
    };
    const Case cases[] = {
        {VK_UP, 1, 54, 24},   {'K', 1, 54, 24}, {VK_RIGHT, 2, 72, 36}, {'L', 2, 72, 36},
        {VK_DOWN, 3, 54, 48}, {'J', 3, 54, 48}, {VK_LEFT, 4, 36, 36},  {'H', 4, 36, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        StepScene f(kOlive);
        f.key(c.key);
        EXPECT_EQ(f.state.facing, c.facing);
        EXPECT_EQ(f.state.charX, c.charX);
        EXPECT_EQ(f.state.charY, c.charY);
        EXPECT_EQ(f.state.prevCharX, 54);
        EXPECT_EQ(f.state.prevCharY, 36);
    }
}

TEST(KeyDown, BackspaceRestartsTheConversations) {
    StepScene f(kOlive);
    f.state.talkCursor = 3;
    f.state.blueCursor = 1;
    f.state.redCursor = 2;
    f.state.yellowCursor = 4;
    // This mark, the speaker tag and the zone code get values other than their cleared ones, so
    // that the checks at the end can show Backspace resets the four cursors and the message but
    // leaves these alone.
    f.state.answerMark = -1;
    f.state.speakerTag = mb("赤");
    f.state.terrainCode = 'R';
    f.key(VK_BACK);
    EXPECT_EQ(f.state.talkCursor, 0);
    EXPECT_EQ(f.state.blueCursor, 0);
    EXPECT_EQ(f.state.redCursor, 0);
    EXPECT_EQ(f.state.yellowCursor, 0);
    EXPECT_EQ(cp932ToUtf8(f.state.messageText), "最初から、台詞表示します。");
    EXPECT_EQ(f.state.answerMark, -1);
    EXPECT_EQ(f.state.speakerTag, mb("赤"));
    EXPECT_EQ(f.state.terrainCode, 'R');
}

// Depends on NextLine: Enter shows the zone's next line.
TEST(KeyDown, EnterShowsTheZonesNextLine) {
    StepScene f(kOlive);
    // The zone code picks whose lines Enter reads. The cursor moves before the line is shown, so
    // from 0 the first Enter shows entry 1 and the second shows entry 2; entry 0 is not used here.
    f.state.terrainCode = 'B';
    f.state.blueCount = 2;
    f.state.blueTag[1] = mb("青");
    f.state.blueText[1] = mb("一行目");
    f.state.blueTag[2] = mb("青");
    f.state.blueText[2] = mb("二行目");
    f.key(VK_RETURN);
    EXPECT_EQ(f.state.blueCursor, 1);
    EXPECT_EQ(f.state.messageText, mb("一行目"));
    f.key(VK_RETURN);
    EXPECT_EQ(f.state.messageText, mb("二行目"));
}

// --- Paint keys -------------------------------------------------------------------------------

constexpr COLORREF kBase = 0x00405060;

struct PaintCase {
    unsigned key;
    // A COLORREF is laid out as 0x00BBGGRR, with red in the low byte, so B writes 0x00FF0000 and R
    // writes 0x000000FF.
    COLORREF written;
};

// C and D have no colour of their own. Their entries are kBase plus or minus 0x00010101,
// 0x00405060 becoming 0x00415161 or 0x003F4F5F, and must change along with kBase.
const PaintCase kPaintCases[] = {
    {'B', 0x00FF0000}, {'R', 0x000000FF}, {'Y', 0x0000FFFF}, {'E', 0x00008080},
    {'M', 0x0080FFFF}, {'O', 0x008080FF}, {'G', 0x0000FF00}, {'S', 0x00FFFF00},
    {'P', 0x00FF00FF}, {'W', 0x00FFFFFF}, {'C', 0x00415161}, {'D', 0x003F4F5F},
};

// The points the next step in each direction reads, from (54, 36).
struct PaintPoints {
    int facing;
    std::vector<QPoint> points;
};

// Her foot row is 36 + 71 = 107. Sideways steps read it at 54 + 66 = 120 or 54 - 18 = 36. Up and
// down steps read 12 rows above or below it, 95 and 119, at her left column 54 and at 54 + 48 =
// 102, one past her image.
const PaintPoints kPaintPoints[] = {
    {1, {QPoint(54, 95), QPoint(102, 95)}},
    {2, {QPoint(120, 107)}},
    {3, {QPoint(54, 119), QPoint(102, 119)}},
    {4, {QPoint(36, 107)}},
};

// The window shows the character over the points inside her image; only those beside it keep the
// painted colour there.
bool clearOfCharacter(QPoint p) { return p.x() < 54 || p.x() >= 54 + 48; }

// Counts over the whole scene, so it also catches paint that landed in the wrong place. It needs a
// scene filled evenly with the ground colour, and a painted colour equal to that ground would not
// be counted.
int changedPixels(const StepScene& f, COLORREF ground) {
    int n = 0;
    for (int y = 0; y < f.state.sceneHeight; ++y)
        for (int x = 0; x < f.state.sceneWidth; ++x) n += f.scene(x, y) != ground;
    return n;
}

TEST(PaintKeys, WriteTheirColourAtTheNextStepsPointsInSceneAndWindow) {
    for (const PaintPoints& dir : kPaintPoints) {
        for (const PaintCase& c : kPaintCases) {
            SCOPED_TRACE(::testing::Message() << "facing " << dir.facing << " key " << char(c.key));
            // A fresh scene for each pair keeps the count at the end down to this one key. The
            // facing is set directly, because an arrow key would also move her away from (54, 36).
            StepScene f(kBase);
            f.state.editMode = 1;
            f.state.facing = dir.facing;
            f.key(c.key);
            EXPECT_EQ(f.state.charX, 54);
            EXPECT_EQ(f.state.charY, 36);
            for (QPoint p : dir.points) {
                EXPECT_EQ(f.scene(p.x(), p.y()), c.written) << p.x() << "," << p.y();
                // Of the points in the table only those at x = 54 are skipped, as they lie under
                // her image. Column 102 is the first one to the right of it, so it is checked.
                if (clearOfCharacter(p)) {
                    EXPECT_EQ(f.window(p.x(), p.y()), c.written) << p.x() << "," << p.y();
                }
            }
            EXPECT_EQ(changedPixels(f, kBase), static_cast<int>(dir.points.size()));
        }
    }
}

// The two points start with different colours, so a key that computed one result and wrote it to
// both would fail. The left red component goes 10, 11, 10, 9 through C, D, D.
TEST(PaintKeys, LighterAndDarkerWorkOnEachPointsOwnColour) {
    StepScene f(kBase);
    f.state.editMode = 1;
    f.state.facing = 1;
    f.put(54, 95, RGB(10, 20, 30));
    f.put(102, 95, RGB(200, 100, 50));
    f.key('C');
    EXPECT_EQ(f.scene(54, 95), RGB(11, 21, 31));
    EXPECT_EQ(f.scene(102, 95), RGB(201, 101, 51));
    f.key('D');
    f.key('D');
    EXPECT_EQ(f.scene(54, 95), RGB(9, 19, 29));
    EXPECT_EQ(f.scene(102, 95), RGB(199, 99, 49));
    EXPECT_EQ(f.window(102, 95), RGB(199, 99, 49));
}

// The packed sum carries from one component into the next; the carry out of blue is lost.
TEST(PaintKeys, LighterAndDarkerArePackedArithmetic) {
    struct Case {
        COLORREF before;
        unsigned key;
        COLORREF after;
    };
    // Each key adds or subtracts 0x00010101 on the whole value and keeps 24 bits. White plus one
    // is 0x01010100, cut to 0x00010100; black minus one borrows through all three bytes and gives
    // 0x00FEFEFF. Clamping each component would give other results.
    const Case cases[] = {
        {0x00FFFFFF, 'C', 0x00010100},
        {0x000000FF, 'C', 0x00010200},
        {0x00000000, 'D', 0x00FEFEFF},
        {0x00808000, 'D', 0x007F7EFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.before << " " << char(c.key));
        StepScene f(kBase);
        f.state.editMode = 1;
        f.state.facing = 2;
        f.put(120, 107, c.before);
        f.key(c.key);
        EXPECT_EQ(f.scene(120, 107), c.after);
    }
}

// Either condition alone blocks painting: edit mode off is -1 here, and facing 0 gives no
// direction to take the points from.
TEST(PaintKeys, PaintNothingOutsideTheEditModeOrBeforeTheFirstArrow) {
    struct Case {
        const char* name;
        int editMode;
        int facing;
    };
    const Case cases[] = {{"edit mode off", -1, 2}, {"no arrow key yet", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepScene f(kBase);
        f.state.editMode = c.editMode;
        f.state.facing = c.facing;
        const COLORREF windowBefore = f.window(120, 107);
        // None of these keys is H, J, K or L, which would step and so set a facing halfway through
        // the loop.
        for (unsigned key : {'B', 'C', 'D', 'R', 'W'}) f.key(key);
        EXPECT_EQ(changedPixels(f, kBase), 0);
        EXPECT_EQ(f.window(120, 107), windowBefore);
    }
}

TEST(PaintKeys, PointsOutsideThePictureChangeNothing) {
    // From the right edge the next right step's point is the column just past the picture.
    StepScene f(kBase);
    f.state.editMode = 1;
    f.state.facing = 2;
    // The point a right step reads is 66 columns ahead: 134 + 66 = 200, one past column 199.
    f.state.charX = 200 - 66;
    const COLORREF windowBefore = f.window(200, 107);
    f.key('R');
    EXPECT_EQ(changedPixels(f, kBase), 0);
    EXPECT_EQ(f.window(200, 107), windowBefore);
}

TEST(PaintKeys, TheNextStepReadsThePaintedPoints) {
    StepScene f(kOlive);
    f.state.editMode = 1;
    f.state.facing = 1;
    // Row 0 is the one for facing up, so the arrow press is not a turn.
    f.state.spriteRowY = 0;
    // Paints both points of the up step, (54, 95) and (102, 95). An up step takes a zone only when
    // both points share its code, so a single red point would refuse the step but leave no 'R'.
    f.key('R');
    f.key(VK_UP);
    EXPECT_EQ(f.state.charY, 36) << "red is no ground";
    EXPECT_EQ(f.state.terrainCode, 'R');
}

}  // namespace
}  // namespace pamuri::testing
