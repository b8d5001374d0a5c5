// The open-picture command: the dialog it asks, the names it derives, the fresh start of the map
// state, and a chosen file that is no picture.
//
// Tests marked "Needs FileReadText" look at the script tables it fills; "Needs TerrainCheck"
// expects olive (128,128,0) to be passable.
#include "../support/fake_services.h"
#include "../support/map_pictures.h"

#include <gtest/gtest.h>

namespace pamuri::testing {
namespace {

struct Opening {
    ViewFixture f;
    MapFolder maps;
    void open(const std::optional<std::string>& answer) {
        f.dialogs.answers.push_back(answer);
        f.view->OnBmpfileOpen();
    }
};

TEST(OpenPicture, AsksForABitmapStartingAtTheLastChosenPath) {
    Opening o;
    o.maps.picture("1-1", 300, 300, kOlive);
    o.open(o.maps.map("1-1") + ".bmp");
    o.open(std::nullopt);
    ASSERT_EQ(o.f.dialogs.requests.size(), 2u);
    for (const FileDialogRequest& r : o.f.dialogs.requests) {
        EXPECT_EQ(r.title, "Pamuri用画像(bmp)を読込みます。");
        ASSERT_EQ(r.filters.size(), 2u);
        EXPECT_EQ(r.filters[0].name, "ビットマップ(*.bmp)");
        EXPECT_EQ(r.filters[0].pattern, "*.bmp");
        EXPECT_EQ(r.filters[1].name, "すべてのファイル(*.*)");
        EXPECT_EQ(r.filters[1].pattern, "*.*");
        EXPECT_EQ(r.defaultSuffix, "");
    }
    EXPECT_EQ(o.f.dialogs.requests[0].initialPath, "");
    EXPECT_EQ(o.f.dialogs.requests[1].initialPath, o.maps.map("1-1") + ".bmp");
}

TEST(OpenPicture, CancelChangesNothing) {
    Opening o;
    o.f.state.mapBaseName = "tekku/tekku1-1";
    o.f.state.level = 2;
    o.f.state.mapLevels[11] = 3;
    o.f.state.returnX = 36;
    o.f.state.charX = 54;
    o.f.state.talkCursor = 2;
    o.f.state.terrainCode = 'R';
    o.f.state.speakerTag = mb("君");
    const GameState& s = o.f.state;
    const MbString message = s.messageText;
    o.open(std::nullopt);
    EXPECT_EQ(s.mapBaseName, "tekku/tekku1-1");
    EXPECT_EQ(s.szFn, "");
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.mapLevels[11], 3);
    EXPECT_EQ(s.returnX, 36);
    EXPECT_EQ(s.charX, 54);
    EXPECT_EQ(s.talkCursor, 2);
    EXPECT_EQ(s.terrainCode, 'R');
    EXPECT_EQ(s.speakerTag, mb("君"));
    EXPECT_EQ(s.messageText, message);
    EXPECT_EQ(s.placeOnLoad, 1);
    EXPECT_EQ(o.f.frame.resizes, 0);
}

struct NameCase {
    const char* file;
    const char* mapName;
};

// Needs FileReadText. The map name loses four bytes whatever the extension, and the script is
// that name and ".txt".
TEST(OpenPicture, NamesTheMapAndItsScriptAfterTheChosenFile) {
    // A double-byte extension loses whole characters: "ええ" is four bytes in code page 932.
    const NameCase cases[] = {{"a.bmp", "a"}, {"x.jpeg", "x."}, {"3-4.bmp", "3-4"}, {"絵.ええ", "絵."}};
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.file);
        Opening o;
        const std::string chosen = o.maps.file(c.file);
        writeBytes(chosen, picture(300, 300, kOlive));
        writeBytes(o.maps.file(std::string(c.mapName) + ".txt"), mb("青：いけだよ。\r\n"));
        o.open(chosen);
        EXPECT_EQ(o.f.state.mapBaseName, o.maps.file(c.mapName));
        EXPECT_EQ(o.f.state.szFn, chosen);
        EXPECT_EQ(o.f.state.szFileTitle, c.file);
        EXPECT_EQ(o.f.state.blueCount, 1);
    }
}

