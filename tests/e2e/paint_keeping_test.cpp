// Unsaved paint is never dropped without the author's word: every way of leaving the picture asks
// (save, discard, cancel), undo and redo go back to the file's pixels byte for byte, and a copy
// kept aside survives the game being killed.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QThread>
#include <ostream>

namespace pamuri::testing {
namespace {

constexpr int kWidth = 320, kHeight = 300;
constexpr std::uint32_t kOlive = 0x808000, kMagenta = 0xFF00FF;

// Two maps side by side on a grid line; the first has a passage band on its left, which at
// level 2 leads round the line to the second.
void writeWorld(const PlayDir& dir) {
    std::vector<std::uint32_t> first(std::size_t(kWidth) * kHeight, kOlive), second = first;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 110; ++x) first[std::size_t(y) * kWidth + x] = kMagenta;
    dir.write("m/m1-1.bmp", bmpFile(kWidth, kHeight, 24, {}, first));
    dir.write("m/m2-1.bmp", bmpFile(kWidth, kHeight, 24, {}, second));
}

QByteArray bytesOf(const PlayDir& dir, const QString& relative) {
    QFile f(dir.path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Edit mode on, one step up, and white painted ahead of her: a stroke not saved.
const QString kPaint = QStringLiteral("start m/m1-1\nmenu ID_LEVEL_2\nkey Ctrl+D\nkey Up\nkey W\nstate painted.json\n");

struct Path {
    const char* name;
    const char* before;  // the answers the path needs besides the question's, before it
    const char* keys;
    const char* afterSave;     // file dialog answers after "save"
    const char* afterDiscard;  // file dialog answers after "discard"
    const char* leftMap;       // where she is once the paint was let go ("" when the game closed)
};

const Path kPaths[] = {
    {"close", "", "menu ID_APP_EXIT", "dialog saved.bmp\n", "", ""},
    {"open", "", "key Ctrl+O", "dialog saved.bmp\ndialog m/m2-1.bmp\n", "dialog m/m2-1.bmp\n", "m/m2-1"},
    {"edge", "", "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right",
     "dialog saved.bmp\n", "", "m/m2-1"},
    {"passage", "", "key Left", "dialog saved.bmp\n", "", "m/m2-1"},
    {"reload", "", "key F5", "dialog saved.bmp\n", "", "m/m1-1"},
    {"watcher", "", "copy m/m1-1.bmp m/m1-1.bmp\nawaitreload", "dialog saved.bmp\n", "", "m/m1-1"},
};

std::ostream& operator<<(std::ostream& out, const Path& p) { return out << p.name; }

class DiscardQuestion : public ::testing::TestWithParam<Path> {};

TEST_P(DiscardQuestion, SaveDiscardAndCancelEachDoWhatTheySay) {
    const Path& path = GetParam();
    for (const char* answer : {"save", "discard", "cancel"}) {
        SCOPED_TRACE(answer);
        PlayDir dir;
        writeWorld(dir);
        const QString answers = QStringLiteral("dialog %1\n").arg(QLatin1String(answer)) +
                                QLatin1String(answer == std::string("save") ? path.afterSave
                                              : answer == std::string("discard") ? path.afterDiscard
                                                                                 : "");
        const PlayResult r = dir.play(kPaint + answers + QLatin1String(path.keys) + "\nstate after.json\n");
        ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
        const QJsonObject painted = dir.state("painted.json");
        EXPECT_TRUE(painted["paintUnsaved"].toBool());
        EXPECT_TRUE(painted["title"].toString().startsWith(u'*'));

        const bool closed = std::string(path.leftMap).empty() && std::string(answer) != "cancel";
        EXPECT_EQ(QFile::exists(dir.path("after.json")), !closed);
        EXPECT_EQ(QFile::exists(dir.path("saved.bmp")), std::string(answer) == "save");
        if (closed) continue;
        const QJsonObject after = dir.state("after.json");
        ASSERT_EQ(after["questions"].toArray().size(), 1);
        EXPECT_TRUE(after["questions"][0].toString().contains(QStringLiteral("「m1-1」")));
        if (std::string(answer) == "cancel") {
            // Everything as it was: the paint, the map, her place and the way back.
            EXPECT_TRUE(after["paintUnsaved"].toBool());
            EXPECT_EQ(after["mapBaseName"].toString(), "m/m1-1");
            EXPECT_EQ(after["returnX"].toInt(), -1);
            if (std::string(path.name) != "edge") {
                EXPECT_EQ(after["charX"].toInt(), painted["charX"].toInt());
                EXPECT_EQ(after["charY"].toInt(), painted["charY"].toInt());
            }
        } else {
            EXPECT_FALSE(after["paintUnsaved"].toBool());
            EXPECT_FALSE(after["title"].toString().startsWith(u'*'));
            EXPECT_EQ(after["mapBaseName"].toString(), QLatin1String(path.leftMap));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, DiscardQuestion, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiscardQuestion, WithoutAnAnswerQueuedTheRunFailsAndKeepsThePaint) {
    PlayDir dir;
    writeWorld(dir);
    const PlayResult r = dir.play(kPaint + "key Ctrl+O\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.stderrText.contains(QStringLiteral("no answer queued"))) << r.stderrText.toStdString();
    // The file dialog never opened: the question kept everything.
    EXPECT_FALSE(r.stderrText.contains(QStringLiteral("file dialog")));
}

TEST(PaintUndo, TakesEveryKeyBackToTheFilesPixelsAfterASaveAndAReload) {
    PlayDir dir;
    writeWorld(dir);
    // Every paint key and C/D, some twice on the same pixels; then all taken back, all made again.
    const QString keys = QStringLiteral("key B\nkey R\nkey Y\nkey E\nkey M\nkey O\nkey G\nkey S\nkey P\nkey W\n"
                                        "key C\nkey C\nkey D\nkey Right\nkey D\nkey Up\nkey C\n");
    QString undoAll, redoAll;
    for (int i = 0; i < 17; ++i) undoAll += QStringLiteral("key Ctrl+Z\n");
    for (int i = 0; i < 17; ++i) redoAll += i % 2 ? QStringLiteral("key Ctrl+Y\n") : QStringLiteral("key Ctrl+Shift+Z\n");
    const PlayResult r = dir.play(
        QStringLiteral("start m/m1-1\nkey Ctrl+D\nkey Up\ndialog loaded.bmp\nkey Ctrl+S\n") + keys +
        "dialog painted.bmp\nkey Ctrl+S\n" +
        // Back to the save, not beyond it: nothing to take back once saved.
        undoAll + "state atsave.json\n" + keys + undoAll + "dialog undone.bmp\nkey Ctrl+S\n" + keys +
        "key Ctrl+D\nkey Ctrl+Z\nkey Ctrl+D\nstate outside.json\n" + undoAll + redoAll +
        "dialog redone.bmp\nkey Ctrl+S\n" +
        // After a reload, back to the file as read again.
        keys + "dialog discard\nkey F5\n" + keys + undoAll + "dialog reloaded.bmp\nkey Ctrl+S\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    EXPECT_NE(bytesOf(dir, "painted.bmp"), bytesOf(dir, "loaded.bmp"));
    EXPECT_FALSE(dir.state("atsave.json")["paintUnsaved"].toBool());
    EXPECT_EQ(bytesOf(dir, "undone.bmp"), bytesOf(dir, "painted.bmp"));
    // Outside edit mode Ctrl+Z takes nothing back.
    EXPECT_TRUE(dir.state("outside.json")["paintUnsaved"].toBool());
    EXPECT_EQ(bytesOf(dir, "reloaded.bmp"), bytesOf(dir, "loaded.bmp"));
}

TEST(PaintUndo, RedoMakesThePaintAgainByteForByte) {
    PlayDir dir;
    writeWorld(dir);
    const QString strokes = QStringLiteral("start m/m1-1\nkey Ctrl+D\nkey Up\nkey W\nkey C\nkey Left\nkey D\nkey D\nkey Up\nkey G\n");
    ASSERT_EQ(dir.play(strokes + "dialog reference.bmp\nkey Ctrl+S\n").exitCode, 0);
    // Taken back and made again by the keys and by the menu's items.
    const PlayResult r = dir.play(strokes +
                                  "key Ctrl+Z\nmenu ID_EDIT_UNDO\nkey Ctrl+Z\ndialog undone.bmp\nkey Ctrl+S\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const PlayResult again = dir.play(strokes + "key Ctrl+Z\nmenu ID_EDIT_UNDO\nkey Ctrl+Z\nmenu ID_EDIT_REDO\n"
                                      "key Ctrl+Y\nstate redone.json\nkey Ctrl+Shift+Z\nkey Ctrl+Y\n"
                                      "dialog again.bmp\nkey Ctrl+S\n");
    ASSERT_EQ(again.exitCode, 0) << again.stderrText.toStdString();
    EXPECT_TRUE(dir.state("redone.json")["paintUnsaved"].toBool());
    EXPECT_NE(bytesOf(dir, "undone.bmp"), bytesOf(dir, "reference.bmp"));
    // One redo more than there is to make again changes nothing.
    EXPECT_EQ(bytesOf(dir, "again.bmp"), bytesOf(dir, "reference.bmp"));
}

// The painted picture is kept aside after each stroke, and survives a kill -9: the next start
// offers it, and restoring gives the painted pixels byte for byte.
TEST(PaintRecovery, SurvivesKillNineAndIsOfferedAndRemovedAfterASave) {
    PlayDir dir;
    writeWorld(dir);
    const QString strokes = QStringLiteral("start m/m1-1\nkey Ctrl+D\nkey Up\nkey W\nkey Left\nkey B\nkey C\n");
    // What the strokes make, saved in a run of its own.
    ASSERT_EQ(dir.play(strokes + "dialog reference.bmp\nkey Ctrl+S\n").exitCode, 0);

    dir.write("kill.play", (QStringLiteral("recovery on\n") + strokes + "awaitreload 60000\n").toUtf8());
    QProcess game;
    game.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", dir.path(".config"));
    env.insert("XDG_STATE_HOME", dir.path(".state"));
    game.setProcessEnvironment(env);
    game.start(PAMURI_BINARY, {"--play", "kill.play"});
    ASSERT_TRUE(game.waitForStarted());
    const QDir recovery(dir.path(".state/pamuri/recovery"));
    // Three strokes make three writes; the last is there once the file stops changing.
    QByteArray kept;
    for (int i = 0; i < 300; ++i) {
        QThread::msleep(100);
        const QStringList files = recovery.entryList({"*.png"}, QDir::Files);
        if (files.size() != 1) continue;
        QFile f(recovery.filePath(files[0]));
        if (f.open(QIODevice::ReadOnly) && f.readAll() == kept && !kept.isEmpty()) break;
        f.seek(0);
        kept = f.readAll();
    }
    game.kill();  // SIGKILL: no handler runs
    game.waitForFinished();
    ASSERT_EQ(recovery.entryList({"*.png"}, QDir::Files).size(), 1);

    const PlayResult r = dir.play(QStringLiteral("dialog restore\nrecovery on\nstate restored.json\n"
                                                 "dialog restored.bmp\nkey Ctrl+S\nstate saved.json\n"));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject restored = dir.state("restored.json");
    EXPECT_EQ(restored["mapBaseName"].toString(), "m/m1-1");
    EXPECT_TRUE(restored["paintUnsaved"].toBool());
    EXPECT_TRUE(restored["questions"][0].toString().startsWith(QStringLiteral("前回 保存されなかった 絵が あります")));
    EXPECT_EQ(bytesOf(dir, "restored.bmp"), bytesOf(dir, "reference.bmp"));
    EXPECT_TRUE(recovery.entryList({"*.png"}, QDir::Files).isEmpty());
}

TEST(PaintRecovery, DiscardRemovesTheKeptCopyAndLaterKeepsIt) {
    PlayDir dir;
    writeWorld(dir);
    const QDir recovery(dir.path(".state/pamuri/recovery"));
    // A close answered "保存しない" leaves nothing behind; a crash leaves the copy, which "あとで"
    // keeps and "保存しない" removes.
    ASSERT_EQ(dir.play("recovery on\nstart m/m1-1\nkey Ctrl+D\nkey Up\nkey W\ndialog discard\nmenu ID_APP_EXIT\n").exitCode, 0);
    EXPECT_TRUE(recovery.entryList({"*.png"}, QDir::Files).isEmpty());
    dir.write(".state/pamuri/recovery/broken.png", "not a picture");
    ASSERT_EQ(dir.play("recovery on\nstart m/m1-1\nkey Ctrl+D\nkey Up\nkey W\nstate painted.json\n").exitCode, 0);
    EXPECT_EQ(recovery.entryList({"*.png"}, QDir::Files).size(), 1);  // the broken one is gone
    ASSERT_EQ(dir.play("dialog later\nrecovery on\n").exitCode, 0);
    EXPECT_EQ(recovery.entryList({"*.png"}, QDir::Files).size(), 1);
    ASSERT_EQ(dir.play("dialog discard\nrecovery on\nstate after.json\n").exitCode, 0);
    EXPECT_TRUE(recovery.entryList({"*.png"}, QDir::Files).isEmpty());
    EXPECT_FALSE(dir.state("after.json")["paintUnsaved"].toBool());
}

}  // namespace
}  // namespace pamuri::testing
