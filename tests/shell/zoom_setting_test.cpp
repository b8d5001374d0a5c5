// The zoom factor kept in the profile for the next start.
#include "shell/zoom_setting.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace pamuri {
namespace {

TEST(ZoomSetting, KeepsTheChosenFactorAndReadsAnythingElseAsOne) {
    QStandardPaths::setTestModeEnabled(true);  // a profile of the tests' own
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("Pamuri"));
    QSettings().remove(QStringLiteral("Settings/Zoom"));
    EXPECT_EQ(rememberedZoom(), 1);
    rememberZoom(3);
    EXPECT_EQ(rememberedZoom(), 3);
    EXPECT_EQ(QSettings().value(QStringLiteral("Settings/Zoom")).toInt(), 3);
    for (const char* stored : {"0", "4", "-2", "two", ""}) {
        QSettings().setValue(QStringLiteral("Settings/Zoom"), QString::fromLatin1(stored));
        EXPECT_EQ(rememberedZoom(), 1) << stored;
    }
    QSettings().remove(QStringLiteral("Settings/Zoom"));
}

}  // namespace
}  // namespace pamuri