TEST(OpenPicture, PlacesTheCharacterAtTheStartSpotEveryTime) {
    Opening o;
    o.maps.picture("1-1", 300, 300, kOlive);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        o.f.state.charX = 0;
        o.f.state.charY = 0;
        o.open(o.maps.map("1-1") + ".bmp");
        EXPECT_EQ(o.f.state.sceneWidth, 300);
        EXPECT_EQ(o.f.state.charX, 126);
        EXPECT_EQ(o.f.state.charY, 180);
        EXPECT_EQ(o.f.state.placeOnLoad, 0);
    }
}

TEST(OpenPicture, StartsTheMapStateAfreshWhileAQuestionWaits) {
    Opening o;
    o.maps.picture("1-1", 300, 300, kOlive);
    writeBytes(o.maps.map("1-1") + ".txt", mb("君：こんにちは。\r\n"));
    GameState& s = o.f.state;
    s.answerMode = 1;
    s.level = 3;
    s.mapLevels.fill(2);
    s.returnX = 36;
    s.returnY = 48;
    s.returnMapName = "tekku/tekku2-1";
    s.terrainCode = 'B';
    s.messageText = mb("問：どっち？");
    s.speakerTag = mb("問");
    s.talkCursor = s.blueCursor = s.redCursor = s.yellowCursor = 3;
    o.open(o.maps.map("1-1") + ".bmp");
    EXPECT_EQ(s.answerMode, 1);  // the next answer key only ends it
    EXPECT_EQ(s.level, 0);
    for (int cell = 0; cell < 100; ++cell) {
        const bool onGrid = cell / 10 != 0 && cell % 10 != 0;
        EXPECT_EQ(s.mapLevels[static_cast<std::size_t>(cell)], onGrid ? 0 : 2) << cell;
    }
    EXPECT_EQ(s.returnX, -1);
    EXPECT_EQ(s.returnY, -1);
    EXPECT_EQ(s.returnMapName, "");
    EXPECT_EQ(s.terrainCode, 0);  // also undoes the talk zone the script selected
    EXPECT_EQ(s.messageText, "");
    EXPECT_EQ(s.speakerTag, "");
    EXPECT_EQ(s.talkCursor, 0);
    EXPECT_EQ(s.blueCursor, 0);
    EXPECT_EQ(s.redCursor, 0);
    EXPECT_EQ(s.yellowCursor, 0);
}

TEST(OpenPicture, AChosenFileThatIsNoPictureKeepsTheCurrentMap) {
    Opening o;
    o.maps.picture("1-1", 120, 130, kOlive);
    GameState& s = o.f.state;
    s.mapBaseName = o.maps.map("1-1");
    ASSERT_TRUE(o.f.view->BmpRead(s.mapBaseName + ".bmp"));
    s.level = 2;
    s.mapLevels[11] = 2;
    s.returnX = 36;
    s.charX = 54;
    s.charY = 12;
    s.talkCursor = 1;
    const std::string chosen = o.maps.file("notes.txt.bmp");
    writeBytes(chosen, std::string("just some words"));
    o.open(chosen);
    EXPECT_EQ(s.mapBaseName, o.maps.map("1-1"));
    EXPECT_EQ(s.placeOnLoad, 0);
    EXPECT_EQ(s.sceneWidth, 120);
    EXPECT_EQ(s.sceneBitmap.width(), 120);
    EXPECT_EQ(s.charX, 54);
    EXPECT_EQ(s.charY, 12);
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.mapLevels[11], 2);
    EXPECT_EQ(s.returnX, 36);
    EXPECT_EQ(s.talkCursor, 1);
    EXPECT_EQ(s.messageText,
              mb("絵ファイル：") + toCp932(QString::fromStdString(chosen)) + mb(" が、読めないよ。"));
    EXPECT_EQ(s.speakerTag, mb("蛙"));
    EXPECT_EQ(s.szFn, chosen);  // the next dialog starts there
}

// Needs TerrainCheck. An opened picture named like a grid map has its neighbours in its folder.
TEST(OpenPicture, AnOpenedGridNameFindsItsNeighboursBesideIt) {
    Opening o;
    const std::string chosen = o.maps.file("far/q3-4.bmp");
    writeBytes(chosen, picture(300, 300, kOlive));
    writeBytes(o.maps.file("far/q4-4.bmp"), picture(300, 300, kOlive));
    o.open(chosen);
    o.f.state.facing = 2;
    o.f.view->NextMLoad(2);
    EXPECT_EQ(o.f.state.mapBaseName, o.maps.file("far/q4-4"));
}

}  // namespace
}  // namespace pamuri::testing
