// The route through the bundled sample world, as the world checker writes it: it answers every
// question she can reach, each right once, and the play runner checks each of its expect lines.
// The committed route is what the checker makes of the committed world.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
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

QString routeOf(const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(QStringLiteral(PAMURI_SOURCE_DIR "/world"));
    p.start(QStringLiteral(PAMURI_BINARY), QStringList{QStringLiteral("--route"), QStringLiteral(".")} + args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The sky garden's circle takes her back to the shrine's circle, where no step but one down
// sends her anywhere; a step down and up again is the way to the sky once more.
TEST(WorldRoute, TheSkyGardensCircleBringsHerBackToTheShrineToStay) {
    PlayDir dir;
    copyTree(QStringLiteral(PAMURI_SOURCE_DIR "/world"), dir.path());
    const QString back = routeOf({QStringLiteral("--to"), QStringLiteral("tekku/tekku1-2:288,127")});
    ASSERT_FALSE(back.isEmpty());
    const PlayResult r = dir.play(back + "\nkey Up\nkey Left\nkey Right\nstate stays.json\nkey Down\nkey Up\n"
                                        "state again.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject stays = dir.state("stays.json");
    EXPECT_EQ(stays["mapBaseName"].toString(), QStringLiteral("tekku/tekku1-2"));
    EXPECT_EQ(stays["charX"].toInt(), 288);
    EXPECT_EQ(stays["charY"].toInt(), 127);
    EXPECT_EQ(dir.state("again.json")["mapBaseName"].toString(), QStringLiteral("tekku/tekku1-3"));
}

// For small children, the route through every question ends with the ending, and only there.
TEST(WorldRoute, WithTheOptionForSmallChildrenTheLastRightAnswerBringsTheEnding) {
    PlayDir dir;
    copyTree(QStringLiteral(PAMURI_SOURCE_DIR "/world"), dir.path());
    QString route = committedRoute();
    ASSERT_FALSE(route.isEmpty());
    const qsizetype last = route.lastIndexOf(QStringLiteral("\nkey "));
    ASSERT_GT(last, 0);
    route.insert(route.indexOf(u'\n', route.indexOf(QStringLiteral("\nstart ")) + 1) + 1,
                 QStringLiteral("option kind on\n"));
    const qsizetype beforeLast = route.lastIndexOf(QStringLiteral("\nkey "));
    route.insert(beforeLast + 1, QStringLiteral("state before.json\n"));
    route += QStringLiteral("\nstate after.json\n");
    const PlayResult r = dir.play(route);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const auto heard = [&](const char* file) {
        int jingles = 0;
        for (const QJsonValue v : dir.state(file)["sounds"].toArray()) jingles += v.toInt() == 154;
        return jingles;
    };
    EXPECT_EQ(heard("before.json"), 0);
    EXPECT_EQ(heard("after.json"), 1);
    EXPECT_EQ(dir.state("after.json")["messageText"].toString(), QStringLiteral("ぜんぶ できたね！"));
}

}  // namespace
}  // namespace pamuri::testing
