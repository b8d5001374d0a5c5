// The terrain table: passable, gated, answer and wall colours at every level, the probe report of a
// refused colour in edit mode, and the colour probe report's text.
#include "../support/fake_services.h"

#include <gtest/gtest.h>

namespace pamuri::testing {
namespace {

// Larger than 3, the highest level the tests use, so `level >= openFrom` is false at each of them.
constexpr int kNever = 99;  // a wall or an answer colour opens at no level

struct TerrainCase {
    const char* name;
    COLORREF colour;
    // Nonzero only for red, yellow and blue, which are also refused at each level tried; 0 is
    // expected for the rest, passable or not.
    char code;     // terrainCode after the call
    // With 1, as for green, the call must return 0 at level 0 and 1 at levels 1, 2 and 3.
    int openFrom;  // lowest passable level
};

// A COLORREF keeps red in its low byte, so olive RGB(128, 128, 0) is 0x00008080 and the high-byte
// row differs from it only in the top byte. CLR_INVALID is 0xFFFFFFFF, which shares its low three
// bytes with white; a comparison that masked the top byte would wrongly open it at level 3.
const TerrainCase kTerrainCases[] = {
    {"red", RGB(255, 0, 0), 'R', kNever},
    {"yellow", RGB(255, 255, 0), 'Y', kNever},
    {"blue", RGB(0, 0, 255), 'B', kNever},
    {"olive", RGB(128, 128, 0), 0, 0},
    {"olive 132 130", RGB(132, 130, 0), 0, 0},
    {"olive 132 132", RGB(132, 132, 0), 0, 0},
    {"olive 132 134", RGB(132, 134, 0), 0, 0},
    {"pink", RGB(255, 128, 128), 0, 0},
    {"pink 130 132", RGB(255, 130, 132), 0, 0},
    {"pink 132 132", RGB(255, 132, 132), 0, 0},
    {"pink 134 132", RGB(255, 134, 132), 0, 0},
    {"light yellow", RGB(255, 255, 128), 0, 0},
    {"light yellow 132", RGB(255, 255, 132), 0, 0},
    {"green", RGB(0, 255, 0), 0, 1},
    {"cyan", RGB(0, 255, 255), 0, 1},
    {"light cyan", RGB(128, 255, 255), 0, 1},
    {"light cyan 132", RGB(132, 255, 255), 0, 1},
    {"magenta", RGB(255, 0, 255), 0, 2},
    {"black", RGB(0, 0, 0), 0, 3},
    {"white", 0x00FFFFFFu, 0, 3},
    // One unit off an entry, or a near value that the table does not list, is a wall.
    {"olive red one up", RGB(129, 128, 0), 0, kNever},
    {"olive blue one up", RGB(128, 128, 1), 0, kNever},
    {"olive 130 130", RGB(130, 130, 0), 0, kNever},
    {"olive 132 131", RGB(132, 131, 0), 0, kNever},
    {"pink 128 132", RGB(255, 128, 132), 0, kNever},
    {"light yellow 130", RGB(255, 255, 130), 0, kNever},
    {"light cyan 130", RGB(130, 255, 255), 0, kNever},
    {"red one down", RGB(254, 0, 0), 0, kNever},
    {"yellow blue one up", RGB(255, 255, 1), 0, kNever},
    {"blue green one up", RGB(0, 1, 255), 0, kNever},
    {"green one down", RGB(0, 254, 0), 0, kNever},
    {"magenta one down", RGB(255, 0, 254), 0, kNever},
    {"black one up", RGB(1, 0, 0), 0, kNever},
    {"white one down", RGB(255, 255, 254), 0, kNever},
    {"gray", RGB(128, 128, 128), 0, kNever},
    // The whole value is compared: outside the picture is no white, a high byte no olive.
    {"CLR_INVALID", CLR_INVALID, 0, kNever},
    {"olive with a high byte", 0x01008080u, 0, kNever},
};

TEST(TerrainCheck, ClassifiesEveryColourAtEveryLevel) {
    // One fixture serves all the calls, so the level and the code are set again before each one.
    ViewFixture f;
    for (const TerrainCase& c : kTerrainCases) {
        for (int level = 0; level <= 3; ++level) {
            SCOPED_TRACE(::testing::Message() << c.name << " at level " << level);
            f.state.level = level;
            // No row expects lower-case 'y', so a call that left the field alone would fail even
            // where 0 is expected.
            f.state.terrainCode = 'y';  // every call overwrites it
            EXPECT_EQ(f.view->TerrainCheck(c.colour), level >= c.openFrom ? 1 : 0);
            EXPECT_EQ(f.state.terrainCode, c.code);
        }
    }
}

// Makes two calls on one fixture with no reset between them, so a code left over from the first
// would show after the second.
TEST(TerrainCheck, PathAfterRedLeavesNoCode) {
    ViewFixture f;
    f.view->TerrainCheck(RGB(255, 0, 0));
    // Without a code set here, the 0 checked at the end would prove nothing.
    ASSERT_EQ(f.state.terrainCode, 'R');
    EXPECT_EQ(f.view->TerrainCheck(RGB(128, 128, 0)), 1);
    EXPECT_EQ(f.state.terrainCode, 0);
}

// The report of a refused colour names the probe point that the step stored.
struct ReportCase {
    const char* name;
    COLORREF colour;
    int level;
    // The rows use 1 for on and -1 for off.
    int editMode;
    const char* report;  // the message box text, nullptr for no report
};

// The last number of a report is the whole COLORREF in decimal: RGB(1, 2, 3) gives 1 + 2 * 256 + 3
// * 65536 = 197121. CLR_INVALID prints as -1, the signed reading of its 32 bits, while its
// components still read 255 each. Red, yellow and blue are refused too, yet expect no report even
// in edit mode.
const ReportCase kReportCases[] = {
    {"green below its level in edit mode", RGB(0, 255, 0), 0, 1,
     "次座標=（37，108）\n色=（Ｒ：0　Ｇ：255　Ｂ：0）：65280"},
    {"magenta below its level in edit mode", RGB(255, 0, 255), 1, 1,
     "次座標=（37，108）\n色=（Ｒ：255　Ｇ：0　Ｂ：255）：16711935"},
    {"white below its level in edit mode", 0x00FFFFFFu, 2, 1,
     "次座標=（37，108）\n色=（Ｒ：255　Ｇ：255　Ｂ：255）：16777215"},
    {"unlisted colour in edit mode", RGB(1, 2, 3), 3, 1,
     "次座標=（37，108）\n色=（Ｒ：1　Ｇ：2　Ｂ：3）：197121"},
    {"outside the picture in edit mode", CLR_INVALID, 3, 1,
     "次座標=（37，108）\n色=（Ｒ：255　Ｇ：255　Ｂ：255）：-1"},
    {"green below its level, edit mode off", RGB(0, 255, 0), 0, -1, nullptr},
    {"unlisted colour, edit mode off", RGB(1, 2, 3), 0, -1, nullptr},
    {"green at its level in edit mode", RGB(0, 255, 0), 1, 1, nullptr},
    {"path in edit mode", RGB(255, 128, 128), 0, 1, nullptr},
    {"red in edit mode", RGB(255, 0, 0), 0, 1, nullptr},
    {"yellow in edit mode", RGB(255, 255, 0), 0, 1, nullptr},
    {"blue in edit mode", RGB(0, 0, 255), 0, 1, nullptr},
};

TEST(TerrainCheck, ReportsARefusedColourOnlyInEditMode) {
    for (const ReportCase& c : kReportCases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case keeps one report's text and speaker from reaching the
        // next.
        ViewFixture f;
        f.state.level = c.level;
        f.state.editMode = c.editMode;
        // Two different values, so that swapped coordinates would show in the text.
        f.state.probeX = 37;
        f.state.probeY = 108;
        // Neither this text nor this speaker is what a report writes, so the checks below can tell
        // an untouched message from a replaced one.
        f.state.messageText = mb("前の台詞");
        f.state.speakerTag = mb("赤");
        f.view->TerrainCheck(c.colour);
        if (c.report) {
            // The stored text is CP932 and the expected literals are UTF-8, hence the conversion.
            EXPECT_EQ(cp932ToUtf8(f.state.messageText), c.report);
            EXPECT_EQ(f.state.speakerTag, mb("蛙"));
        } else {
            EXPECT_EQ(f.state.messageText, mb("前の台詞"));
            EXPECT_EQ(f.state.speakerTag, mb("赤"));
        }
    }
}

struct ProbeTextCase {
    const char* name;
    int x, y;
    COLORREF colour;
    const char* text;
};

// White inside the picture and CLR_INVALID give the same three components; only the closing
// number, 16777215 against -1, tells them apart. The mixed row has three different components to
// fix their order: 18 + 52 * 256 + 86 * 65536 = 5649426.
const ProbeTextCase kProbeTextCases[] = {
    {"pure red", 120, 45, RGB(255, 0, 0), "マウス座標=（120，45）\n色=（Ｒ：255　Ｇ：0　Ｂ：0）：255"},
    {"pure blue", 0, 0, RGB(0, 0, 255), "マウス座標=（0，0）\n色=（Ｒ：0　Ｇ：0　Ｂ：255）：16711680"},
    {"white inside", 3, 7, 0x00FFFFFFu, "マウス座標=（3，7）\n色=（Ｒ：255　Ｇ：255　Ｂ：255）：16777215"},
    {"outside the picture", 500, -2, CLR_INVALID,
     "マウス座標=（500，-2）\n色=（Ｒ：255　Ｇ：255　Ｂ：255）：-1"},
    {"mixed components", 9, 10, RGB(18, 52, 86),
     "マウス座標=（9，10）\n色=（Ｒ：18　Ｇ：52　Ｂ：86）：5649426"},
};

TEST(ProbeReport, ShowsThePointAndItsColourWithTheFrog) {
    for (const ProbeTextCase& c : kProbeTextCases) {
        SCOPED_TRACE(c.name);
        ViewFixture f;
        // The heading, point and colour are all passed in, so unlike the refused-colour test this
        // one sets no level, edit mode or probe point first.
        f.view->ProbeReport(mb("マウス座標="), c.x, c.y, c.colour);
        EXPECT_EQ(cp932ToUtf8(f.state.messageText), c.text);
        EXPECT_EQ(f.state.speakerTag, mb("蛙"));
    }
}

}  // namespace
}  // namespace pamuri::testing
