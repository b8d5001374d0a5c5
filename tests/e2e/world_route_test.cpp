// The route through the bundled sample world, as the world checker writes it: it answers every
// question she can reach, each right once, and the play runner checks each of its expect lines.
// The committed route is what the checker makes of the committed world.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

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

QString committedRoute() {
    QFile f(QStringLiteral(PAMURI_SOURCE_DIR "/tests/e2e/world_route.play"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(WorldRoute, PlaysThroughTheWholeSampleWorldAndHoldsEveryCheckpoint) {
    PlayDir dir;
    copyTree(QStringLiteral(PAMURI_SOURCE_DIR "/world"), dir.path());
    const QString route = committedRoute();
    ASSERT_FALSE(route.isEmpty());
    EXPECT_GE(route.count(QStringLiteral("\nexpect ")), 40);
    // An expect line that does not hold ends the run with exit code 1 and says which.
    const PlayResult r = dir.play(route);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
}

TEST(WorldRoute, IsWhatTheCheckerMakesOfTheBundledWorld) {
    QProcess p;
    p.setWorkingDirectory(QStringLiteral(PAMURI_SOURCE_DIR "/world"));
    p.start(QStringLiteral(PAMURI_BINARY), {QStringLiteral("--route"), QStringLiteral("."),
                                            QStringLiteral("--every-question")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).toStdString(), committedRoute().toStdString())
        << "run: cd world && ../build/pamuri --route . --every-question > ../tests/e2e/world_route.play";
}

}  // namespace
}  // namespace pamuri::testing
