// Moving over the grid of maps: the search along a grid line, the level each map keeps, dead
// ends, names that are not on the grid, and the passage out and back.
//
// Tests marked "Needs TerrainCheck" expect olive (128,128,0) to be passable, as the terrain table
// says; tests marked "Needs FileReadText" look at the script tables it fills.
#include "../support/fake_services.h"
#include "../support/map_pictures.h"

#include <gtest/gtest.h>

#include <array>

namespace pamuri::testing {
namespace {

// Walks the character over the grid by writing small pictures to a map folder, setting the shared
// state by hand and calling NextMLoad or PassageJump. Results are read back from that same state,
// since the tests use no return value of either call. Pictures must be written before the move,
// because the search goes by which files exist. A map "a-b" keeps its level at index a * 10 + b of
// mapLevels, so 3-2 uses 32.
constexpr int kSide = 100;  // every entry spot of a 100 x 100 picture fits a character at x 36

struct Grid {
    ViewFixture f;
    MapFolder maps;
    Grid() {
        // From 36,24 the foot points in a 100 x 100 picture are 24,95 going right, 60,95 going
        // left, 60,98 going up and 60,77 going down, and 36 + 48 = 84 passes the width test.
        f.state.charX = 36;
        f.state.charY = 24;
        // A load with this flag set moves the character to a start spot, which would hide the
        // entry position the tests look for.
        f.state.placeOnLoad = 0;
    }
    void olive(const std::string& cell) const { maps.picture(cell, kSide, kSide, kOlive); }
    void wall(const std::string& cell) const { maps.picture(cell, kSide, kSide, kGrey); }
    // Changes only the name and loads no picture. A test that compares the scene before and after
    // calls BmpRead itself.
    void on(const std::string& cell) { f.state.mapBaseName = maps.map(cell); }
    // The search takes its direction as an argument, but the entry check reads state.facing to
    // choose the edge, so both must be given the same value.
    void move(int direction) {
        f.state.facing = direction;
        f.view->NextMLoad(direction);
    }
};

// The nine cells a search tries, in order. They fit counting from the starting cell: add or
// subtract k, then correct by 9 when the result leaves 1 to 9. Down from 2-0 the first is 0 - 1 +
// 9 = 8 and the last is 0 - 9 + 9 = 0, so 2-9 is not tried.
struct SearchCase {
    const char* name;
    const char* from;
    int direction;
    std::array<const char*, 9> candidates;
};

const SearchCase kSearchCases[] = {
    {"Up11", "1-1", 1, {"1-2", "1-3", "1-4", "1-5", "1-6", "1-7", "1-8", "1-9", "1-1"}},
    {"Left55", "5-5", 4, {"4-5", "3-5", "2-5", "1-5", "9-5", "8-5", "7-5", "6-5", "5-5"}},
    {"Right93", "9-3", 2, {"1-3", "2-3", "3-3", "4-3", "5-3", "6-3", "7-3", "8-3", "9-3"}},
    {"Down20", "2-0", 3, {"2-8", "2-7", "2-6", "2-5", "2-4", "2-3", "2-2", "2-1", "2-0"}},
};

// GoogleTest finds this by argument type and prints the case's name in failures.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class GridSearch : public ::testing::TestWithParam<SearchCase> {};

// Needs TerrainCheck. With the k-th candidate and all after it present, the k-th is entered: the
// earlier ones are tried first and the later ones never.
TEST_P(GridSearch, EntersTheFirstExistingCandidateInOrder) {
    const SearchCase& c = GetParam();
    for (std::size_t k = 0; k < c.candidates.size(); ++k) {
        SCOPED_TRACE(c.candidates[k]);
        // Needs a new folder for each k: the previous round's picture for candidate k - 1 would
        // otherwise still be there and be found first.
        Grid g;
        for (std::size_t later = k; later < c.candidates.size(); ++later) g.olive(c.candidates[later]);
        g.on(c.from);
        g.move(c.direction);
        EXPECT_EQ(g.f.state.mapBaseName, g.maps.map(c.candidates[k]));
        EXPECT_EQ(g.f.state.sceneWidth, kSide);  // entered, also when the map itself is the one
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, GridSearch, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Needs TerrainCheck.
TEST(GridSearch, WrapsFromNineToOneInALineOfTwoMaps) {
    Grid g;
    g.olive("1-1");
    g.olive("1-3");
    g.on("1-1");
    // 1-2 has no file, so 1-3 is entered. The next move finds nothing from 1-4 to 1-9, and 10
    // wraps to 1.
    g.move(1);
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("1-3"));
    g.move(1);
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("1-1"));
}

// Needs TerrainCheck.
TEST(GridSearch, ALineOfOneMapLeadsBackIntoItAtTheOppositeEdge) {
    Grid g;
    g.olive("4-4");
    g.on("4-4");
    // Stands for having walked out over the top. Entering upwards must replace it with height -
    // 77, here 23, which shows that the map was entered again and not just kept.
    g.f.state.charY = -60;
    g.move(1);
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("4-4"));
    EXPECT_EQ(g.f.state.charY, kSide - 77);
}

TEST(GridSearch, NoCandidateChangesNothingButTheLevelStore) {
    Grid g;  // no file at all: not even the map's own picture is there
    g.on("1-0");
    g.f.state.level = 2;
    const MbString message = g.f.state.messageText;
    g.move(3);
    // The level is stored even though the search finds nothing. The untouched message and the
    // unset timer below tell this case from a dead end.
    EXPECT_EQ(g.f.state.mapLevels[10], 2);
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("1-0"));
    EXPECT_EQ(g.f.state.level, 2);
    EXPECT_EQ(g.f.state.messageText, message);
    EXPECT_FALSE(g.f.timers.isSet(kBlinkTimer));
    EXPECT_EQ(g.f.state.charX, 36);
    EXPECT_EQ(g.f.state.charY, 24);
}

