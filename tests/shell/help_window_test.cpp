// The game's own help window: the document from the resources, for children and for map makers.
#include "shell/help_window.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QScrollBar>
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

namespace pamuri {
namespace {

// The tables, the lists and the examples wrap within the window: no scroll bar across, at the
// first size and enlarged with Ctrl++ and by the game's zoom.
TEST(HelpWindow, EverythingFitsTheWindowsWidthAtEverySize) {
    initResources();
    HelpWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The window as it opens, and as narrow as a small screen makes it.
    const struct {
        int zoom, steps, width;
    } sizes[] = {{1, 0, 680}, {1, 2, 680}, {1, 4, 680}, {2, 0, 680}, {2, 2, 680}, {3, 0, 680}, {1, 0, 400}, {2, 0, 400}};
    for (const auto& size : sizes) {
        window.resize(size.width, window.height());
        window.setGameZoom(size.zoom);
        for (int i = 0; i < size.steps; ++i) window.enlarge();
        QTextBrowser* text = window.browser();
        text->document()->size();  // the browser lays the text out lazily: all of it now
        QCoreApplication::processEvents();
        EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0)
            << size.width << " wide, zoom " << size.zoom << ", " << size.steps << " steps: " << window.bodyPixelSize() << " px, the text is "
            << text->document()->idealWidth() << " wide in " << text->viewport()->width();
        for (int i = 0; i < size.steps; ++i) window.shrink();
    }
}

}  // namespace
}  // namespace pamuri
