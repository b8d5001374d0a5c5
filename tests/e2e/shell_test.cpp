// The application shell through the play runner: accelerators, commands, help, title.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QThread>
#include <QStandardPaths>
#include <QDir>
#include <QFile>
#include <QJsonArray>

namespace pamuri::testing {
namespace {

// Keys of the accelerator table that have no handler: consumed before the view's key handler, so
// they neither restart the idle timer (which every key that reaches the view does) nor move her.
TEST(Accelerators, KeysWithoutHandlerNeverReachTheKeyHandler) {
    for (const char* key : {"F6", "Shift+F6", "Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Z", "Alt+Backspace",
                            "Shift+Del", "Ctrl+Ins", "Shift+Ins", "Ctrl+P", "Ctrl+1", "Ctrl+2", "Ctrl+3",
                            "F11"}) {
        PlayDir dir;
        const PlayResult r = dir.play(QStringLiteral("key %1\nstate s.json\n").arg(QLatin1String(key)));
        ASSERT_EQ(r.exitCode, 0) << key << r.stderrText.toStdString();
        const QJsonObject s = dir.state("s.json");
        EXPECT_TRUE(s["timers"][QStringLiteral("2")].isNull()) << key;
        EXPECT_EQ(s["editMode"].toInt(), -1) << key;
    }
}

TEST(Accelerators, AnOrdinaryKeyReachesTheKeyHandler) {
    PlayDir dir;
    ASSERT_EQ(dir.play("key Left\nstate s.json\n").exitCode, 0);
    EXPECT_EQ(dir.state("s.json")["timers"][QStringLiteral("2")].toInt(), 20000);
}

TEST(Accelerators, CtrlDTogglesEditModeAndItsCheckMark) {
    PlayDir dir;
    ASSERT_EQ(dir.play("key Ctrl+D\nstate on.json\nmenu ID_EDITMODE_TOGGLE\nstate off.json\n").exitCode, 0);
    EXPECT_EQ(dir.state("on.json")["editMode"].toInt(), 1);
    EXPECT_TRUE(dir.state("on.json")["checked"][QStringLiteral("ID_EDITMODE_TOGGLE")].toBool());
    EXPECT_EQ(dir.state("off.json")["editMode"].toInt(), -1);
    EXPECT_FALSE(dir.state("off.json")["checked"][QStringLiteral("ID_EDITMODE_TOGGLE")].toBool());
}

TEST(NewDocument, CtrlNRepaintsAndLeavesTheGameStateAsItWas) {
    PlayDir dir;
    ASSERT_EQ(dir.play("key Left\nstate before.json\nkey Ctrl+N\nstate after.json\n").exitCode, 0);
    QJsonObject before = dir.state("before.json"), after = dir.state("after.json");
    EXPECT_EQ(before, after);
}

TEST(Help, OpensTheHelpFileBesideTheStartDirectoryEvenWhenItIsLong) {
    PlayDir dir;
    QString deep;
    for (int i = 0; i < 12; ++i) deep += QStringLiteral("とても長いフォルダの名前/");
    ASSERT_TRUE(QDir().mkpath(dir.path(deep)));
    dir.write(deep + QStringLiteral("読んでね。.chm"), "help");
    // Run from the deep folder: it is the start directory.
    ASSERT_EQ(dir.play("menu ID_HELP_USAGE\nstate s.json\n", {}, deep).exitCode, 0);
    const QJsonObject s = dir.state(deep + "s.json");
    const QString start = QDir(dir.path(deep)).absolutePath();
    EXPECT_GT(start.toUtf8().size(), 256);
    ASSERT_EQ(s["shellOpened"].toArray().size(), 1);
    EXPECT_EQ(s["shellOpened"][0].toString(), start + QStringLiteral("/読んでね。.chm"));
    EXPECT_EQ(s["alerts"].toArray().size(), 0);
    EXPECT_TRUE(s["helpWindow"].isNull());
}

// A world without a help file of its own gets the game's help in a window of the game, which the
// runner makes (its text loaded from the resources) but never shows.
TEST(Help, WithoutAHelpFileShowsTheGamesOwnHelpWindow) {
    PlayDir dir;
    ASSERT_EQ(dir.play("state before.json\nmenu ID_HELP_USAGE\nmenu ID_HELP_USAGE\nstate s.json\n").exitCode, 0);
    EXPECT_TRUE(dir.state("before.json")["helpWindow"].isNull());
    const QJsonObject s = dir.state("s.json");
    EXPECT_EQ(s["shellOpened"].toArray().size(), 0);
    EXPECT_EQ(s["alerts"].toArray().size(), 0);
    EXPECT_EQ(s["helpWindow"]["title"].toString(), QStringLiteral("Pamuri の使い方"));
    EXPECT_EQ(s["helpWindow"]["shown"].toInt(), 2);
    EXPECT_GT(s["helpWindow"]["characters"].toInt(), 1500);
}

TEST(CommandLine, AFileNameChangesOnlyTheTitle) {
    PlayDir dir;
    dir.write("notes.txt", "anything");
    PlayDir plain;
    ASSERT_EQ(plain.play("state s.json\n").exitCode, 0);
    ASSERT_EQ(dir.play("state s.json\n", {QStringLiteral("notes.txt")}).exitCode, 0);
    QJsonObject with = dir.state("s.json"), without = plain.state("s.json");
    EXPECT_EQ(with["title"].toString(), QStringLiteral("notes.txt - Pamuri ♪"));
    for (const QString& key : {QStringLiteral("title"), QStringLiteral("startDirectory")}) {
        with.remove(key);
        without.remove(key);
    }
    EXPECT_EQ(with, without);
}

TEST(CommandLine, AFileThatCannotBeOpenedEndsTheProgramWithAMessage) {
    PlayDir dir;
    const PlayResult r = dir.play("state s.json\n", {QStringLiteral("missing.txt")});
    EXPECT_EQ(r.exitCode, 1);
}

TEST(PlayRunner, ABadLineEndsTheRunWithItsNumberAndReason) {
    PlayDir dir;
    const PlayResult r = dir.play("# comment\n\nkey Left\nfly away\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.stderrText.contains(QStringLiteral("line 4: unknown command: fly")))
        << r.stderrText.toStdString();
}

// Under a display with no window manager the window never becomes active and Qt leaves its menu
// shortcuts alone: the runner still delivers them to their commands, never to the view as plain keys.
TEST(PlayRunner, AShortcutReachesItsCommandWithoutAWindowManager) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "no xvfb-run";
    PlayDir dir;
    dir.write("p.play", "key Left\nkey Ctrl+D\nstate s.json\n");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path(QStringLiteral(".config")));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(xvfb, {QStringLiteral("-a"), QStringLiteral(PAMURI_BINARY), QStringLiteral("--play"), dir.path("p.play")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (err.contains(QStringLiteral("could not connect to display"))) GTEST_SKIP() << err.toStdString();
    ASSERT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(dir.state("s.json")["checked"].toObject()[QStringLiteral("ID_EDITMODE_TOGGLE")].toBool());
}

// copy reads regular files only, and none beyond the largest picture's size: a device would be read
// until memory runs out.
TEST(PlayRunner, CopyTakesRegularFilesOfAPicturesSizeOnly) {
    PlayDir dir;
    QFile big(dir.path("big.bmp"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(321LL * 1024 * 1024));  // sparse: nothing is written
    big.close();
    struct Case {
        const char* line;
        const char* said;
    };
    for (const Case& c : {Case{"copy /dev/full x.bmp", "line 2: cannot copy /dev/full: not a regular file"},
                          Case{"copy /dev/zero x.bmp", "line 2: cannot copy /dev/zero: not a regular file"},
                          Case{"copy . x.bmp", "line 2: cannot copy .: not a regular file"},
                          Case{"copy big.bmp x.bmp", "line 2: cannot copy big.bmp: larger than 320 MiB"}}) {
        const PlayResult r = dir.play(QStringLiteral("key Left\n") + QString::fromLatin1(c.line) + "\n");
        EXPECT_EQ(r.exitCode, 2) << c.line;
        EXPECT_TRUE(r.stderrText.contains(QString::fromLatin1(c.said))) << r.stderrText.toStdString();
    }
}

// A play file through a pipe (a shell's <(...) or /dev/stdin) runs every line, and one that never
// ends is refused rather than read into memory.
TEST(PlayRunner, APipedPlayFileRunsItsLinesAndAnEndlessOneIsRefused) {
    PlayDir dir;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path(QStringLiteral(".config")));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(PAMURI_BINARY), {QStringLiteral("--play"), QStringLiteral("/dev/stdin")});
    ASSERT_TRUE(p.waitForStarted());
    QThread::msleep(300);  // the runner is waiting on the pipe before anything comes
    p.write("\xef\xbb\xbf# a BOM first\nkey Left\nexpect level=3\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("line 3: expected level=3, got 0"));

    QProcess zero;
    zero.setProcessEnvironment(env);
    zero.start(QStringLiteral(PAMURI_BINARY), {QStringLiteral("--play"), QStringLiteral("/dev/zero")});
    ASSERT_TRUE(zero.waitForFinished(60000));
    EXPECT_EQ(zero.exitCode(), 2);
    EXPECT_TRUE(zero.readAllStandardError().contains("longer than a play file can be"));
}

TEST(PlayRunner, ExitPlaysTheFarewellAndEndsTheRun) {
    PlayDir dir;
    const PlayResult r = dir.play("menu ID_APP_EXIT\nstate never.json\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(dir.state("never.json").isEmpty());
}

TEST(Keys, KeysOutsideTheGamesTableStillReachTheKeyHandlerButAltKeysDoNot) {
    PlayDir dir;
    dir.write("tekku/tekku1-1.bmp",
              bmpFile(300, 300, 24, {}, std::vector<std::uint32_t>(300 * 300, 0x808000)));
    ASSERT_EQ(dir.play("key Space\nstate space.json\nkey Alt+Down\nstate alt.json\n").exitCode, 0);
    EXPECT_EQ(dir.state("space.json")["timers"][QStringLiteral("2")].toInt(), 20000);
    EXPECT_EQ(dir.state("alt.json")["charY"].toInt(), 180);  // not moved
    EXPECT_EQ(dir.state("alt.json")["facing"].toInt(), 0);
}

// A change of the window's size, shrinking too, clears and repaints the whole view: the message
// box is drawn anew to the new edges.
TEST(Resize, ShrinkingRepaintsTheMessageBoxToTheNewEdges) {
    PlayDir dir;
    ASSERT_EQ(dir.play("resize 700 560\nscreenshot s.png\n").exitCode, 0);
    const QImage shot = dir.screenshot("s.png");
    ASSERT_EQ(shot.size(), QSize(700, 560));
    const QRgb frame = qRgb(0, 0, 192);
    EXPECT_EQ(shot.pixel(697, 400), frame);  // right edge of the frame at W - 5 (+-5)
    EXPECT_EQ(shot.pixel(400, 557), frame);  // bottom edge at H - 5
    EXPECT_NE(shot.pixel(680, 400), frame);  // inside the box
}

TEST(PlayRunner, AResizeTheWindowCannotTakeEndsTheRun) {
    PlayDir dir;
    const PlayResult r = dir.play("resize 0 0\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.stderrText.contains(QStringLiteral("line 1: the view cannot be 0 x 0")))
        << r.stderrText.toStdString();
}

TEST(LevelMenu, TheCheckMarkFollowsTheChosenLevel) {
    PlayDir dir;
    ASSERT_EQ(dir.play("state zero.json\nmenu ID_LEVEL_2\nstate two.json\n").exitCode, 0);
    const QJsonObject zero = dir.state("zero.json")["checked"].toObject();
    const QJsonObject two = dir.state("two.json")["checked"].toObject();
    for (const char* id : {"ID_LEVEL_1", "ID_LEVEL_2", "ID_LEVEL_3"}) {
        EXPECT_FALSE(zero[QLatin1String(id)].toBool()) << id;
        EXPECT_EQ(two[QLatin1String(id)].toBool(), std::string(id) == "ID_LEVEL_2") << id;
    }
    EXPECT_EQ(dir.state("two.json")["level"].toInt(), 2);
}

}  // namespace
}  // namespace pamuri::testing