// Needs TerrainCheck.
TEST(MapChange, AcceptedEntryLoadsTheNeighbourWithFreshCursors) {
    Grid g;
    g.maps.picture("3-2", 140, 120, kOlive);
    g.on("2-2");
    g.f.state.charX = 90;
    // Four cursors, none of them zero, so that a forgotten reset shows.
    g.f.state.talkCursor = 2;
    g.f.state.blueCursor = 3;
    g.f.state.redCursor = 1;
    g.f.state.yellowCursor = 4;
    g.move(2);
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("3-2"));
    EXPECT_EQ(g.f.state.sceneWidth, 140);
    EXPECT_EQ(g.f.state.sceneHeight, 120);
    EXPECT_EQ(g.f.state.charX, 0);
    EXPECT_EQ(g.f.state.charY, 24);
    EXPECT_EQ(g.f.state.talkCursor, 0);
    EXPECT_EQ(g.f.state.blueCursor, 0);
    EXPECT_EQ(g.f.state.redCursor, 0);
    EXPECT_EQ(g.f.state.yellowCursor, 0);
}

// Needs TerrainCheck and FileReadText.
TEST(MapChange, AcceptedEntryReadsTheNeighboursScript) {
    Grid g;
    g.olive("3-2");
    writeBytes(g.maps.map("3-2") + ".txt", mb("青：いけだよ。\r\n赤：やねだよ。\r\n"));
    g.on("2-2");
    g.move(2);
    EXPECT_EQ(g.f.state.blueCount, 1);
    EXPECT_EQ(g.f.state.redCount, 1);
}

// Needs TerrainCheck.
TEST(MapLevels, EachMapKeepsTheLevelItWasLeftAt) {
    Grid g;
    g.olive("2-2");
    g.olive("3-2");
    g.on("2-2");
    // Leaving 2-2 stores 2 at index 22, and 3-2 starts at 0 because nothing was stored for it.
    // Leaving 3-2 stores 1 at index 32 and brings back the 2, and the last move brings back the 1.
    g.f.state.level = 2;
    g.move(2);  // 3-2 was never left
    EXPECT_EQ(g.f.state.mapLevels[22], 2);
    EXPECT_EQ(g.f.state.level, 0);
    g.f.state.level = 1;
    g.move(4);
    EXPECT_EQ(g.f.state.mapLevels[32], 1);
    EXPECT_EQ(g.f.state.level, 2);
    g.move(2);
    EXPECT_EQ(g.f.state.level, 1);
}

struct DeadEndCase {
    int direction;
    const char* neighbour;
    const char* message;
};

