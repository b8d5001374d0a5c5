// The about box's texts, sizes and button.
#include "shell/about_dlg.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace pamuri {
namespace {

TEST(AboutBox, HasItsCaptionTextAndDefaultOkButtonLaidOutInDialogUnits) {
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pamuriのﾊﾞｰｼﾞｮﾝ情報"));
    // The box's own lines take its first 55 units; the credits below make it taller.
    EXPECT_EQ(dialog.width(), dialog.dialogRect(0, 0, 235, 55).width());
    EXPECT_GT(dialog.height(), dialog.dialogRect(0, 0, 235, 55).height());
    const auto* text = dialog.findChild<QLabel*>(QStringLiteral("version"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Pamuri Version 1.0"));
    EXPECT_EQ(text->geometry(), dialog.dialogRect(40, 12, 119, 8));
    const auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("IDOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), dialog.dialogRect(178, 7, 50, 14));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("icon"))->geometry(),
              dialog.dialogRect(11, 17, 20, 20));
    // A 16-pixel face gives dialogs of a few hundred pixels, not a handful.
    EXPECT_GT(dialog.width(), 250);
    EXPECT_LT(dialog.width(), 600);
}

// The version in full, the licence, and the fonts the game draws with, which it does not carry; a
// credit another part of the game adds is shown too.
TEST(AboutBox, CreditsTheLicenceAndEveryAssetNotMadeHereBelowItsOwnLines) {
    CAboutDlg::extraCredits() << QStringLiteral("声: テストの声 (CC BY 3.0)");
    CAboutDlg dialog;
    CAboutDlg::extraCredits().clear();
    const auto* credits = dialog.findChild<QLabel*>(QStringLiteral("credits"));
    ASSERT_NE(credits, nullptr);
    for (const QString& part : {QStringLiteral("1.0"), QStringLiteral("MIT"), QStringLiteral("IPA"),
                                QStringLiteral("SIL Open Font License"), QStringLiteral("テストの声 (CC BY 3.0)")})
        EXPECT_TRUE(credits->text().contains(part)) << part.toStdString();
    const QRect own = dialog.dialogRect(0, 0, 235, 55);
    EXPECT_GE(credits->geometry().top(), dialog.findChild<QLabel*>(QStringLiteral("version"))->geometry().bottom());
    EXPECT_LE(credits->geometry().bottom(), dialog.height());
    EXPECT_LE(credits->geometry().right(), own.width());
}

TEST(AboutBox, CreditsTheReadAloudVoiceInsideTheBox) {
    CAboutDlg dialog;
    const auto* credit = dialog.findChild<QLabel*>(QStringLiteral("voiceCredit"));
    ASSERT_NE(credit, nullptr);
    EXPECT_TRUE(credit->text().contains(QStringLiteral("Mei")));
    EXPECT_TRUE(credit->text().contains(QStringLiteral("Nagoya Institute of Technology")));
    EXPECT_TRUE(credit->text().contains(QStringLiteral("CC BY 3.0")));
    EXPECT_TRUE(dialog.rect().contains(credit->geometry()));
}

// Every text of the box is at least the help's 16 pixels, as large as the game's zoom where the
// screen holds the box, and the texts that wrap do not run into each other or out of the box.
TEST(AboutBox, TextIsTheHelpsSizeAndGrowsWithTheZoomAsFarAsTheScreenHoldsIt) {
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(40, 60);
    int before = 0;
    for (int zoom : {1, 2, 3}) {
        CAboutDlg dialog(nullptr, zoom);
        const int pixels = dialog.font().pixelSize();
        if (zoom == 1) {
            EXPECT_EQ(pixels, 16);
        }
        EXPECT_GE(pixels, before) << "zoom " << zoom;
        EXPECT_LE(pixels, 16 * zoom) << "zoom " << zoom;
        before = pixels;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                EXPECT_GE(label->font().pixelSize(), 16) << label->objectName().toStdString();
            }
        }
        // Larger than 16 pixels only as far as the screen holds the box.
        if (pixels > 16) {
            EXPECT_LE(dialog.width(), room.width()) << "zoom " << zoom;
            EXPECT_LE(dialog.height(), room.height()) << "zoom " << zoom;
        }
        const QRect voice = dialog.findChild<QLabel*>(QStringLiteral("voiceCredit"))->geometry();
        const QRect credits = dialog.findChild<QLabel*>(QStringLiteral("credits"))->geometry();
        EXPECT_LT(voice.bottom(), credits.top()) << "zoom " << zoom;
        EXPECT_TRUE(dialog.rect().contains(voice)) << "zoom " << zoom;
        EXPECT_TRUE(dialog.rect().contains(credits)) << "zoom " << zoom;
        EXPECT_TRUE(dialog.rect().contains(dialog.findChild<QPushButton*>(QStringLiteral("IDOK"))->geometry()));
    }
}

}  // namespace
}  // namespace pamuri
