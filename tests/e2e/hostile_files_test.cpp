// Files a user can give that must neither hang the game nor take memory without bound: a FIFO
// chosen in the open dialog, pictures claiming sizes beyond the limits, and a view resized past them.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace pamuri::testing {
namespace {

const QString kFirstMap = QStringLiteral("tekku/tekku1-1.bmp");

QString unreadable(const QString& path) {
    return QStringLiteral("絵ファイル：%1 が、読めないよ。").arg(path);
}

TEST(HostileFiles, AFifoChosenInTheOpenDialogIsAnUnreadablePictureAndTheSceneStays) {
    PlayDir dir;
    dir.write(kFirstMap, bmpFile(300, 200, 24, {}, std::vector<std::uint32_t>(300 * 200, 0x808000)));
    const QString fifo = dir.path("pipe.bmp");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const PlayResult r =
        dir.play(QStringLiteral("dialog %1\nmenu ID_BMPFILE_OPEN\nstate s.json\n").arg(fifo));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject s = dir.state("s.json");
    EXPECT_EQ(s["messageText"].toString(), unreadable(fifo));
    EXPECT_EQ(s["speakerTag"].toString(), QStringLiteral("蛙"));
    EXPECT_EQ(s["sceneHeight"].toInt(), 200);  // the old scene
}

// 64 bytes that claim 16000 x 16000 pixels of run-length data.
TEST(HostileFiles, AnRleHeaderClaimingAHugePictureIsRefusedAtOnce) {
    QByteArray bmp = bmpFile(1, 1, 8, {0x000000, 0xFFFFFF}, {0});
    bmp.truncate(14 + 40 + 8);
    bmp += QByteArray::fromHex("0001");
    for (int at : {18, 22})
        for (int i = 0; i < 4; ++i) bmp[at + i] = char((16000u >> (8 * i)) & 0xFF);
    bmp[30] = 1;  // BI_RLE8
    PlayDir dir;
    dir.write(kFirstMap, bmp);
    const PlayResult r = dir.play("state s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject s = dir.state("s.json");
    EXPECT_EQ(s["messageText"].toString(), unreadable(QStringLiteral("tekku/tekku1-1.bmp")));
    EXPECT_LT(s["window"]["width"].toInt(), 2000);  // the start screen's window
}

TEST(HostileFiles, AResizeBeyondThePictureLimitsEndsTheRun) {
    for (const char* size : {"16385 100", "100 16385", "16384 4097"}) {
        PlayDir dir;
        const PlayResult r = dir.play(QStringLiteral("resize %1\n").arg(QLatin1String(size)));
        EXPECT_EQ(r.exitCode, 2) << size;
        EXPECT_TRUE(r.stderrText.contains(QStringLiteral("line 1: the view cannot be")))
            << r.stderrText.toStdString();
    }
}

}  // namespace
}  // namespace pamuri::testing
