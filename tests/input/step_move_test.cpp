// One step: the picture's edges and the probe points, the two-point rule of up and down steps,
// the pose cycle, the message clearing, the passage and the Enter action of a refused step.
#include "../support/step_scene.h"

#include <gtest/gtest.h>

namespace pamuri::testing {
namespace {

constexpr COLORREF kOlive = RGB(128, 128, 0);
constexpr COLORREF kWall = RGB(10, 20, 30);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kW = 200, kH = 160;

// Marks the probe so that a step that leaves the picture can be seen not to have probed.
void markProbe(GameState& s) {
    s.probeX = -5;
    s.probeY = -5;
    s.prevTerrainCode = 'Q';
}

// Each edge: the last position from which a step stays on the picture, where the step must read
// the given point, and the first position beyond it, from which the step leaves the picture.
struct EdgeCase {
    const char* name;
    unsigned key;
    int facing;
    QPoint allowedFrom;
    QPoint probe;  // the (first) point the allowed step reads
    QPoint arrivesAt;
    QPoint leavesFrom;
};

const EdgeCase kEdgeCases[] = {
    {"up", VK_UP, 1, QPoint(54, -48), QPoint(54, 11), QPoint(54, -60), QPoint(54, -49)},
    {"left", VK_LEFT, 4, QPoint(18, 36), QPoint(0, 107), QPoint(0, 36), QPoint(17, 36)},
    {"right", VK_RIGHT, 2, QPoint(kW - 66, 36), QPoint(kW - 1, 107), QPoint(kW - 48, 36),
     QPoint(kW - 65, 36)},
    {"down", VK_DOWN, 3, QPoint(54, kH - 83), QPoint(54, kH - 1), QPoint(54, kH - 71), QPoint(54, kH - 82)},
};

TEST(StepMove, StepsUpToEachEdgeReadingTheEdgesOwnPixels) {
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.name);
        // Only the row or column that the step must read is ground.
        StepScene f(kWall, kW, kH);
        if (c.key == VK_UP || c.key == VK_DOWN)
            f.paint(QRect(0, c.probe.y(), kW, 1), kOlive);
        else
            f.paint(QRect(c.probe.x(), 0, 1, kH), kOlive);
        f.state.charX = c.allowedFrom.x();
        f.state.charY = c.allowedFrom.y();
        f.key(c.key);
        EXPECT_EQ(QPoint(f.state.charX, f.state.charY), c.arrivesAt);
        EXPECT_EQ(f.state.probeY, c.probe.y());
        if (c.key == VK_LEFT || c.key == VK_RIGHT) {
            EXPECT_EQ(f.state.probeX, c.probe.x());
        }
    }
}

TEST(StepMove, BeyondAnEdgeTheStepLeavesThePictureWithoutProbing) {
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.name);
        StepScene f(kOlive, kW, kH);
        f.state.charX = c.leavesFrom.x();
        f.state.charY = c.leavesFrom.y();
        f.state.spriteRowY = 300;
        f.state.spriteFrameX = 100;
        f.state.speakerTag = mb("赤");
        f.state.terrainCode = 'R';
        markProbe(f.state);
        f.key(c.key);
        EXPECT_EQ(QPoint(f.state.charX, f.state.charY), c.leavesFrom);
        EXPECT_EQ(f.state.facing, c.facing);
        EXPECT_EQ(f.state.probeX, -5);
        EXPECT_EQ(f.state.prevTerrainCode, 'Q');
        EXPECT_EQ(f.state.terrainCode, 'R');
        EXPECT_EQ(f.state.spriteFrameX, 100) << "no pose change";
        EXPECT_EQ(f.state.speakerTag, mb("赤")) << "no message clearing";
    }
}

