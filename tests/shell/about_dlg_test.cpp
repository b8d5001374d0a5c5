// The about box's texts, sizes and button.
#include "shell/about_dlg.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>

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
    // A 9-point face gives dialogs of a few hundred pixels, not a handful.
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

}  // namespace
}  // namespace pamuri
