// こどもモード as a small child meets it: random keys and chords by the hundred thousand change no
// file, open no dialog and never leave the mode; only the parent's question does.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <random>

namespace pamuri::testing {
namespace {

void writeWorld(const PlayDir& dir) {
    std::vector<std::uint32_t> pixels(320u * 300u, 0x808000);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 40; ++x) pixels[std::size_t(y) * 320 + x] = 0xFF0000;  // a red area
    dir.write("tekku/tekku1-1.bmp", bmpFile(320, 300, 24, {}, pixels));
    dir.write("tekku/tekku2-1.bmp", bmpFile(320, 300, 24, {}, std::vector<std::uint32_t>(320u * 300u, 0x808000)));
    dir.write("tekku/tekku1-1.txt", "\x8c\x4e\x81\x46\x82\xa8\x82\xcd\x82\xe6\x82\xa4\x81\x49\r\n");
    dir.write("\xe8\xaa\xad\xe3\x82\x93\xe3\x81\xa7\xe3\x81\xad\xe3\x80\x82.chm", "help");
}

// Every file of the folder, by path and content.
QMap<QString, QByteArray> snapshot(const PlayDir& dir) {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith("run.play")) continue;
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files[path] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    return files;
}

TEST(ChildMode, HundredThousandRandomKeysAndChordsChangeNothingOpenNothingAndStayOn) {
    PlayDir dir;
    writeWorld(dir);
    QTemporaryDir out;
    // What a child's hands reach: the game's keys, every letter with Ctrl, Alt, Meta and Shift,
    // the function keys, the keys that give the menu bar the keyboard, the accelerator table.
    QStringList keys = {"Left", "Right", "Up", "Down", "Return", "Backspace", "Esc", "Space", "Tab",
                        "PgUp", "PgDown", "Home", "End", "Del", "Ins", "Alt", "Menu", "Meta",
                        "Alt+Backspace", "Shift+Del", "Ctrl+Ins", "Shift+Ins", "Ctrl+Shift+Z", "Alt+Left",
                        "Num+5", "Ctrl+Num+1"};
    for (char c = 'A'; c <= 'Z'; ++c)
        for (const char* mod : {"", "Ctrl+", "Alt+", "Meta+", "Shift+", "Ctrl+Shift+", "Ctrl+Alt+"})
            keys << QString::fromLatin1(mod) + QChar(c);
    for (char c = '0'; c <= '9'; ++c) keys << QString(QChar(c)) << QStringLiteral("Ctrl+") + QChar(c);
    for (int f = 1; f <= 12; ++f) keys << QStringLiteral("F%1").arg(f) << QStringLiteral("Shift+F%1").arg(f);
    std::mt19937 random(20);
    std::uniform_int_distribution<qsizetype> pick(0, keys.size() - 1);
    QString play;
    play.reserve(100000 * 12);
    for (int i = 0; i < 100000; ++i) play += QStringLiteral("key ") + keys[pick(random)] + u'\n';
    // The grown-ups' commands, chosen as their menu items would be: refused too.
    for (const char* id : {"ID_BMPFILE_OPEN", "ID_EDITMODE_TOGGLE", "ID_EDITMODE_SAVE", "ID_LEVEL_3", "ID_HELP_USAGE",
                           "ID_APP_EXIT", "ID_PLAYER_ADD"})
        play += QStringLiteral("menu %1\n").arg(QLatin1String(id));
    play += QStringLiteral("state %1\n").arg(out.filePath("state.json"));

    const auto before = snapshot(dir);
    const PlayResult r = dir.play(play, {"--kiosk"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    EXPECT_EQ(snapshot(dir), before);
    QFile f(out.filePath("state.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject state = QJsonDocument::fromJson(f.readAll()).object();
    EXPECT_TRUE(state["childMode"].toBool());
    EXPECT_EQ(state["editMode"].toInt(), -1);
    // No dialog of any kind: a file dialog without an answer would have failed the run.
    EXPECT_TRUE(state["questions"].toArray().isEmpty());
    EXPECT_TRUE(state["alerts"].toArray().isEmpty());
    EXPECT_TRUE(state["shellOpened"].toArray().isEmpty());
    EXPECT_EQ(state["aboutBoxes"].toInt(), 0);
    EXPECT_TRUE(state["helpWindow"].isNull());
}

TEST(ChildMode, StartsOffAndOnlyTheParentsNumberLeavesIt) {
    PlayDir dir;
    writeWorld(dir);
    const PlayResult r = dir.play(
        "state off.json\nmenu ID_CHILD_MODE\nstate on.json\n"
        "dialog 0\nmenu ID_CHILD_MODE\nstate wrong.json\n"
        "dialog cancel\nmenu ID_CHILD_MODE\nstate closed.json\n"
        "dialog parent\nmenu ID_CHILD_MODE\nstate left.json\n"
        "key Ctrl+D\nstate editing.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    EXPECT_FALSE(dir.state("off.json")["childMode"].toBool());
    EXPECT_EQ(dir.state("off.json")["title"], dir.state("on.json")["title"]);
    EXPECT_TRUE(dir.state("on.json")["childMode"].toBool());
    EXPECT_TRUE(dir.state("on.json")["questions"].toArray().isEmpty());
    const QJsonObject wrong = dir.state("wrong.json");
    EXPECT_TRUE(wrong["childMode"].toBool());
    // The number is written in kanji numerals only.
    const QString asked = wrong["questions"][0].toString();
    EXPECT_TRUE(asked.contains(QStringLiteral("千"))) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QRegularExpression(QStringLiteral("[0-9０-９]{2,}")))) << asked.toStdString();
    EXPECT_TRUE(dir.state("closed.json")["childMode"].toBool());
    EXPECT_FALSE(dir.state("left.json")["childMode"].toBool());
    EXPECT_EQ(dir.state("editing.json")["editMode"].toInt(), 1);
}

TEST(ChildMode, TurningItOnWithUnsavedPaintAsksFirstAndLeavesEditMode) {
    PlayDir dir;
    writeWorld(dir);
    const PlayResult r = dir.play(
        "key Ctrl+D\nkey Up\nkey W\ndialog cancel\nmenu ID_CHILD_MODE\nstate kept.json\n"
        "dialog discard\nmenu ID_CHILD_MODE\nstate on.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    EXPECT_FALSE(dir.state("kept.json")["childMode"].toBool());
    EXPECT_TRUE(dir.state("kept.json")["paintUnsaved"].toBool());
    const QJsonObject on = dir.state("on.json");
    EXPECT_TRUE(on["childMode"].toBool());
    EXPECT_EQ(on["editMode"].toInt(), -1);
}

}  // namespace
}  // namespace pamuri::testing
