// The route through the bundled sample world, played by the play runner: talks, quizzes answered
// right and wrong, levels raised, neighbouring maps, the wrapping row, a dead end and the passage
// out and back. The route file says at each checkpoint what the state must hold.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace pamuri::testing {
namespace {

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
    }
}

// "name=value" pairs of an expect line; values are numbers, words or 'quoted texts'.
QList<QPair<QString, QString>> expectations(const QString& line) {
    static const QRegularExpression pair(QStringLiteral("(\\w+)=('([^']*)'|\\S*)"));
    QList<QPair<QString, QString>> out;
    for (const auto& m : pair.globalMatch(line.mid(QStringLiteral("# expect").size())))
        out.append({m.captured(1), m.captured(3).isNull() ? m.captured(2) : m.captured(3)});
    return out;
}

QString actual(const QJsonObject& state, const QString& field) {
    const QJsonValue v = state[field];
    if (v.isDouble()) return QString::number(v.toInt());
    QString s = v.toString();
    if (s.endsWith(QStringLiteral("\r\n"))) s.chop(2);  // script lines keep their line end
    return s;
}

TEST(WorldRoute, PlaysThroughTheWholeSampleWorld) {
    PlayDir dir;
    copyTree(QStringLiteral(PAMURI_SOURCE_DIR "/world"), dir.path());
    QFile f(QStringLiteral(PAMURI_SOURCE_DIR "/tests/e2e/world_route.play"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString route =
        QString::fromUtf8(f.readAll()).replace(QStringLiteral("/tmp/world-route-"), dir.path() + "/route-");

    const PlayResult r = dir.play(route);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();

    int checkpoints = 0;
    QList<QPair<QString, QString>> pending;
    int lineNumber = 0;
    for (const QString& line : route.split(u'\n')) {
        ++lineNumber;
        if (line.startsWith(QStringLiteral("# expect"))) pending = expectations(line);
        if (!line.startsWith(QStringLiteral("state ")) || pending.isEmpty()) continue;
        const QJsonObject state = dir.state(line.mid(6).trimmed().mid(dir.path().size() + 1));
        ASSERT_FALSE(state.isEmpty()) << "line " << lineNumber;
        for (const auto& [field, want] : pending)
            EXPECT_EQ(actual(state, field).toStdString(), want.toStdString())
                << field.toStdString() << " at line " << lineNumber;
        pending.clear();
        ++checkpoints;
    }
    EXPECT_GE(checkpoints, 80);
}

}  // namespace
}  // namespace pamuri::testing
