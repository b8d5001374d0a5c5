// The view's construction: the work bitmaps, the resources and the start directory.
#include "../support/fake_services.h"

#include <gtest/gtest.h>

namespace pamuri::testing {
namespace {

TEST(ViewConstruction, LoadsTheResourcesAndMakesTheWorkBitmaps) {
    ViewFixture f;
    EXPECT_EQ(f.state.characterBitmap.width(), 48);
    EXPECT_EQ(f.state.characterBitmap.height(), 100);
    EXPECT_EQ(f.state.shadowBitmap.height(), 50);
    EXPECT_EQ(f.state.screenBitsPerPixel, 32);
    EXPECT_EQ(f.state.startDirectory, "/start");
}

TEST(HelpCommand, OpensTheHelpFileBesideTheStartDirectory) {
    ViewFixture f;
    f.view->OnHelpUsage();
    ASSERT_EQ(f.shell.opened.size(), 1u);
    EXPECT_EQ(f.shell.opened[0], "/start/読んでね。.chm");
}

}  // namespace
}  // namespace pamuri::testing
