// The player's own world: a copy that cannot be finished is said, the installed world is played,
// and nothing half-made is left to be taken for the player's world at the next start.
#include "shell/user_world.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace pamuri {
namespace {

namespace fs = std::filesystem;

// A world of a few pictures, together larger than a megabyte.
void makeWorld(const fs::path& at) {
    fs::create_directories(at / "tekku");
    for (int i = 1; i <= 4; ++i) {
        std::ofstream out(at / "tekku" / ("tekku1-" + std::to_string(i) + ".bmp"), std::ios::binary);
        out << std::string(400 * 1024, 'p');
        std::ofstream(at / "tekku" / ("tekku1-" + std::to_string(i) + ".txt")) << "script\n";
    }
}

// What must hold when the copy failed: said, the installed world chosen, no folder made.
::testing::AssertionResult refusedCleanly(const WorldChoice& choice, const fs::path& installed, const fs::path& own) {
    if (choice.problem.isEmpty()) return ::testing::AssertionFailure() << "the failed copy is not said";
    if (choice.folder.toStdString() != installed.string())
        return ::testing::AssertionFailure() << "plays " << choice.folder.toStdString();
    for (const fs::path& left : {own, fs::path(own.string() + ".partial")})
        if (fs::exists(left)) return ::testing::AssertionFailure() << left << " is left";
    return ::testing::AssertionSuccess();
}

TEST(UserWorld, CopyOnAFullFileSystemIsSaidAndLeavesNothing) {
    QTemporaryDir dir;
    const fs::path installed = dir.filePath(QStringLiteral("installed")).toStdString();
    const fs::path data = dir.filePath(QStringLiteral("data")).toStdString();
    makeWorld(installed);
    fs::create_directories(data);
    // A one-megabyte file system of the test's own, mounted in a mount namespace of a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", data.c_str(), "tmpfs", 0, "size=1m") != 0)
            _exit(77);
        const fs::path own = data / "pamuri" / "world";
        const WorldChoice choice = chooseWorld(QString::fromStdString(installed.string()),
                                               QString::fromStdString(own.string()));
        const auto result = refusedCleanly(choice, installed, own);
        if (!result) std::fprintf(stderr, "%s\n", result.message());
        _exit(result ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Where no file system can be mounted, a file the copy cannot make (a FIFO in the world) fails it
// part way just the same.
TEST(UserWorld, CopyCutShortByAFileItCannotCopyIsSaidAndLeavesNothing) {
    QTemporaryDir dir;
    const fs::path installed = dir.filePath(QStringLiteral("installed")).toStdString();
    const fs::path own = dir.filePath(QStringLiteral("data/pamuri/world")).toStdString();
    makeWorld(installed);
    ASSERT_EQ(mkfifo((installed / "tekku" / "tekku1-2.bmp.fifo").c_str(), 0600), 0);
    const WorldChoice choice =
        chooseWorld(QString::fromStdString(installed.string()), QString::fromStdString(own.string()));
    EXPECT_TRUE(refusedCleanly(choice, installed, own));
}

TEST(UserWorld, ACompleteCopyIsThePlayersWorldAndIsKept) {
    QTemporaryDir dir;
    const fs::path installed = dir.filePath(QStringLiteral("installed")).toStdString();
    const fs::path own = dir.filePath(QStringLiteral("data/pamuri/world")).toStdString();
    makeWorld(installed);
    const QString ownText = QString::fromStdString(own.string());
    WorldChoice choice = chooseWorld(QString::fromStdString(installed.string()), ownText);
    EXPECT_TRUE(choice.problem.isEmpty()) << choice.problem.toStdString();
    EXPECT_EQ(choice.folder, ownText);
    EXPECT_EQ(fs::file_size(own / "tekku" / "tekku1-4.bmp"), 400u * 1024);
    EXPECT_FALSE(fs::exists(own.string() + ".partial"));
    fs::remove(own / "tekku" / "tekku1-2.txt");
    choice = chooseWorld(QString::fromStdString(installed.string()), ownText);
    EXPECT_EQ(choice.folder, ownText);
    EXPECT_FALSE(fs::exists(own / "tekku" / "tekku1-2.txt")) << "the player's world is copied over";
}

}  // namespace
}  // namespace pamuri