TEST(DeadEnd, AWallAtTheEntryKeepsMapLevelAndPositionAndSaysWhichWay) {
    const DeadEndCase cases[] = {
        {1, "5-6", "行き止まりです。↑"},
        {2, "6-5", "行き止まりです。→"},
        {3, "5-4", "行き止まりです。↓"},
        {4, "4-5", "行き止まりです。←"},
    };
    for (const DeadEndCase& c : cases) {
        SCOPED_TRACE(c.direction);
        Grid g;
        g.olive("5-5");
        g.wall(c.neighbour);
        g.on("5-5");
        // Loads the olive picture so that the pixel check below can tell it from the grey
        // neighbour.
        ASSERT_TRUE(g.f.view->BmpRead(g.maps.map("5-5") + ".bmp"));
        g.f.state.level = 2;
        // Characters 0 and 2 are the digits: "5-6" gives 5 * 10 + 6 = 56. The neighbour's stored 3
        // differs from the current 2, so a refused entry that still fetched the neighbour's level
        // would be noticed.
        const int cell = (c.neighbour[0] - '0') * 10 + (c.neighbour[2] - '0');
        g.f.state.mapLevels[cell] = 3;
        g.move(c.direction);
        EXPECT_EQ(g.f.state.messageText, mb(c.message));
        // Checked first, so the interval is read only when the timer is really set.
        ASSERT_TRUE(g.f.timers.isSet(kBlinkTimer));
        EXPECT_EQ(g.f.timers.running[kBlinkTimer], 1000u);
        EXPECT_EQ(g.f.state.level, 2);
        EXPECT_EQ(g.f.state.mapLevels[55], 2);
        EXPECT_EQ(g.f.state.mapLevels[cell], 3);
        EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("5-5"));
        EXPECT_EQ(g.f.state.sceneBitmap.pixel(0, 0), RGB(128, 128, 0));
        EXPECT_EQ(g.f.state.charX, 36);
        EXPECT_EQ(g.f.state.charY, 24);
    }
}

TEST(DeadEnd, TheFirstExistingNeighbourDecidesEvenIfALaterOneIsOpen) {
    Grid g;
    g.wall("6-5");
    // A decoy that would accept her. The search stops at the first file that exists, and a refusal
    // there does not send it on to 7-5.
    g.olive("7-5");
    g.on("5-5");
    g.move(2);
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("5-5"));
    EXPECT_EQ(g.f.state.messageText, mb("行き止まりです。→"));
}

TEST(DeadEnd, ANeighbourThatIsNoReadablePictureIsADeadEnd) {
    Grid g;
    // The file exists, which is enough to end the search, but it cannot be decoded. 3-2 is
    // therefore not tried.
    writeBytes(g.maps.map("2-2") + ".bmp", std::string("BM but nothing more"));
    g.olive("3-2");
    g.on("1-2");
    g.move(2);
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("1-2"));
    EXPECT_EQ(g.f.state.messageText, mb("行き止まりです。→"));
    EXPECT_TRUE(g.f.timers.isSet(kBlinkTimer));
}

TEST(NotAGridName, OnlyTheEditModeSaysTheMapCannotBeLeft) {
    // No cell at all, a bad second digit, a bad first digit, a name too short for digit, dash,
    // digit, and a name in Japanese characters.
    const char* names[] = {"/maps/plain", "/maps/m1-x", "/maps/mx-1", "ab", "/maps/地図"};
    for (const char* name : names) {
        for (int editMode : {1, -1}) {
            SCOPED_TRACE(std::string(name) + (editMode == 1 ? " edit" : " play"));
            Grid g;
            g.f.state.mapBaseName = name;
            g.f.state.editMode = editMode;
            // Not zero, so the all-zero mapLevels below proves that a name without a cell stores
            // no level.
            g.f.state.level = 2;
            g.f.state.speakerTag = mb("君");
            const MbString message = g.f.state.messageText;
            g.move(2);
            if (editMode == 1) {
                EXPECT_EQ(g.f.state.messageText, mb("ふぁいる名：") + mb(name) + mb(" では移動できません。"));
                EXPECT_EQ(g.f.state.speakerTag, mb("蛙"));
            } else {
                EXPECT_EQ(g.f.state.messageText, message);
                EXPECT_EQ(g.f.state.speakerTag, mb("君"));
            }
            EXPECT_EQ(g.f.state.mapLevels, (std::array<int, 100>{}));
            EXPECT_EQ(g.f.state.mapBaseName, name);
            EXPECT_FALSE(g.f.timers.isSet(kBlinkTimer));
        }
    }
}

// The passage: out to the neighbour in the facing direction, and back to the remembered spot.

