// The edit mode switch with its check mark, and the mouse probe of the scene buffer's colours.
#include "../support/fake_services.h"

#include <gtest/gtest.h>

#include <QImage>

namespace pamuri::testing {
namespace {

TEST(EditModeToggle, SwitchesOnAndOffAndAsksForAFullRepaintEachTime) {
    ViewFixture f;
    EXPECT_EQ(f.state.editMode, -1);
    EXPECT_FALSE(f.view->OnUpdateEditmodeToggle());
    f.view->OnEditmodeToggle();
    EXPECT_EQ(f.state.editMode, 1);
    EXPECT_TRUE(f.view->OnUpdateEditmodeToggle());
    EXPECT_EQ(f.frame.invalidations, 1);
    f.view->OnEditmodeToggle();
    EXPECT_EQ(f.state.editMode, -1);
    EXPECT_FALSE(f.view->OnUpdateEditmodeToggle());
    EXPECT_EQ(f.frame.invalidations, 2);
}

TEST(EditModeToggle, ChangesNothingButTheMode) {
    ViewFixture f;
    f.state.sceneBitmap = Bitmap(30, 20);
    f.state.sceneBitmap.setPixel(3, 4, RGB(255, 0, 0));
    const QImage scene = f.state.sceneBitmap.image().copy();
    const QImage window = f.view->surface().image().copy();
    f.view->OnEditmodeToggle();
    EXPECT_EQ(f.state.sceneBitmap.image(), scene);
    EXPECT_EQ(f.view->surface().image(), window);  // the repaint comes later, through the frame
    EXPECT_EQ(f.state.messageText, mb("おぱむりに行こう♪"));
}

// A 300 by 300 scene: white, with a red block, a blue block and a black one.
void paintScene(ViewFixture& f) {
    f.state.sceneBitmap = Bitmap(300, 300);
    f.state.sceneBitmap.image().fill(qRgb(255, 255, 255));
    Dc dc(f.state.sceneBitmap);
    dc.fillRect(Rect{100, 30, 140, 60}, RGB(255, 0, 0));
    dc.fillRect(Rect{200, 30, 240, 60}, RGB(0, 0, 255));
    dc.fillRect(Rect{0, 200, 40, 240}, RGB(0, 0, 0));
}

TEST(MouseProbe, DoesNothingWhileEditModeIsOff) {
    ViewFixture f;
    paintScene(f);
    f.state.speakerTag = mb("君");
    const QImage window = f.view->surface().image().copy();
    f.view->OnLButtonDown(0, 120, 45);
    EXPECT_EQ(f.state.messageText, mb("おぱむりに行こう♪"));
    EXPECT_EQ(f.state.speakerTag, mb("君"));
    EXPECT_EQ(f.view->surface().image(), window);
}

struct ProbeCase {
    const char* name;
    int x, y;
    const char* text;  // UTF-8
};

class MouseProbeReport : public ::testing::TestWithParam<ProbeCase> {};

// The report's text and the frog's tag are ProbeReport's; these pin what the click hands it.
TEST_P(MouseProbeReport, ShowsTheClickedPointAndTheSceneColourThere) {
    const ProbeCase c = GetParam();
    ViewFixture f;
    paintScene(f);
    f.state.editMode = 1;
    f.view->OnLButtonDown(0, c.x, c.y);
    EXPECT_EQ(fromCp932(f.state.messageText), QString::fromUtf8(c.text));
    EXPECT_EQ(f.state.speakerTag, mb("蛙"));
}

INSTANTIATE_TEST_SUITE_P(
    Points, MouseProbeReport,
    ::testing::Values(
        ProbeCase{"Red", 120, 45, "マウス座標=（120，45）\n色=（Ｒ：255　Ｇ：0　Ｂ：0）：255"},
        ProbeCase{"Blue", 210, 40, "マウス座標=（210，40）\n色=（Ｒ：0　Ｇ：0　Ｂ：255）：16711680"},
        ProbeCase{"Black", 0, 200, "マウス座標=（0，200）\n色=（Ｒ：0　Ｇ：0　Ｂ：0）：0"},
        ProbeCase{"WhiteInside", 299, 299,
                  "マウス座標=（299，299）\n色=（Ｒ：255　Ｇ：255　Ｂ：255）：16777215"},
        ProbeCase{"MessageBoxOutside", 400, 350,
                  "マウス座標=（400，350）\n色=（Ｒ：255　Ｇ：255　Ｂ：255）：-1"},
        ProbeCase{"JustRightOfThePicture", 300, 10,
                  "マウス座標=（300，10）\n色=（Ｒ：255　Ｇ：255　Ｂ：255）：-1"},
        ProbeCase{"Negative", -1, 5, "マウス座標=（-1，5）\n色=（Ｒ：255　Ｇ：255　Ｂ：255）：-1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Seen through ProbeReport's text, like the cases above.
TEST(MouseProbe, ReadsTheSceneBufferNotTheWindow) {
    ViewFixture f;
    paintScene(f);
    f.state.editMode = 1;
    // The character or a box drawn over the picture is not seen; a paint key's change is.
    f.view->windowDc().fillRect(Rect{110, 40, 130, 50}, RGB(0, 255, 0));
    f.view->OnLButtonDown(0, 120, 45);
    EXPECT_EQ(fromCp932(f.state.messageText),
              QStringLiteral("マウス座標=（120，45）\n色=（Ｒ：255　Ｇ：0　Ｂ：0）：255"));
    f.state.sceneBitmap.setPixel(120, 45, RGB(255, 255, 0));
    f.view->OnLButtonDown(0, 120, 45);
    EXPECT_EQ(fromCp932(f.state.messageText),
              QStringLiteral("マウス座標=（120，45）\n色=（Ｒ：255　Ｇ：255　Ｂ：0）：65535"));
}

TEST(MouseProbe, LeavesTheSceneBufferAlone) {
    ViewFixture f;
    paintScene(f);
    f.state.editMode = 1;
    const QImage scene = f.state.sceneBitmap.image().copy();
    for (QPoint p : {QPoint(120, 45), QPoint(400, 350), QPoint(-5, -5)})
        f.view->OnLButtonDown(0, p.x(), p.y());
    EXPECT_EQ(f.state.sceneBitmap.image(), scene);
    EXPECT_EQ(f.state.editMode, 1);
}

}  // namespace
}  // namespace pamuri::testing
