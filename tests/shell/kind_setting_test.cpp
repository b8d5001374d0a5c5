// "ちいさい こ むけ" kept in the profile for the next start: off until the player turns it on.
#include "shell/kind_setting.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace pamuri {
namespace {

TEST(KindSetting, IsOffUntilChosenAndKeepsTheChoice) {
    QStandardPaths::setTestModeEnabled(true);  // a profile of the tests' own
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("Pamuri"));
    QSettings().remove(QStringLiteral("Settings/ForSmallChildren"));
    EXPECT_FALSE(rememberedForSmallChildren());
    rememberForSmallChildren(true);
    EXPECT_TRUE(rememberedForSmallChildren());
    rememberForSmallChildren(false);
    EXPECT_FALSE(rememberedForSmallChildren());
    QSettings().remove(QStringLiteral("Settings/ForSmallChildren"));
}

}  // namespace
}  // namespace pamuri