TEST(Passage, GoingOutSetsTheReturnPointEvenWhenNoNeighbourLetsHerIn) {
    Grid g;
    g.olive("1-1");
    g.wall("2-1");
    g.on("1-1");
    g.f.state.facing = 2;
    g.f.state.charX = 54;
    g.f.state.charY = 36;
    // No return point is set yet, so this call goes out. Name and spot are remembered whatever the
    // search then finds.
    g.f.view->PassageJump();
    EXPECT_EQ(g.f.state.returnMapName, g.maps.map("1-1"));
    EXPECT_EQ(g.f.state.returnX, 54);
    EXPECT_EQ(g.f.state.returnY, 36);
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("1-1"));
    // The search ran in the facing direction.
    EXPECT_EQ(g.f.state.messageText, mb("行き止まりです。→"));
}

struct ReturnPointCase {
    int returnX, returnY;
    bool present;
};

// Only the coordinates decide whether the passage leads back. 0,0 counts as no return point, just
// like the -1,-1 that coming back leaves behind.
TEST(Passage, AReturnPointCountsWhenEitherCoordinateIsAboveZero) {
    const ReturnPointCase cases[] = {
        {0, 100, true},  {100, 0, true}, {18, 12, true}, {0, 0, false},
        {-1, -1, false}, {-5, 0, false}, {0, -3, false},
    };
    for (const ReturnPointCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.returnX) + "," + std::to_string(c.returnY));
        Grid g;
        g.on("1-1");  // no neighbours: going out finds nothing and stays
        // The same name as the current map lets the way back skip the load, which would fail
        // because no picture was written.
        g.f.state.returnMapName = g.f.state.mapBaseName;
        g.f.state.returnX = c.returnX;
        g.f.state.returnY = c.returnY;
        g.f.state.facing = 2;
        g.f.state.charX = 54;
        g.f.state.charY = 36;
        g.f.view->PassageJump();
        if (c.present) {
            EXPECT_EQ(g.f.state.charX, c.returnX);
            EXPECT_EQ(g.f.state.charY, c.returnY);
            // Coming back uses the return point up, so the next jump goes out again.
            EXPECT_EQ(g.f.state.returnX, -1);
            EXPECT_EQ(g.f.state.returnY, -1);
        } else {
            EXPECT_EQ(g.f.state.charX, 54);
            EXPECT_EQ(g.f.state.charY, 36);
            // Without a return point the jump went out, and the spot she stood on became the new
            // one.
            EXPECT_EQ(g.f.state.returnX, 54);
            EXPECT_EQ(g.f.state.returnY, 36);
        }
    }
}

TEST(Passage, ComingBackOnTheSameMapDoesNotReloadIt) {
    Grid g;
    g.olive("1-1");
    g.wall("2-1");
    g.on("1-1");
    ASSERT_TRUE(g.f.view->BmpRead(g.maps.map("1-1") + ".bmp"));
    g.f.state.facing = 2;
    g.f.state.charX = 54;
    g.f.state.charY = 36;
    g.f.view->PassageJump();  // out, into a dead end
    // Moves her off the remembered 54, so that the second jump has something to restore.
    g.f.state.charX = 72;
    g.maps.picture("1-1", 60, 70, kGrey);  // a reload would show this
    g.f.view->PassageJump();               // back
    EXPECT_EQ(g.f.state.charX, 54);
    EXPECT_EQ(g.f.state.charY, 36);
    EXPECT_EQ(g.f.state.returnX, -1);
    // The name stays after the coordinates are cleared, as it does not mark a return point by
    // itself.
    EXPECT_EQ(g.f.state.returnMapName, g.maps.map("1-1"));
    EXPECT_EQ(g.f.state.sceneWidth, kSide);
}

TEST(Passage, ComingBackToAnotherMapReloadsItButKeepsLevelAndCursors) {
    Grid g;
    g.maps.picture("1-1", 120, 130, kOlive);
    g.on("2-1");
    g.f.state.returnMapName = g.maps.map("1-1");
    g.f.state.returnX = 36;
    g.f.state.returnY = 48;
    g.f.state.level = 3;
    // Differs from the current level 3. A grid move would fetch this 1 for the new map, but the
    // way back keeps 3, and keeps the cursors where a grid move resets them.
    g.f.state.mapLevels[11] = 1;
    g.f.state.talkCursor = 2;
    g.f.state.blueCursor = 1;
    g.f.view->PassageJump();
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("1-1"));
    EXPECT_EQ(g.f.state.sceneWidth, 120);
    EXPECT_EQ(g.f.state.sceneHeight, 130);
    EXPECT_EQ(g.f.state.charX, 36);
    EXPECT_EQ(g.f.state.charY, 48);
    EXPECT_EQ(g.f.state.returnX, -1);
    EXPECT_EQ(g.f.state.returnY, -1);
    EXPECT_EQ(g.f.state.returnMapName, g.maps.map("1-1"));
    EXPECT_EQ(g.f.state.level, 3);
    EXPECT_EQ(g.f.state.mapLevels[21], 3);  // the map left behind remembers its level
    EXPECT_EQ(g.f.state.mapLevels[11], 1);
    EXPECT_EQ(g.f.state.talkCursor, 2);
    EXPECT_EQ(g.f.state.blueCursor, 1);
}

