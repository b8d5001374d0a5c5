// Qt's own texts in Japanese, and the save dialog opening at the current map's picture.
#include "shell/locale_setup.h"
#include "shell/qt_services.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

namespace pamuri {
namespace {

// Qt's translations come with Debian's qt6-translations-l10n, which the set-up installs.
TEST(QtTexts, TheDialogsButtonsAreJapanese) {
    ASSERT_TRUE(loadQtJapanese(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
}

TEST(SaveDialog, OpensInTheMapsFolderWithTheMapsFileName) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("tekku")));
    const QString picture = dir.filePath(QStringLiteral("tekku/tekku2-1.bmp"));
    QtDialogService dialogs;
    dialogs.setSaveStart([picture] { return picture.toStdString(); });
    QString folder, chosen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        folder = dialog->directory().absolutePath();
        chosen = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    const auto answer = dialogs.saveFile(FileDialogRequest{"", {{"ビットマップ(*.bmp)", "*.bmp"}}, "", "bmp"});
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(folder, QFileInfo(picture).absolutePath());
    EXPECT_EQ(chosen, picture);
}

}  // namespace
}  // namespace pamuri
