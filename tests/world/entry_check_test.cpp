// The entry check on a neighbouring picture: the entry spot and foot point per direction, the
// width test, refusals, and the picture it keeps for the load that follows.
//
// Tests marked "Needs TerrainCheck" expect the terrain table (olive 128,128,0 passable, any colour
// outside the table a wall, red the answer code 'R'); until TerrainCheck is built they fail.
#include "../support/fake_services.h"
#include "../support/map_pictures.h"

#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>

namespace pamuri::testing {
namespace {

struct EntryCase {
    const char* name;
    int facing, charX, charY, w, h;
    int newX, newY, probeX, probeY;
};

const EntryCase kEntryCases[] = {
    {"LeftInto300Wide", 4, 0, 24, 300, 200, 252, 24, 276, 95},
    {"LeftInto66Wide", 4, 0, 24, 66, 200, 18, 24, 42, 95},
    {"LeftInto100Wide", 4, 0, 24, 100, 200, 36, 24, 60, 95},
    {"RightAlwaysAtZero", 2, 270, 24, 300, 200, 0, 24, 24, 95},
    {"UpInto300High", 1, 36, -60, 200, 300, 36, 223, 60, 298},
    {"DownAtTop", 3, 36, 250, 200, 300, 36, 0, 60, 77},
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntrySpot : public ::testing::TestWithParam<EntryCase> {};

// Needs TerrainCheck. Only the foot point is olive, so an accepted entry proves it was the one read.
TEST_P(EntrySpot, EntersWhereOnlyTheFootPointIsPassable) {
    const EntryCase& c = GetParam();
    ViewFixture f;
    MapFolder maps;
    maps.picture("2-2", c.w, c.h, kGrey, {{c.probeX, c.probeY, kOlive}});
    f.state.facing = c.facing;
    f.state.charX = c.charX;
    f.state.charY = c.charY;
    EXPECT_EQ(f.view->preBmpRead(maps.map("2-2") + ".bmp"), 1);
    EXPECT_EQ(f.state.charX, c.newX);
    EXPECT_EQ(f.state.charY, c.newY);
}

TEST_P(EntrySpot, IsRefusedWhenOnlyTheFootPointIsAWall) {
    const EntryCase& c = GetParam();
    ViewFixture f;
    MapFolder maps;
    maps.picture("2-2", c.w, c.h, kOlive, {{c.probeX, c.probeY, kGrey}});
    f.state.facing = c.facing;
    f.state.charX = c.charX;
    f.state.charY = c.charY;
    EXPECT_EQ(f.view->preBmpRead(maps.map("2-2") + ".bmp"), 0);
    EXPECT_EQ(f.state.charX, c.charX);
    EXPECT_EQ(f.state.charY, c.charY);
}

// Needs TerrainCheck. Bumping again, here and one step further along the edge, answers as the
// picture does, also when the answer comes from what the first check kept.
TEST_P(EntrySpot, AgainAndAlongTheEdgeAnswersAsThePictureDoes) {
    const EntryCase& c = GetParam();
    ViewFixture f;
    MapFolder maps;
    maps.picture("2-2", c.w, c.h, kGrey, {{c.probeX, c.probeY, kOlive}});
    const std::string path = maps.map("2-2") + ".bmp";
    const bool vertical = c.facing == 1 || c.facing == 3;
    const auto check = [&](int dx, int dy) {
        f.state.facing = c.facing;
        f.state.charX = c.charX + dx;
        f.state.charY = c.charY + dy;
        return f.view->preBmpRead(path);
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(check(0, 0), 1);
        EXPECT_EQ(f.state.charX, c.newX);
        EXPECT_EQ(f.state.charY, c.newY);
        EXPECT_EQ(vertical ? check(18, 0) : check(0, 12), 0);  // the foot point is grey there
        EXPECT_EQ(vertical ? check(-18, 0) : check(0, -12), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ByFacing, EntrySpot, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ViewAndMaps {
    ViewFixture f;
    MapFolder maps;
    void at(int facing, int x, int y) {
        f.state.facing = facing;
        f.state.charX = x;
        f.state.charY = y;
    }
    int enter(const std::string& cell) { return f.view->preBmpRead(maps.map(cell) + ".bmp"); }
};

TEST(EntryWidthTest, VerticalMoveIntoANarrowerPictureIsRefusedWithoutReadingAPixel) {
    for (int facing : {1, 3}) {
        SCOPED_TRACE(facing);
        ViewAndMaps t;
        t.maps.picture("2-2", 99, 200, kRed);  // one column short of charX + 48
        t.at(facing, 52, 24);
        t.f.state.terrainCode = 'y';
        EXPECT_EQ(t.enter("2-2"), 0);
        EXPECT_EQ(t.f.state.terrainCode, 'y');  // a read red would have made it 'R'
        EXPECT_EQ(t.f.state.charX, 52);
        EXPECT_EQ(t.f.state.charY, 24);
    }
}

// Needs TerrainCheck.
TEST(EntryWidthTest, VerticalMoveIntoAPictureJustWideEnoughGoesOn) {
    for (int facing : {1, 3}) {
        SCOPED_TRACE(facing);
        ViewAndMaps t;
        t.maps.picture("2-2", 100, 200, kOlive);
        t.at(facing, 52, 24);
        EXPECT_EQ(t.enter("2-2"), 1);
        EXPECT_EQ(t.f.state.charX, 52);
    }
}

// Needs TerrainCheck.
TEST(EntryWidthTest, HorizontalMovesHaveNoWidthTest) {
    // A left entry into 30 pixels lands at 18 * ((30 - 48) / 18) = -18, its foot point at x 6.
    for (auto [facing, x] : {std::pair{2, 0}, std::pair{4, -18}}) {
        SCOPED_TRACE(facing);
        ViewAndMaps t;
        t.maps.picture("2-2", 30, 200, kOlive);
        t.at(facing, 300, 24);
        EXPECT_EQ(t.enter("2-2"), 1);
        EXPECT_EQ(t.f.state.charX, x);
    }
}

// Needs TerrainCheck.
TEST(EntryRefusal, AnAnswerColourRefusesButLeavesItsCode) {
    ViewAndMaps t;
    t.maps.picture("2-2", 200, 200, kRed);
    t.at(2, 150, 24);
    EXPECT_EQ(t.enter("2-2"), 0);
    EXPECT_EQ(t.f.state.terrainCode, 'R');
    EXPECT_EQ(t.f.state.charX, 150);
    EXPECT_EQ(t.f.state.charY, 24);
}

// Needs TerrainCheck (for the code 0 of the invalid colour).
TEST(EntryRefusal, AFootPointBelowAPictureTooLowIsAWall) {
    for (int facing : {2, 4}) {
        SCOPED_TRACE(facing);
        ViewAndMaps t;
        t.maps.picture("2-2", 200, 150, kOlive);  // foot row 100 + 71 lies below the picture
        t.at(facing, 72, 100);
        t.f.state.terrainCode = 'y';
        EXPECT_EQ(t.enter("2-2"), 0);
        EXPECT_EQ(t.f.state.terrainCode, 0);
        EXPECT_EQ(t.f.state.charX, 72);
    }
}

TEST(EntryRefusal, AFileThatIsNoPictureIsRefusedAndChangesNothing) {
    const std::pair<const char*, QByteArray> files[] = {
        {"text", QByteArray("this is no picture")},
        {"empty", QByteArray()},
        {"truncated", picture(64, 64, kOlive).left(300)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        ViewAndMaps t;
        writeBytes(t.maps.map("2-2") + ".bmp", bytes);
        t.at(2, 150, 24);
        t.f.state.terrainCode = 'y';
        const MbString message = t.f.state.messageText;
        EXPECT_EQ(t.enter("2-2"), 0);
        EXPECT_EQ(t.f.state.charX, 150);
        EXPECT_EQ(t.f.state.charY, 24);
        EXPECT_EQ(t.f.state.terrainCode, 'y');
        EXPECT_EQ(t.f.state.messageText, message);
    }
}

TEST(EntryRefusal, AMissingFileIsRefused) {
    ViewAndMaps t;
    t.at(2, 150, 24);
    EXPECT_EQ(t.enter("2-2"), 0);
    EXPECT_EQ(t.f.state.charX, 150);
}

// Walking again into an edge reads the neighbour's file only when it is not the file checked
// before: a file of the same size and modification time is taken to be the same picture.

// Rewrites the file and gives it a modification time a whole second away from the old one, or the
// old one itself.
void rewrite(const std::string& path, const QByteArray& bytes, int secondsLater) {
    const auto before = std::filesystem::last_write_time(path);
    writeBytes(path, bytes);
    std::filesystem::last_write_time(path, before + std::chrono::seconds(secondsLater));
}

// Needs TerrainCheck.
TEST(EntryCheckedBefore, AFileOfTheSameSizeAndTimeIsNotReadAgain) {
    ViewAndMaps t;
    t.maps.picture("2-2", 200, 150, kGrey);
    const std::string path = t.maps.map("2-2") + ".bmp";
    t.at(2, 150, 24);
    ASSERT_EQ(t.enter("2-2"), 0);
    // Same size and time: the check answers from what it found, and a closed edge stays closed.
    rewrite(path, picture(200, 150, kOlive), 0);
    t.at(2, 150, 24);
    EXPECT_EQ(t.enter("2-2"), 0);
    EXPECT_EQ(t.f.state.charX, 150);
}

// Needs TerrainCheck.
TEST(EntryCheckedBefore, APictureChangedOnDiskIsCheckedAfresh) {
    struct Change {
        const char* name;
        QByteArray bytes;
        int secondsLater;
        int result;
    };
    const Change changes[] = {
        {"opened, same size, new time", picture(200, 150, kOlive), 1, 1},
        {"opened, new size, same time", picture(201, 150, kOlive), 0, 1},
        {"broken, new time", QByteArray("this is no picture"), 1, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ViewAndMaps t;
        t.maps.picture("2-2", 200, 150, kGrey);
        t.at(2, 150, 24);
        ASSERT_EQ(t.enter("2-2"), 0);
        rewrite(t.maps.map("2-2") + ".bmp", change.bytes, change.secondsLater);
        t.at(2, 150, 24);
        EXPECT_EQ(t.enter("2-2"), change.result);
    }
}

TEST(EntryCheckedBefore, AFileThatCannotBeReadStaysADeadEndUntilItChanges) {
    ViewAndMaps t;
    const std::string path = t.maps.map("2-2") + ".bmp";
    writeBytes(path, QByteArray("this is no picture"));
    for (int bump = 0; bump < 3; ++bump) {
        t.at(2, 150, 24);
        t.f.state.terrainCode = 'y';
        EXPECT_EQ(t.enter("2-2"), 0) << bump;
        EXPECT_EQ(t.f.state.terrainCode, 'y');  // no colour was classified
    }
    rewrite(path, picture(200, 150, kOlive), 1);
    t.at(2, 150, 24);
    EXPECT_EQ(t.enter("2-2"), 1);  // needs TerrainCheck
}

// Needs TerrainCheck. Each of the four neighbours of a map keeps its own answer.
TEST(EntryCheckedBefore, FourNeighboursAreKeptApart) {
    ViewAndMaps t;
    const char* cells[] = {"2-3", "3-2", "2-1", "1-2"};
    for (const char* cell : cells)
        t.maps.picture(cell, 200, 150, std::string(cell) == "3-2" ? kOlive : kGrey);
    for (int round = 0; round < 2; ++round)
        for (const char* cell : cells) {
            t.at(2, 150, 24);
            EXPECT_EQ(t.enter(cell), std::string(cell) == "3-2" ? 1 : 0) << cell << " round " << round;
        }
}

// The load after an accepted entry takes the picture the check decoded, and only that load.

// Needs TerrainCheck.
TEST(EntryKeepsPicture, TheNextLoadOfThatPathTakesTheCheckedPicture) {
    ViewAndMaps t;
    t.maps.picture("2-2", 200, 150, kOlive);
    t.at(2, 150, 24);
    ASSERT_EQ(t.enter("2-2"), 1);
    t.maps.picture("2-2", 120, 130, kGrey);  // the file changes behind the check's back
    ASSERT_TRUE(t.f.view->BmpRead(t.maps.map("2-2") + ".bmp"));
    EXPECT_EQ(t.f.state.sceneWidth, 200);
    EXPECT_EQ(t.f.state.sceneBitmap.pixel(24, 95), RGB(128, 128, 0));
}

// Needs TerrainCheck.
TEST(EntryKeepsPicture, ALoadDropsTheKeptPictureWhateverItLoads) {
    ViewAndMaps t;
    t.maps.picture("2-2", 200, 150, kOlive);
    t.maps.picture("3-2", 80, 90, kOlive);
    t.at(2, 150, 24);
    ASSERT_EQ(t.enter("2-2"), 1);
    ASSERT_TRUE(t.f.view->BmpRead(t.maps.map("3-2") + ".bmp"));
    EXPECT_EQ(t.f.state.sceneWidth, 80);
    t.maps.picture("2-2", 120, 130, kGrey);
    ASSERT_TRUE(t.f.view->BmpRead(t.maps.map("2-2") + ".bmp"));
    EXPECT_EQ(t.f.state.sceneWidth, 120);  // read from the file, not the dropped picture
}

TEST(EntryKeepsPicture, ARefusedEntryKeepsNothing) {
    ViewAndMaps t;
    t.maps.picture("2-2", 200, 150, kGrey);
    t.at(2, 150, 24);
    ASSERT_EQ(t.enter("2-2"), 0);
    t.maps.picture("2-2", 120, 130, kOlive);
    ASSERT_TRUE(t.f.view->BmpRead(t.maps.map("2-2") + ".bmp"));
    EXPECT_EQ(t.f.state.sceneWidth, 120);
}

}  // namespace
}  // namespace pamuri::testing