// Needs FileReadText.
TEST(Passage, ComingBackToAnotherMapReadsItsScript) {
    Grid g;
    g.olive("1-1");
    writeBytes(g.maps.map("1-1") + ".txt", mb("青：いけだよ。\r\n"));
    // 2-1 needs no picture, as coming back loads only the map returned to.
    g.on("2-1");
    g.f.state.returnMapName = g.maps.map("1-1");
    g.f.state.returnX = 36;
    g.f.state.returnY = 48;
    g.f.view->PassageJump();
    EXPECT_EQ(g.f.state.blueCount, 1);
}

TEST(Passage, ComingBackFromAMapOffTheGridStoresNoLevel) {
    Grid g;
    g.olive("1-1");
    // Gives no cell and so no index to store under. The way back still works because it uses the
    // remembered name and not the grid.
    g.f.state.mapBaseName = g.maps.file("plain");
    g.f.state.returnMapName = g.maps.map("1-1");
    g.f.state.returnX = 36;
    g.f.state.returnY = 48;
    g.f.state.level = 2;
    g.f.view->PassageJump();
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("1-1"));
    EXPECT_EQ(g.f.state.mapLevels, (std::array<int, 100>{}));
}

TEST(Passage, ComingBackToAMapWhosePictureIsGoneStaysWithTheFrogsMessage) {
    Grid g;
    g.olive("2-1");
    g.on("2-1");
    ASSERT_TRUE(g.f.view->BmpRead(g.maps.map("2-1") + ".bmp"));
    g.f.state.returnMapName = g.maps.map("1-1");  // never written
    g.f.state.returnX = 36;
    g.f.state.returnY = 48;
    g.f.state.charX = 54;
    g.f.view->PassageJump();
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("2-1"));
    EXPECT_EQ(g.f.state.charX, 54);
    EXPECT_EQ(g.f.state.charY, 24);
    // The return point is kept when the picture cannot be loaded, so a later jump still leads to
    // the same spot. Map name and position stay as well.
    EXPECT_EQ(g.f.state.returnX, 36);
    EXPECT_EQ(g.f.state.returnY, 48);
    EXPECT_EQ(g.f.state.messageText, mb("絵ファイル：") +
                                         toCp932(QString::fromStdString(g.maps.map("1-1") + ".bmp")) +
                                         mb(" が、読めないよ。"));
    EXPECT_EQ(g.f.state.speakerTag, mb("蛙"));
}

// Needs TerrainCheck.
TEST(Passage, OutToTheNeighbourAndBackToTheSpot) {
    Grid g;
    // 120 wide against the 100 of 2-1, so sceneWidth shows which of the two is loaded.
    g.maps.picture("1-1", 120, 130, kOlive);
    g.olive("2-1");
    g.on("1-1");
    ASSERT_TRUE(g.f.view->BmpRead(g.maps.map("1-1") + ".bmp"));
    g.f.state.facing = 2;
    g.f.state.charX = 54;
    g.f.state.charY = 12;
    g.f.view->PassageJump();
    ASSERT_EQ(g.f.state.mapBaseName, g.maps.map("2-1"));
    // Entering to the right puts her at x 0 and keeps y 12, with the foot point at 24,83.
    EXPECT_EQ(g.f.state.charX, 0);
    g.f.state.level = 2;
    g.f.view->PassageJump();
    EXPECT_EQ(g.f.state.mapBaseName, g.maps.map("1-1"));
    EXPECT_EQ(g.f.state.sceneWidth, 120);
    EXPECT_EQ(g.f.state.charX, 54);
    EXPECT_EQ(g.f.state.charY, 12);
    // The level set in 2-1 comes along and is also stored at index 21. The level stored for 1-1 on
    // the way out is not fetched.
    EXPECT_EQ(g.f.state.level, 2);
    EXPECT_EQ(g.f.state.mapLevels[21], 2);
}

}  // namespace
}  // namespace pamuri::testing
