// Reloading in place in edit mode: the picture and the script read again while position, levels,
// conversation cursors and the passage's return point stay; a picture that no longer reads stays
// as it was.
#include "../support/fake_services.h"
#include "../support/map_pictures.h"

#include <gtest/gtest.h>

namespace pamuri::testing {
namespace {

// A map m1-1 of the folder, loaded as a map change does, with her somewhere in the middle of play.
struct Reloading {
    ViewFixture f;
    MapFolder maps;
    GameState& s = f.state;

    Reloading() {
        maps.picture("1-1", 300, 300, kOlive, {{10, 10, kRed}});
        script("君：こんにちは。\n君：いい天気だね。\n赤：一\n赤：二\n赤：三\n");
        s.mapBaseName = maps.map("1-1");
        s.placeOnLoad = 0;
        f.view->BmpRead(s.mapBaseName + ".bmp");
        f.view->FileReadText(s.mapBaseName + ".txt");
        s.editMode = 1;
        s.charX = 90;
        s.charY = 120;
        s.facing = 2;
        s.level = 2;
        s.mapLevels[21] = 3;
        s.returnX = 36;
        s.returnY = 48;
        s.returnMapName = maps.map("2-1");
        s.talkCursor = 2;
        s.redCursor = 3;
        s.terrainCode = 'R';
        f.timers.running.clear();
    }
    void script(const char* utf8) const {
        writeBytes(maps.map("1-1") + ".txt", toCp932(QString::fromUtf8(utf8)));
    }
};

TEST(ReloadMap, ReadsTheNewPictureAndScriptWhereSheStands) {
    Reloading r;
    r.maps.picture("1-1", 320, 240, kOlive, {{10, 10, 0x0000FF}});
    r.script("君：こんにちは。\n赤：新しい一\n");
    r.f.view->ReloadMap();
    const GameState& s = r.s;

    EXPECT_EQ(s.sceneWidth, 320);
    EXPECT_EQ(s.sceneHeight, 240);
    EXPECT_EQ(s.sceneBitmap.pixel(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(r.f.frame.width, 800);  // the window fits the new picture as any load does
    EXPECT_EQ(s.redCount, 1);
    EXPECT_EQ(fromCp932(s.redText[1]), QStringLiteral("新しい一\n"));
    EXPECT_EQ(s.talkCount, 1);

    // Play goes on where it stood: the talk does not start again, the zone stays.
    EXPECT_EQ(s.charX, 90);
    EXPECT_EQ(s.charY, 120);
    EXPECT_EQ(s.facing, 2);
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.mapLevels[21], 3);
    EXPECT_EQ(s.returnX, 36);
    EXPECT_EQ(s.returnY, 48);
    EXPECT_EQ(s.returnMapName, r.maps.map("2-1"));
    EXPECT_EQ(s.terrainCode, 'R');
    EXPECT_FALSE(r.f.timers.isSet(kBlinkTimer));
    EXPECT_EQ(s.mapBaseName, r.maps.map("1-1"));
    EXPECT_EQ(fromCp932(s.messageText), QStringLiteral("絵と台詞を読み直したよ。"));
    EXPECT_EQ(s.speakerTag, mb("蛙"));
}

struct CursorCase {
    const char* name;
    const char* script;  // UTF-8
    int talkCursor, redCursor;
};

class ReloadCursors : public ::testing::TestWithParam<CursorCase> {};

// Before the reload the talk stood at 2 of 2 lines and the red section at 3 of 3.
TEST_P(ReloadCursors, StayWhereTheScriptStillHasThemAndStopAtItsEnd) {
    const CursorCase c = GetParam();
    Reloading r;
    r.script(c.script);
    r.f.view->ReloadMap();
    EXPECT_EQ(r.s.talkCursor, c.talkCursor);
    EXPECT_EQ(r.s.redCursor, c.redCursor);
    EXPECT_EQ(r.s.blueCursor, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ReloadCursors,
    ::testing::Values(CursorCase{"Unchanged",
                                 "君：こんにちは。\n君：いい天気だね。\n赤：一\n赤：二\n赤：三\n", 2, 3},
                      CursorCase{"Longer", "君：a\n君：b\n君：c\n赤：一\n赤：二\n赤：三\n赤：四\n", 2, 3},
                      CursorCase{"Shorter", "君：a\n赤：一\n", 1, 1}, CursorCase{"Empty", "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReloadMap, KeepsTheOldPictureWhenTheFileNoLongerReadsAndSaysWhich) {
    Reloading r;
    const QImage before = r.s.sceneBitmap.image().copy();
    writeBytes(r.maps.map("1-1") + ".bmp", std::string("BM this is no picture"));
    r.script("君：a\n赤：新しい一\n");
    r.f.view->ReloadMap();
    EXPECT_EQ(r.s.sceneBitmap.image(), before);
    EXPECT_EQ(r.s.sceneWidth, 300);
    EXPECT_EQ(
        fromCp932(r.s.messageText),
        QStringLiteral("絵ファイル：%1.bmp が、読めないよ。").arg(QString::fromStdString(r.maps.map("1-1"))));
    EXPECT_EQ(r.s.speakerTag, mb("蛙"));
    // The script, which reads, is taken all the same.
    EXPECT_EQ(fromCp932(r.s.redText[1]), QStringLiteral("新しい一\n"));
    EXPECT_EQ(r.s.charX, 90);
    EXPECT_EQ(r.s.level, 2);
}

TEST(ReloadMap, ShowsTheReadersMessageForAMissingScript) {
    Reloading r;
    std::remove((r.maps.map("1-1") + ".txt").c_str());
    r.f.view->ReloadMap();
    EXPECT_EQ(
        fromCp932(r.s.messageText),
        QStringLiteral("Text File ：%1.txt が、ないよ。").arg(QString::fromStdString(r.maps.map("1-1"))));
    EXPECT_EQ(r.s.talkCount + r.s.redCount, 0);
    EXPECT_EQ(r.s.talkCursor + r.s.redCursor, 0);
}

TEST(ReloadMap, DoesNothingOutsideEditMode) {
    Reloading r;
    r.s.editMode = -1;
    r.maps.picture("1-1", 320, 240, kOlive);
    const MbString message = r.s.messageText;
    r.f.view->ReloadMap();
    EXPECT_EQ(r.s.sceneWidth, 300);
    EXPECT_EQ(r.s.messageText, message);
    EXPECT_EQ(r.s.redCount, 3);
}

TEST(ReloadMap, ReadsThePictureTheLastLoadReadEvenUnderAnotherName) {
    Reloading r;
    // An opened picture whose extension is not ".bmp": the map name is the path less four bytes.
    writeBytes(r.maps.file("pic.BMP"), picture(200, 200, kOlive));
    r.s.mapBaseName = r.maps.file("pic");
    ASSERT_TRUE(r.f.view->BmpRead(r.maps.file("pic.BMP")));
    writeBytes(r.maps.file("pic.BMP"), picture(210, 200, kOlive));
    r.f.view->ReloadMap();
    EXPECT_EQ(r.s.sceneWidth, 210);
}

}  // namespace
}  // namespace pamuri::testing
