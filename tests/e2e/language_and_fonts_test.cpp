// The language around the game: a system without any font for Japanese is told so in English,
// and a locale Qt has no translation for changes nothing of the game.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>

namespace pamuri::testing {
namespace {

TEST(Fonts, WithoutAnyJapaneseFontTheStartSaysSoInEnglishNamingThePackageAndTheGamePlays) {
    PlayDir dir;
    // A font configuration with the Latin DejaVu fonts alone.
    dir.write("fonts.conf", QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">"
                                           "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                                           "<cachedir>%1</cachedir></fontconfig>")
                                .arg(dir.path("font-cache"))
                                .toUtf8());
    dir.setEnv(QStringLiteral("FONTCONFIG_FILE"), dir.path("fonts.conf"));
    const PlayResult r = dir.play("key Return\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject s = dir.state("s.json");
    ASSERT_EQ(s["alerts"].toArray().size(), 1);
    const QString alert = s["alerts"][0].toString();
    EXPECT_TRUE(alert.contains(QStringLiteral("No font that can show Japanese"))) << alert.toStdString();
    EXPECT_TRUE(alert.contains(QStringLiteral("fonts-ipafont-mincho"))) << alert.toStdString();
    EXPECT_EQ(s["firstDrawDone"].toInt(), 1);
}

TEST(Fonts, WithTheJapaneseFontsNothingIsSaidAndALocaleWithoutQtTranslationsChangesNothing) {
    PlayDir normal, unknown;
    unknown.setEnv(QStringLiteral("LANG"), QStringLiteral("xx_XX.UTF-8"));
    unknown.setEnv(QStringLiteral("LC_ALL"), QStringLiteral("xx_XX.UTF-8"));
    ASSERT_EQ(normal.play("key Return\nstate s.json\n").exitCode, 0);
    const PlayResult r = unknown.play("key Return\nstate s.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject a = normal.state("s.json"), b = unknown.state("s.json");
    EXPECT_EQ(a["alerts"].toArray().size(), 0);
    EXPECT_EQ(b["alerts"], a["alerts"]);
    EXPECT_EQ(b["messageText"], a["messageText"]);
    EXPECT_EQ(b["client"], a["client"]);
}

}  // namespace
}  // namespace pamuri::testing
