// The count of a world's reachable questions, worked out on a thread of its own and handed to the
// game's thread.
#include "../support/bmp_writer.h"
#include "shell/question_total.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>

namespace pamuri {
namespace {

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An olive map with a red band on the right whose section asks two questions, and a yellow one on
// the left that asks none.
TEST(QuestionTotal, CountsTheQuestionsSheCanReachAndHandsTheCountToTheReceiversThread) {
    QTemporaryDir dir;
    std::vector<std::uint32_t> px(300 * 300, 0x808000);
    for (int y = 0; y < 300; ++y)
        for (int x = 250; x < 300; ++x) px[static_cast<std::size_t>(y * 300 + x)] = 0xFF0000;
    write(dir.filePath("tekku/tekku1-1.bmp"), testing::bmpFile(300, 300, 24, {}, px));
    write(dir.filePath("tekku/tekku1-1.txt"),
          QStringEncoder("CP932")(QStringLiteral("赤：いち\r\n問：１？\r\n答：1\r\n問：２？\r\n答：2\r\n赤：おしまい\r\n")));

    QObject receiver;
    int got = -1;
    Qt::HANDLE deliveredOn = nullptr;
    {
        QuestionTotal total;
        total.start(&receiver, dir.path().toStdString(), "tekku/tekku1-1", [&](int n) {
            got = n;
            deliveredOn = QThread::currentThreadId();
        });
        QElapsedTimer waited;
        waited.start();
        while (got < 0 && waited.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(got, 2);
    EXPECT_EQ(deliveredOn, QThread::currentThreadId());
}

TEST(QuestionTotal, AWorldWithoutItsFirstMapGivesNoCount) {
    QTemporaryDir dir;
    QObject receiver;
    bool called = false;
    {
        QuestionTotal total;
        total.start(&receiver, dir.path().toStdString(), "tekku/tekku1-1", [&](int) { called = true; });
    }  // waits for the thread
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace pamuri
