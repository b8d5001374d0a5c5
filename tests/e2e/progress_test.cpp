// A player's progress across a restart: the map, her spot and facing, the levels and the way back
// come back as they were; a world that changed since and every kind of bad progress file end in
// one message and a game that goes on.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <ostream>

namespace pamuri::testing {
namespace {

// The colours decide how the maps play: olive is open ground, magenta the passage band, and grey a
// wall in the changed world below.
constexpr std::uint32_t kOlive = 0x808000, kMagenta = 0xFF00FF, kGrey = 0x606060;

// Both sides are widened before they are multiplied, so the product is not formed in int.
std::vector<std::uint32_t> filled(int w, int h, std::uint32_t colour) {
    return std::vector<std::uint32_t>(std::size_t(w) * std::size_t(h), colour);
}

// The first map, and a grid line of two maps joined by a passage band at level 2.
void writeWorld(const PlayDir& dir) {
    dir.write("tekku/tekku1-1.bmp", bmpFile(320, 300, 24, {}, filled(320, 300, kOlive)));
    std::vector<std::uint32_t> first = filled(320, 300, kOlive);
    // The band covers columns 0 to 109 in every row, so it makes no difference whether rows are
    // stored from the top or the bottom.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 110; ++x) first[std::size_t(y) * 320 + x] = kMagenta;
    dir.write("m/m1-1.bmp", bmpFile(320, 300, 24, {}, first));
    dir.write("m/m2-1.bmp", bmpFile(320, 300, 24, {}, filled(320, 300, kOlive)));
}

// Through the passage to m2-1 at level 2 on m1-1, a step up and level 1 there, then kept.
const char* kPlayed = "start m/m1-1\nmenu ID_LEVEL_2\nkey Left\nkey Up\nmenu ID_LEVEL_1\nprogress save p.json\nstate a.json\n";

// Both runs share one PlayDir: the second process is the restart, and p.json is all that is handed
// to it by name.
TEST(Progress, ComesBackAsItWasAcrossARestart) {
    PlayDir dir;
    writeWorld(dir);
    ASSERT_EQ(dir.play(kPlayed).exitCode, 0);
    const PlayResult r = dir.play("progress load p.json\nstate b.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject a = dir.state("a.json"), b = dir.state("b.json");
    // These two checks pin down the first run. Without them, two fresh starts that agree with each
    // other could pass the comparison below.
    EXPECT_EQ(a["mapBaseName"].toString(), "m/m2-1");
    // Slot 11 belongs to m1-1. It was set to 2 before the passage, and the level 1 chosen later on
    // m2-1 must not overwrite it.
    EXPECT_EQ(a["mapLevels"][11].toInt(), 2);
    for (const char* field : {"mapBaseName", "charX", "charY", "facing", "spriteRowY", "level", "mapLevels", "returnX", "returnY",
                              "returnMapName", "sceneWidth"})
        EXPECT_EQ(b[field], a[field]) << field;
    EXPECT_TRUE(b["alerts"].toArray().isEmpty());
}

// The script has no progress line and leaves by the menu's exit, so a progress folder could come
// only from the game saving unasked.
TEST(Progress, PlayRunnerNeitherReadsNorWritesItByItself) {
    PlayDir dir;
    writeWorld(dir);
    ASSERT_EQ(dir.play("start m/m1-1\nmenu ID_LEVEL_2\nkey Left\nmenu ID_APP_EXIT\n").exitCode, 0);
    EXPECT_FALSE(QDir(dir.path(".state/pamuri/progress")).exists());
}

// One way the world can differ between saving and loading. The change runs after the first play
// has written p.json, and atStartSpot says whether her column is checked as well.
struct Change {
    const char* name;
    std::function<void(const PlayDir&)> change;
    const char* map;  // where she is after the load
    bool atStartSpot;
};

// GoogleTest prints a parameter through this operator when it finds one beside the type; otherwise
// it would dump the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Change& c) { return out << c.name; }

class ChangedWorld : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedWorld, StartsWhereItCanWithOneMessage) {
    const Change& c = GetParam();
    PlayDir dir;
    writeWorld(dir);
    ASSERT_EQ(dir.play(kPlayed).exitCode, 0);
    // This must come between the two runs: earlier, the save itself would see the changed world.
    c.change(dir);
    const PlayResult r = dir.play("progress load p.json\nstate b.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject b = dir.state("b.json");
    EXPECT_EQ(b["mapBaseName"].toString(), QLatin1String(c.map));
    EXPECT_EQ(b["alerts"].toArray().size(), 1) << QJsonDocument(b["alerts"].toArray()).toJson().toStdString();
    // The start column is the middle less 24, rounded down to a multiple of 18. At width 320 that
    // is 136 / 18 = 7, so 126; at width 200 it is 76 / 18 = 4, so 72.
    if (c.atStartSpot) EXPECT_EQ(b["charX"].toInt(), 18 * ((b["sceneWidth"].toInt() / 2 - 24) / 18));
    // The level of m1-1, which is still there, is kept.
    EXPECT_EQ(b["mapLevels"][11].toInt(), 2);
    // The progress file itself is sound here, so it is not set aside as the damaged ones below
    // are.
    EXPECT_FALSE(QFile::exists(dir.path("p.json.bad")));
}

INSTANTIATE_TEST_SUITE_P(
    Progress, ChangedWorld,
    ::testing::Values(
        Change{"MapGone", [](const PlayDir& d) { QFile::remove(d.path("m/m2-1.bmp")); }, "tekku/tekku1-1", false},
        Change{"SpotNowAWall",
               [](const PlayDir& d) { d.write("m/m2-1.bmp", bmpFile(320, 300, 24, {}, filled(320, 300, kGrey))); },
               "m/m2-1", true},
        Change{"SpotOffThePicture",
               [](const PlayDir& d) { d.write("m/m2-1.bmp", bmpFile(200, 300, 24, {}, filled(200, 300, kOlive))); },
               "m/m2-1", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Makes the damaged file from a good one that the game has just written; some cases ignore the
// good bytes and return their own.
struct BadFile {
    const char* name;
    std::function<QByteArray(const QByteArray& good)> bytes;
};

std::ostream& operator<<(std::ostream& out, const BadFile& b) { return out << b.name; }

// Replaces one field and leaves the others as saved, so a refusal can be put down to that field. A
// default QJsonValue is null: it is stored as null, and the key stays.
QByteArray withField(const QByteArray& good, const char* field, const QJsonValue& value) {
    QJsonObject o = QJsonDocument::fromJson(good).object();
    o[field] = value;
    return QJsonDocument(o).toJson();
}

class BadProgressFile : public ::testing::TestWithParam<BadFile> {};

// Saves real progress, damages it and loads it. The load must leave one message, a fresh game and
// the damaged bytes under another name, while the run itself still succeeds.
TEST_P(BadProgressFile, IsKeptAsideWithOneMessageAndPlayStartsFresh) {
    PlayDir dir;
    writeWorld(dir);
    ASSERT_EQ(dir.play(kPlayed).exitCode, 0);
    QFile f(dir.path("p.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bad = GetParam().bytes(f.readAll());
    f.close();
    dir.write("p.json", bad);
    const PlayResult r = dir.play("progress load p.json\nstate b.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject b = dir.state("b.json");
    EXPECT_EQ(b["alerts"].toArray().size(), 1);
    // The good file held m/m2-1 at level 1, so the first map at level 0 shows that the load took
    // neither from it.
    EXPECT_EQ(b["mapBaseName"].toString(), "tekku/tekku1-1");
    EXPECT_EQ(b["level"].toInt(), 0);
    // This was saved as 2. Reading 0 shows that a file with one bad field is refused whole, not
    // applied up to the fault.
    EXPECT_EQ(b["mapLevels"][11].toInt(), 0);
    // The file is moved, not copied: the old name is free again, and the new one holds the same
    // bytes, so nothing of the player's is lost.
    EXPECT_FALSE(QFile::exists(dir.path("p.json")));
    QFile aside(dir.path("p.json.bad"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), bad);
}

// The cases go from broken bytes to well-formed JSON with one impossible value. NotJson passes its
// length, 9 bytes of kana and 3 more, because a plain C string would end at the zero byte.
// HugeLevel is 2^31, one more than a 32-bit int holds. TooLarge puts 70,000 spaces before the last
// two bytes, so the size is what changes.
INSTANTIATE_TEST_SUITE_P(
    Progress, BadProgressFile,
    ::testing::Values(
        BadFile{"Truncated", [](const QByteArray& g) { return g.left(g.size() / 2); }},
        BadFile{"Empty", [](const QByteArray&) { return QByteArray(); }},
        BadFile{"NotJson", [](const QByteArray&) { return QByteArray("つづき\x00\xff\xfe", 12); }},
        BadFile{"NotAnObject", [](const QByteArray&) { return QByteArray("[1, 2, 3]"); }},
        BadFile{"AnotherVersion", [](const QByteArray& g) { return withField(g, "version", 2); }},
        BadFile{"NoVersion", [](const QByteArray& g) { return withField(g, "version", QJsonValue()); }},
        BadFile{"HugeNumber", [](const QByteArray& g) { return withField(g, "charX", 1e300); }},
        BadFile{"HugeLevel", [](const QByteArray& g) { return withField(g, "level", 2147483648.0); }},
        BadFile{"NegativeLevel", [](const QByteArray& g) { return withField(g, "level", -1); }},
        BadFile{"FractionalSpot", [](const QByteArray& g) { return withField(g, "charY", 12.5); }},
        BadFile{"FacingNone", [](const QByteArray& g) { return withField(g, "facing", 0); }},
        BadFile{"SpriteRowBetweenRows", [](const QByteArray& g) { return withField(g, "spriteRow", 150); }},
        BadFile{"TextForNumber", [](const QByteArray& g) { return withField(g, "charX", "12"); }},
        BadFile{"LevelsTooFew", [](const QByteArray& g) { return withField(g, "mapLevels", QJsonArray{1, 2}); }},
        BadFile{"LevelsHuge",
                [](const QByteArray& g) {
                    QJsonArray a;
                    // 1e308 is still a finite double, so the array is valid JSON, but no integer
                    // level can hold it.
                    for (int i = 0; i < 100; ++i) a.append(1e308);
                    return withField(g, "mapLevels", a);
                }},
        BadFile{"MapOutsideTheWorld", [](const QByteArray& g) { return withField(g, "map", "../../etc/passwd"); }},
        BadFile{"MapAbsolute", [](const QByteArray& g) { return withField(g, "map", "/etc/passwd"); }},
        BadFile{"MapWithBackslash", [](const QByteArray& g) { return withField(g, "map", "m\\..\\..\\x"); }},
        BadFile{"MapWithControl", [](const QByteArray& g) { return withField(g, "map", QStringLiteral("m/m\n2-1")); }},
        BadFile{"WayBackOutside", [](const QByteArray& g) { return withField(g, "returnMap", "../m/m1-1"); }},
        BadFile{"DeeplyNested", [](const QByteArray&) { return QByteArray(100000, '[') + QByteArray(100000, ']'); }},
        BadFile{"TooLarge",
                [](const QByteArray& g) { return g.left(g.size() - 2) + QByteArray(70000, ' ') + g.right(2); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pamuri::testing

namespace pamuri::testing {
namespace {

// The first name is in Latin letters and is refused with an alert; the second is in kana and goes
// on to the choice of a face. Each queued answer serves one question, in order.
TEST(Players, ANewPlayerTakesAKanaNameAndAFaceAndARunKeepsNoSettings) {
    PlayDir dir;
    // Unnamed namespaces in one source file are the same namespace, so the helper from above can
    // be used here.
    writeWorld(dir);
    const PlayResult r = dir.play(
        "dialog hanako\nmenu ID_PLAYER_ADD\nstate refused.json\n"
        "dialog はなこ\ndialog face2\nmenu ID_PLAYER_ADD\nstate added.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject refused = dir.state("refused.json"), added = dir.state("added.json");
    EXPECT_EQ(refused["alerts"].toArray().size(), 1);
    // The count stays at 1 from the refusal, so the accepted name raised no alert of its own.
    EXPECT_EQ(added["alerts"].toArray().size(), 1);
    // Three questions are the name, the name again and the face. The refused name therefore led to
    // no face question, and the last one opens with the accepted name.
    ASSERT_EQ(added["questions"].toArray().size(), 3);
    EXPECT_TRUE(added["questions"][2].toString().startsWith(QStringLiteral("はなこ")));
    QFile settings(dir.path(".config/Local AppWizard-Generated Applications/Pamuri.conf"));
    // A run may leave no settings file at all, which passes; if there is one, it must not mention
    // players.
    if (settings.open(QIODevice::ReadOnly)) EXPECT_FALSE(settings.readAll().contains("players"));
}

}  // namespace
}  // namespace pamuri::testing
