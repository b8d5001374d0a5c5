// Keys as a keyboard sends them, through the play runner: every key reaches the game, open menus
// and the active menu bar take the keys while they have them, and a file dialog that opens with no
// answer queued fails its line.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <cctype>
#include <string>

namespace pamuri::testing {
namespace {

// The scripts here don't name this path: the game looks there for its first map by itself, so
// writing a picture to it is enough.
const QString kFirstMap = QStringLiteral("tekku/tekku1-1.bmp");

// A plain olive map, on which every direction is open.
void oliveMap(const PlayDir& dir) {
    // 24 bits need no palette, so that list is empty and each of the 90,000 pixels is given as
    // 0xRRGGBB.
    dir.write(kFirstMap, bmpFile(300, 300, 24, {}, std::vector<std::uint32_t>(300 * 300, 0x808000)));
}

// The parameter is a key's name, spelled as the script's key line takes it.
class EveryKey : public ::testing::TestWithParam<const char*> {};

// The idle timer is set by the key handler only, so a key that reaches it leaves it at 20 s.
TEST_P(EveryKey, ReachesTheKeyHandlerAndRestartsTheIdleTimer) {
    PlayDir dir;
    oliveMap(dir);
    const PlayResult r = dir.play(QStringLiteral("key %1\nstate s.json\n").arg(QLatin1String(GetParam())));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject s = dir.state("s.json");
    // JSON object keys are text, hence the timer's id as a string. A missing timer reads as 0 and
    // fails here too.
    EXPECT_EQ(s["timers"][QStringLiteral("2")].toInt(), 20000);
    // 126 is the start column on a picture 300 wide: (300 / 2 - 24) / 18 gives 7 in whole numbers,
    // and 7 * 18 = 126.
    EXPECT_EQ(s["charX"].toInt(), 126);  // and does nothing else
    EXPECT_EQ(s["facing"].toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryKey,
                         ::testing::Values("Menu", "NumLock", "ScrollLock", "Backtab", "Num+Clear", "Henkan",
                                           "Muhenkan", ";", "=", "`", "'", "{", "|", "?", "~", "_", "@", "^",
                                           "Num+*", "F13"),
                         [](const auto& info) {
                             // GoogleTest wants unique names made of letters and digits, and many
                             // of these keys have neither. Each other character becomes x and its
                             // code: ";" gives "x59" and "Num+*" gives "Numx43x42".
                             std::string name;
                             // The cast matters because std::isalnum is undefined for a negative
                             // char.
                             for (const char* c = info.param; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c))
                                             ? std::string(1, *c)
                                             : "x" + std::to_string(static_cast<unsigned char>(*c));
                             return name;
                         });

TEST(MenuKeys, EscapeLeavesTheMenuAndTheMenuBarAndTheAcceleratorsWorkAgain) {
    PlayDir dir;
    // The first Esc closes the open menu and the second leaves the menu bar; editMode 1 then shows
    // that Ctrl+D got through.
    const PlayResult r = dir.play("key Alt+F\nkey Esc\nkey Esc\nkey Ctrl+D\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    EXPECT_EQ(dir.state("s.json")["editMode"].toInt(), 1);
}

TEST(MenuKeys, AcceleratorsWorkWhileTheMenuBarHasTheKeys) {
    PlayDir dir;
    // With one Esc the menu is closed but the bar still has the keys when Ctrl+D arrives.
    const PlayResult r = dir.play("key Alt+H\nkey Esc\nkey Ctrl+D\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    EXPECT_EQ(dir.state("s.json")["editMode"].toInt(), 1);
}

TEST(MenuKeys, EnterInAnOpenMenuChoosesItsItemAndTheQueuedAnswerGoesToItsDialog) {
    PlayDir dir;
    oliveMap(dir);
    dir.write("other/map.bmp", bmpFile(200, 100, 24, {}, std::vector<std::uint32_t>(200 * 100, 0x808000)));
    // The answer is queued before the keys because the dialog opens while Return is handled. The
    // first map is 300 wide, so a scene width of 200 can come only from the chosen file.
    const PlayResult r = dir.play(
        QStringLiteral("dialog %1\nkey Alt+F\nkey Return\nstate s.json\n").arg(dir.path("other/map.bmp")));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    EXPECT_EQ(dir.state("s.json")["sceneWidth"].toInt(), 200);
}

TEST(MenuKeys, ArrowKeysInAnOpenMenuNeverMoveHer) {
    PlayDir dir;
    oliveMap(dir);
    // Every direction is open on this map, so an arrow key that leaked to the game would show in
    // her place or facing.
    const PlayResult r = dir.play("key Alt+H\nkey Down\nkey Left\nkey Esc\nkey Esc\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject s = dir.state("s.json");
    EXPECT_EQ(s["charX"].toInt(), 126);
    EXPECT_EQ(s["facing"].toInt(), 0);
}

class UnansweredDialog : public ::testing::TestWithParam<const char*> {};

TEST_P(UnansweredDialog, FailsItsLineAfterTheCommandReturns) {
    PlayDir dir;
    const PlayResult r =
        dir.play(QStringLiteral("key Left\n%1\nstate never.json\n").arg(QLatin1String(GetParam())));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(
        r.stderrText.contains(QStringLiteral("line 2: a file dialog opened with no answer queued for it")))
        << r.stderrText.toStdString();
    // The script stops at the failed line, so the state line after it writes nothing.
    EXPECT_TRUE(dir.state("never.json").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Commands, UnansweredDialog,
                         ::testing::Values("menu ID_BMPFILE_OPEN", "menu ID_EDITMODE_SAVE", "key Ctrl+O",
                                           "key Ctrl+S"),
                         [](const auto& info) {
                             std::string name;
                             // Dropping the other characters still leaves the four names distinct,
                             // such as "keyCtrlO" and "keyCtrlS".
                             for (const char* c = info.param; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace pamuri::testing
