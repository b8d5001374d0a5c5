// Every map of the bundled sample world opened with the open-picture command: she stands on
// ground at the start spot and can walk up and down from it.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QDir>

namespace pamuri::testing {
namespace {

class SampleMapStart : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleMapStart, StandsOnGroundSheCanWalkOn) {
    const QString map = QStringLiteral(PAMURI_SOURCE_DIR "/world/tekku/tekku%1.bmp").arg(GetParam());
    ASSERT_TRUE(QFile::exists(map)) << map.toStdString();
    PlayDir dir;
    // Enter closes the map's opening talk, if it has one, before she walks.
    const PlayResult r = dir.play(QStringLiteral("dialog %1\nkey Ctrl+O\nstate open.json\n"
                                                 "key Return\nkey Return\nkey Return\nkey Return\n"
                                                 "key Return\nkey Return\n"
                                                 "key Up\nstate up.json\nkey Down\nkey Down\nstate down.json\n")
                                      .arg(map));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject open = dir.state("open.json"), up = dir.state("up.json"), down = dir.state("down.json");
    EXPECT_EQ(open["charX"].toInt(), 288);
    EXPECT_EQ(open["charY"].toInt(), 360);
    EXPECT_EQ(up["charY"].toInt(), 348) << "the step up from the start spot is refused";
    EXPECT_EQ(down["charY"].toInt(), 372) << "the steps down from the start spot are refused";
    EXPECT_EQ(down["charX"].toInt(), 288);
}

INSTANTIATE_TEST_SUITE_P(World, SampleMapStart,
                         ::testing::Values("1-1", "1-2", "1-3", "1-9", "2-1", "3-1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = std::string("Tekku") + info.param;
                             name[name.find('-')] = '_';
                             return name;
                         });

}  // namespace
}  // namespace pamuri::testing
