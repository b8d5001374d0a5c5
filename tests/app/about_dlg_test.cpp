// The about box's texts, sizes and button.
#include "app/about_dlg.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>

namespace pamuri {
namespace {

// Each test builds a fresh dialog and finds its children by object name, so renaming a widget
// fails here as much as moving it. Expected places pass through the dialog's own dialogRect, which
// keeps them in dialog units instead of fixed pixels.
TEST(AboutBox, HasItsCaptionTextAndDefaultOkButtonLaidOutInDialogUnits) {
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pamuriのﾊﾞｰｼﾞｮﾝ情報"));
    // Both sides depend on dialogRect, so a wrong scale would still agree here; the pixel bounds
    // on the width at the end catch that.
    EXPECT_EQ(dialog.size(), dialog.dialogRect(0, 0, 235, 55).size());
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

TEST(AboutBox, CreditsTheReadAloudVoiceInsideTheBox) {
    CAboutDlg dialog;
    const auto* credit = dialog.findChild<QLabel*>(QStringLiteral("voiceCredit"));
    ASSERT_NE(credit, nullptr);
    EXPECT_TRUE(credit->text().contains(QStringLiteral("Mei")));
    EXPECT_TRUE(credit->text().contains(QStringLiteral("Nagoya Institute of Technology")));
    EXPECT_TRUE(credit->text().contains(QStringLiteral("CC BY 3.0")));
    // Child geometry and rect() share the dialog's coordinates, so a credit cut off at an edge
    // fails.
    EXPECT_TRUE(dialog.rect().contains(credit->geometry()));
}

}  // namespace
}  // namespace pamuri