// Depends on NextMLoad: it stores the level of the grid map being left (tekku1-1, cell 11).
TEST(StepMove, LeavingThePictureHandsOverToNextMLoad) {
    StepScene f(kOlive, kW, kH);
    f.state.charY = -48;
    f.state.level = 2;
    f.key(VK_UP);
    ASSERT_EQ(f.state.charY, -60);
    EXPECT_EQ(f.state.mapLevels[11], 0) << "a step that stays on the picture is no map change";
    f.key(VK_UP);
    EXPECT_EQ(f.state.charY, -60);
    EXPECT_EQ(f.state.mapLevels[11], 2);
}

TEST(StepMove, APointFurtherOutsideThanTheEdgeIsAWall) {
    // Pictures smaller than the character: the point lies past the column or row beside the edge.
    // probe is the last point read.
    struct Case {
        const char* name;
        int w, h;
        unsigned key;
        QPoint from;
        QPoint probe;
    };
    const Case cases[] = {
        {"down, right point 9 columns out", 40, 60, VK_DOWN, QPoint(0, -24), QPoint(48, 59)},
        {"right, foot row 11 rows out", 200, 60, VK_RIGHT, QPoint(0, 0), QPoint(66, 71)},
        {"up, foot row 39 rows out, the right point re-read", 200, 20, VK_UP, QPoint(0, 0), QPoint(48, 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepScene f(kOlive, c.w, c.h);
        f.state.charX = c.from.x();
        f.state.charY = c.from.y();
        f.key(c.key);
        EXPECT_EQ(QPoint(f.state.charX, f.state.charY), c.from);
        EXPECT_EQ(QPoint(f.state.probeX, f.state.probeY), c.probe);
    }
}

TEST(StepMove, UpAndDownReadTheLeftColumnAndOnePastTheImage) {
    struct Case {
        unsigned key;
        int y;
    };
    for (const Case c : {Case{VK_UP, 95}, Case{VK_DOWN, 119}}) {
        SCOPED_TRACE(c.key);
        for (QPoint wall : {QPoint(54, c.y), QPoint(102, c.y)}) {
            StepScene f(kOlive);
            f.put(wall.x(), wall.y(), kWall);
            f.key(c.key);
            EXPECT_EQ(f.state.charY, 36) << "wall at " << wall.x();
        }
        StepScene f(kOlive);
        f.put(53, c.y, kWall);
        f.put(103, c.y, kWall);
        f.key(c.key);
        EXPECT_NE(f.state.charY, 36) << "the columns beside the two points are not read";
    }
}

// An up or down step selects the zone that both points share. prevSpriteRowY tells whether the
// Enter action ran: she turns from facing right, and only the nested key press records her new
// row as the previous one.
struct SharedCodeCase {
    const char* name;
    COLORREF left, right;
    char before;  // terrainCode when the key arrives
    bool moves;
    char code;       // terrainCode afterwards
    char firstCode;  // firstProbeCode of a refused step
    bool enter;
};

const SharedCodeCase kSharedCodeCases[] = {
    {"path + path", kOlive, kOlive, 0, true, 0, '-', false},
    {"path + wall", kOlive, kWall, 0, false, 0, 0, false},
    {"path + wall, leaving red", kOlive, kWall, 'R', false, 0, 0, true},
    {"red + red", kRed, kRed, 0, false, 'R', 'R', true},
    {"red + red, already at red", kRed, kRed, 'R', false, 'R', 'R', false},
    {"red + red, from yellow", kRed, kRed, 'Y', false, 'R', 'R', true},
    {"red + yellow", kRed, kYellow, 0, false, 0, 'R', false},
    {"red + yellow, leaving red", kRed, kYellow, 'R', false, 0, 'R', false},
    {"red + wall", kRed, kWall, 0, false, 0, 'R', false},
    {"red + wall, leaving red", kRed, kWall, 'R', false, 0, 'R', false},
    {"wall + red", kWall, kRed, 0, false, 0, 0, false},
    {"red + path", kRed, kOlive, 0, false, 0, 'R', false},
    {"path + red", kOlive, kRed, 0, false, 0, 0, false},
    {"wall + wall, leaving red", kWall, kWall, 'R', false, 0, 0, true},
};

TEST(StepMove, UpAndDownSelectTheCodeBothPointsShare) {
    struct Direction {
        unsigned key;
        int y;
        int row;
    };
    for (const Direction d : {Direction{VK_UP, 95, 0}, Direction{VK_DOWN, 119, 200}}) {
        for (const SharedCodeCase& c : kSharedCodeCases) {
            SCOPED_TRACE(::testing::Message() << c.name << (d.key == VK_UP ? " up" : " down"));
            StepScene f(kOlive);
            f.put(54, d.y, c.left);
            f.put(102, d.y, c.right);
            f.state.spriteRowY = 100;
            f.state.terrainCode = c.before;
            f.state.firstProbeCode = '-';
            f.key(d.key);
            EXPECT_EQ(f.state.charY != 36, c.moves);
            EXPECT_EQ(f.state.terrainCode, c.code);
            EXPECT_EQ(f.state.prevTerrainCode, c.before);
            EXPECT_EQ(f.state.firstProbeCode, c.firstCode);
            EXPECT_EQ(f.state.prevSpriteRowY == d.row, c.enter) << "Enter action";
        }
    }
}

TEST(StepMove, LeftAndRightKeepTheCodeOfTheirOnePoint) {
    struct Case {
        const char* name;
        COLORREF colour;
        char before;
        char code;
        bool enter;
    };
    const Case cases[] = {
        {"red", kRed, 0, 'R', true},
        {"red again", kRed, 'R', 'R', false},
        {"yellow from red", kYellow, 'R', 'Y', true},
        {"wall leaving red", kWall, 'R', 0, true},
        {"wall", kWall, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepScene f(kOlive);
        f.put(120, 107, c.colour);
        f.state.spriteRowY = 0;
        f.state.terrainCode = c.before;
        f.key(VK_RIGHT);
        EXPECT_EQ(f.state.charX, 54);
        EXPECT_EQ(f.state.terrainCode, c.code);
        EXPECT_EQ(f.state.prevSpriteRowY == 100, c.enter) << "Enter action";
    }
}

TEST(StepMove, ACompletedStepLeavesNoCode) {
    StepScene f(kOlive);
    f.state.terrainCode = 'y';
    f.key(VK_LEFT);
    EXPECT_EQ(f.state.charX, 36);
    EXPECT_EQ(f.state.terrainCode, 0);
}

TEST(StepMove, APointsCodeDisagreementKeepsAZoneLineOnShow) {
    StepScene f(kOlive);
    f.put(54, 95, kRed);
    f.put(102, 95, kYellow);
    f.state.spriteRowY = 0;  // no turn, so no clearing either
    f.state.terrainCode = 'R';
    f.state.speakerTag = mb("赤");
    f.state.messageText = mb("赤の台詞");
    f.key(VK_UP);
    EXPECT_EQ(f.state.terrainCode, 0);
    EXPECT_EQ(f.state.messageText, mb("赤の台詞"));
    EXPECT_EQ(f.state.speakerTag, mb("赤"));
}

// The pose after a step: a step in the same direction alternates the stepping poses, a turn keeps
// a stepping pose and ends the standing one; a refused turn makes her stand.
TEST(StepMove, PoseCycle) {
    struct Case {
        const char* name;
        bool sameDirection;
        bool refused;
        int before;
        int after;
    };
    const Case cases[] = {
        {"same direction from pose 0", true, false, 0, 100},
        {"same direction from pose 100", true, false, 100, 0},
        {"same direction from standing", true, false, 200, 0},
        {"turn from pose 0", false, false, 0, 0},
        {"turn from pose 100", false, false, 100, 100},
        {"turn from standing", false, false, 200, 0},
        {"refused turn", false, true, 100, 200},
        {"refused turn from pose 0", false, true, 0, 200},
        {"refused, same direction", true, true, 100, 100},
        {"refused, same direction from pose 0", true, true, 0, 0},
    };
    struct Direction {
        unsigned key;
        int row;
        QPoint ahead;
    };
    const Direction directions[] = {{VK_UP, 0, QPoint(54, 95)},
                                    {VK_RIGHT, 100, QPoint(120, 107)},
                                    {VK_DOWN, 200, QPoint(54, 119)},
                                    {VK_LEFT, 300, QPoint(36, 107)}};
    for (const Direction& d : directions) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", row " << d.row);
            StepScene f(kOlive);
            if (c.refused) f.put(d.ahead.x(), d.ahead.y(), kWall);
            f.state.spriteRowY = c.sameDirection ? d.row : (d.row + 100) % 400;
            f.state.spriteFrameX = c.before;
            f.key(d.key);
            EXPECT_EQ(f.state.spriteRowY, d.row);
            EXPECT_EQ(f.state.spriteFrameX, c.after);
        }
    }
}

