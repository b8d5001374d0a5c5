// The game's own help window: the document from the resources, for children and for map makers.
#include "app/help_window.h"

#include <gtest/gtest.h>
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

}  // namespace
}  // namespace pamuri
