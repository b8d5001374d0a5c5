// The keyboard after a menu, in a real window (run under Xvfb): a menu opened with the mouse or with
// Alt and closed with Esc gives the keys back to the game at once, so the next Enter moves the talk
// on instead of opening the menu again.
#include "shell/pamuri_app.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace pamuri {
namespace {

CPamuriApp* app = nullptr;

enum class Opening { MouseClick, AltF };

std::string openingName(const ::testing::TestParamInfo<Opening>& info) {
    return info.param == Opening::MouseClick ? "MouseClick" : "AltF";
}

class MenuFocus : public ::testing::TestWithParam<Opening> {};

TEST_P(MenuFocus, EscGivesTheKeysBackAndReturnMovesTheTalkOn) {
    CMainFrame& frame = app->frame();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QWindow* window = frame.windowHandle();
    const int before = app->state().talkCursor;
    ASSERT_GT(app->state().talkCount, before) << "the village's talk has lines left";

    QMenuBar* bar = frame.menuBar();
    QAction* fileMenu = bar->actions().first();
    if (GetParam() == Opening::MouseClick)
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu).center());
    else
        QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    QTest::qWait(50);

    QTest::keyClick(window, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Return opened the menu again";
    EXPECT_EQ(app->state().talkCursor, before + 1);
    EXPECT_EQ(QApplication::focusWidget(), frame.viewWidget());
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

INSTANTIATE_TEST_SUITE_P(Openings, MenuFocus, ::testing::Values(Opening::MouseClick, Opening::AltF),
                         openingName);

}  // namespace
}  // namespace pamuri

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The sample world: the village's talk starts by itself and waits for Return.
    if (!QDir::setCurrent(QStringLiteral(PAMURI_SOURCE_DIR "/world"))) return 1;
    pamuri::CPamuriApp application(argc, argv);
    pamuri::app = &application;
    if (!application.InitInstance({}, pamuri::Surroundings::PlayRunner)) return 1;
    return RUN_ALL_TESTS();
}