TEST(StepMove, WalkingOnAlternatesTheStepsAfterStanding) {
    StepScene f(kOlive);
    f.state.spriteRowY = 100;
    f.state.spriteFrameX = 200;
    std::vector<int> poses;
    for (int i = 0; i < 4; ++i) {
        f.key(i % 2 ? VK_LEFT : VK_RIGHT);
        poses.push_back(f.state.spriteFrameX);
    }
    EXPECT_EQ(poses, (std::vector<int>{0, 0, 0, 0})) << "each turn keeps pose 0";
    for (int i = 0; i < 3; ++i) {
        f.key(VK_DOWN);
        poses.push_back(f.state.spriteFrameX);
    }
    EXPECT_EQ(poses, (std::vector<int>{0, 0, 0, 0, 0, 100, 0}));
}

// A zone's line goes when she moves on or turns towards an obstacle; talk lines and frog messages
// stay. Bumping again in the same direction changes nothing.
TEST(StepMove, MessageClearing) {
    struct Case {
        const char* name;
        const char* tag;
        bool refused;
        bool turned;
        bool cleared;
    };
    const Case cases[] = {
        {"zone line, step", "赤", false, false, true},
        {"zone line, step after a turn", "赤", false, true, true},
        {"zone line, refused turn", "赤", true, true, true},
        {"zone line, refused again", "赤", true, false, false},
        {"question line, step", "問", false, false, true},
        {"talk line, step", "君", false, false, false},
        {"frog message, step", "蛙", false, false, false},
        {"frog message, refused turn", "蛙", true, true, false},
        {"no speaker, step", "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepScene f(kOlive);
        if (c.refused) f.put(120, 107, kWall);
        f.state.spriteRowY = c.turned ? 200 : 100;
        f.state.speakerTag = mb(c.tag);
        f.state.messageText = mb("表示中");
        f.key(VK_RIGHT);
        EXPECT_EQ(f.state.speakerTag, c.cleared ? MbString() : mb(c.tag));
        EXPECT_EQ(f.state.messageText, c.cleared ? MbString() : mb("表示中"));
    }
}

TEST(StepMove, MagentaIsAWallBelowLevelTwo) {
    StepScene f(kMagenta);
    f.state.level = 1;
    f.key(VK_RIGHT);
    EXPECT_EQ(f.state.charX, 54);
    EXPECT_EQ(f.state.returnX, -1);
}

TEST(StepMove, UpAndDownNeedBothPointsMagentaForThePassage) {
    for (unsigned key : {VK_UP, VK_DOWN}) {
        SCOPED_TRACE(key);
        StepScene f(kOlive);
        f.state.level = 2;
        f.put(54, key == VK_UP ? 95 : 119, kMagenta);
        f.key(key);
        EXPECT_NE(f.state.charY, 36);
        EXPECT_EQ(f.state.returnX, -1);
    }
}

// Depends on PassageJump: going out through a passage remembers the spot she stepped to.
TEST(StepMove, AStepOntoMagentaTakesThePassage) {
    struct Case {
        unsigned key;
        QPoint arrives;
    };
    for (const Case c : {Case{VK_UP, QPoint(54, 24)}, Case{VK_RIGHT, QPoint(72, 36)},
                         Case{VK_DOWN, QPoint(54, 48)}, Case{VK_LEFT, QPoint(36, 36)}}) {
        SCOPED_TRACE(c.key);
        StepScene f(kMagenta);
        f.state.level = 2;
        f.key(c.key);
        EXPECT_EQ(QPoint(f.state.returnX, f.state.returnY), c.arrives);
        EXPECT_EQ(f.state.returnMapName, f.state.mapBaseName);
    }
}

TEST(StepMove, ARefusedStepReportsItsProbePointInEditMode) {
    StepScene f(kOlive, kW, kH);
    f.state.editMode = 1;
    f.state.charX = kW - 66;
    f.paint(QRect(kW - 1, 0, 1, kH), RGB(0, 255, 0));
    f.key(VK_RIGHT);
    EXPECT_EQ(f.state.charX, kW - 66);
    EXPECT_EQ(cp932ToUtf8(f.state.messageText), "次座標=（199，107）\n色=（Ｒ：0　Ｇ：255　Ｂ：0）：65280");
    EXPECT_EQ(f.state.speakerTag, mb("蛙"));
}

// --- With the red zone's lines: these depend on NextLine, the Enter action. ---------------------

void giveRedLines(GameState& s, const char* tag = "赤") {
    s.redCount = 2;
    s.redTag[1] = mb(tag);
    s.redText[1] = mb("赤の一行目");
    s.redTag[2] = mb(tag);
    s.redText[2] = mb("赤の二行目");
}

TEST(StepMove, BumpingIntoRedShowsItsNextLineOnce) {
    StepScene f(kOlive);
    giveRedLines(f.state);
    f.put(54, 95, kRed);
    f.put(102, 95, kRed);
    f.key(VK_UP);
    EXPECT_EQ(f.state.terrainCode, 'R');
    EXPECT_EQ(f.state.redCursor, 1);
    EXPECT_EQ(f.state.messageText, mb("赤の一行目"));
    EXPECT_EQ(f.state.speakerTag, mb("赤"));
    f.key(VK_UP);
    EXPECT_EQ(f.state.redCursor, 1) << "bumping again does not advance";
    EXPECT_EQ(f.state.messageText, mb("赤の一行目"));
    f.key(VK_RETURN);
    EXPECT_EQ(f.state.messageText, mb("赤の二行目"));
}

TEST(StepMove, BumpingIntoRedSidewaysShowsItsLine) {
    StepScene f(kOlive);
    giveRedLines(f.state);
    f.put(36, 107, kRed);
    f.key(VK_LEFT);
    EXPECT_EQ(f.state.charX, 54);
    EXPECT_EQ(f.state.messageText, mb("赤の一行目"));
}

TEST(StepMove, BumpingIntoAWallAwayFromRedEndsItsDisplay) {
    // The line's own tag keeps it through the turn; only the Enter action empties the box.
    StepScene f(kOlive);
    giveRedLines(f.state, "君");
    f.put(54, 95, kRed);
    f.put(102, 95, kRed);
    f.put(120, 107, kWall);
    f.key(VK_UP);
    ASSERT_EQ(f.state.messageText, mb("赤の一行目"));
    f.key(VK_RIGHT);
    EXPECT_EQ(f.state.terrainCode, 0);
    EXPECT_EQ(f.state.spriteFrameX, 200);
    EXPECT_TRUE(f.state.messageText.empty());
    EXPECT_TRUE(f.state.speakerTag.empty());
}

TEST(StepMove, EnterAfterACompletedStepClearsTheBox) {
    StepScene f(kOlive);
    giveRedLines(f.state, "君");
    f.state.terrainCode = 'R';
    f.state.messageText = mb("赤の一行目");
    f.state.speakerTag = mb("君");
    f.state.redCursor = 1;
    f.key(VK_LEFT);
    EXPECT_EQ(f.state.messageText, mb("赤の一行目")) << "a talk-tagged line stays on a step";
    f.key(VK_RETURN);
    EXPECT_TRUE(f.state.messageText.empty());
    EXPECT_EQ(f.state.redCursor, 1);
}

}  // namespace
}  // namespace pamuri::testing
