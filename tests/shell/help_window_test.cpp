// The game's own help window: the document from the resources, for children and for map makers.
#include "shell/help_window.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QTextBrowser>

static void initResources() { Q_INIT_RESOURCE(resources); }

namespace pamuri {
namespace {

TEST(HelpWindow, ShowsTheHelpDocumentWithBothPartsAndTheColourTable) {
    initResources();
    HelpWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pamuri の使い方"));
    const QString text = window.browser()->toPlainText();
    for (const QString& part : {QStringLiteral("あそぶ　ひとへ"), QStringLiteral("マップを作る大人の方へ"),
                                QStringLiteral("色の表"), QStringLiteral("255,0,255"),
                                QStringLiteral("スクリプトの書き方"), QStringLiteral("問："),
                                QStringLiteral("絵修正モード"), QStringLiteral("Ctrl+S")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    EXPECT_FALSE(window.isModal());  // the game goes on beside it
}

// The text is at least 16 pixels at factor 1, as large as the game's zoom, and Ctrl++ and Ctrl+-
// make it larger and smaller; the help tells of zoom, full screen and the world checker.
TEST(HelpWindow, TextFollowsTheZoomAndTheReadersKeys) {
    initResources();
    HelpWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_GE(window.bodyPixelSize(), 16);
    EXPECT_EQ(window.browser()->document()->defaultFont().pixelSize(), window.bodyPixelSize());
    const int one = window.bodyPixelSize();
    window.setGameZoom(2);
    EXPECT_EQ(window.bodyPixelSize(), 2 * one);
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(window.bodyPixelSize(), 2 * one);
    QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(window.bodyPixelSize(), 2 * one);
    QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(window.bodyPixelSize(), 2 * one);
    EXPECT_EQ(window.browser()->document()->defaultFont().pixelSize(), 2 * one);
    const QString text = window.browser()->toPlainText();
    for (const QString& part : {QStringLiteral("Ctrl+2"), QStringLiteral("F11"), QStringLiteral("pamuri --check"),
                                QStringLiteral("Ctrl++")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
}

}  // namespace
}  // namespace pamuri
