// The view's construction: the work bitmaps, the resources and the start directory.
#include "../support/fake_services.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace pamuri::testing {
namespace {

// Checks what a newly built view leaves in the shared state, then which way the help command goes:
// a help file found in the start directory is opened through the shell, otherwise the shell shows
// its own help. Each help test expects exactly one of the two.
TEST(ViewConstruction, LoadsTheResourcesAndMakesTheWorkBitmaps) {
    ViewFixture f;
    EXPECT_EQ(f.state.characterBitmap.width(), 48);
    EXPECT_EQ(f.state.characterBitmap.height(), 100);
    EXPECT_EQ(f.state.shadowBitmap.height(), 50);
    EXPECT_EQ(f.state.screenBitsPerPixel, 32);
    EXPECT_EQ(f.state.startDirectory, "/start");
}

TEST(HelpCommand, OpensTheHelpFileBesideTheStartDirectoryWhenItIsThere) {
    QTemporaryDir start;
    ASSERT_TRUE(start.isValid());
    QFile chm(start.filePath(QStringLiteral("読んでね。.chm")));
    ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
    chm.close();
    ViewFixture f;
    // Replaced after the view is built, so the command has to look at startDirectory when it runs.
    f.state.startDirectory = start.path().toStdString();
    f.view->OnHelpUsage();
    ASSERT_EQ(f.shell.opened.size(), 1u);
    EXPECT_EQ(f.shell.opened[0], start.path().toStdString() + "/読んでね。.chm");
    EXPECT_EQ(f.shell.helpShown, 0);
}

TEST(HelpCommand, ShowsTheGamesOwnHelpWhenTheStartDirectoryHasNoHelpFile) {
    ViewFixture f;  // started in /start, which holds nothing
    f.view->OnHelpUsage();
    EXPECT_TRUE(f.shell.opened.empty());
    EXPECT_EQ(f.shell.helpShown, 1);
}

}  // namespace
}  // namespace pamuri::testing
