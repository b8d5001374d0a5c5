// The world checker's search on small worlds, one a finding code, and its command line.
#include "../support/bmp_writer.h"
#include "check/reach.h"
#include "check/world_check.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

namespace pamuri::check {
namespace {

constexpr std::uint32_t kOlive = 0x808000, kWall = 0x404040, kRed = 0xFF0000, kMagenta = 0xFF00FF;

// A 300 x 300 picture: olive where ground says so, else wall. She starts at (126, 180), her feet
// on row 251.
QByteArray picture(const std::function<bool(int x, int y)>& ground) {
    std::vector<std::uint32_t> px(300 * 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            px[static_cast<std::size_t>(y * 300 + x)] = ground(x, y) ? kOlive : kWall;
    return testing::bmpFile(300, 300, 24, {}, px);
}

// A picture in colours (0xRRGGBB).
QByteArray painted(const std::function<std::uint32_t(int x, int y)>& colour) {
    std::vector<std::uint32_t> px(300 * 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) px[static_cast<std::size_t>(y * 300 + x)] = colour(x, y);
    return testing::bmpFile(300, 300, 24, {}, px);
}

struct SmallMap {
    const char* name;
    std::function<bool(int, int)> ground;
    std::function<std::uint32_t(int, int)> colour = {};  // instead of ground, when given
    const char* script = nullptr;                        // code page 932
};

struct SmallWorld {
    const char* name;
    std::vector<SmallMap> maps;  // the first is started
    // Every finding it shows, in order: "CODE FILE (X,Y)-(X,Y)" or "CODE FILE" without a rectangle.
    std::vector<const char*> findings;
    // Words each of those messages must hold, by position; fewer than findings is fine.
    std::vector<std::vector<const char*>> says = {};
};

void PrintTo(const SmallWorld& w, std::ostream* os) { *os << w.name; }

const auto everywhere = [](int, int) { return true; };
const auto nowhere = [](int, int) { return false; };

// Talk that asks at once: 問:a / 答:1, in code page 932 with ASCII colons.
constexpr const char* kOneQuestion = "\x96\xe2:a\n\x93\x9a:1\n";
constexpr const char* kTwoQuestions = "\x96\xe2:a\n\x93\x9a:1\n\x96\xe2:b\n\x93\x9a:1\n";

void writeWorld(const QString& dir, const std::vector<SmallMap>& maps) {
    QDir(dir).mkpath(QStringLiteral("m"));
    for (const SmallMap& m : maps) {
        QFile f(dir + "/" + m.name + ".bmp");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(m.colour ? painted(m.colour) : picture(m.ground));
        if (m.script) {
            QFile t(dir + "/" + m.name + ".txt");
            ASSERT_TRUE(t.open(QIODevice::WriteOnly));
            t.write(m.script);
        }
    }
}

constexpr std::uint32_t kWhite = 0xFFFFFF;

const SmallWorld kWorlds[] = {
    {"stuck", {{"m/a", nowhere}}, {"stuck m/a.bmp (126,251)-(173,251)"}},
    {"unreachable",
     {{"m/a", [](int x, int y) { return (x < 200 && y > 150) || (x > 250 && y < 60); }}},
     {"unreachable m/a.bmp (251,0)-(299,59)"}},
    {"selfwrap",
     {{"m/m1-1", everywhere}},
     {"self-wrap m/m1-1.bmp (0,11)-(299,18)", "self-wrap m/m1-1.bmp (0,11)-(47,299)",
      "self-wrap m/m1-1.bmp (252,11)-(299,299)", "self-wrap m/m1-1.bmp (0,294)-(299,299)"}},
    // Up and down both find the wall of m1-2 first: one dead end for each edge's whole run.
    {"deadend",
     {{"m/m1-1", everywhere}, {"m/m1-2", nowhere}},
     {"dead-end m/m1-1.bmp (0,11)-(299,11)", "self-wrap m/m1-1.bmp (0,11)-(47,299)",
      "self-wrap m/m1-1.bmp (252,11)-(299,299)", "dead-end m/m1-1.bmp (0,299)-(299,299)",
      "unreached-map m/m1-2.bmp"},
     {{"leaving up", "m/m1-2.bmp at (24,298)-(276,298) is 64,64,64, a wall"}}},
    {"unreachedmap", {{"m/a", everywhere}, {"m/z", everywhere}}, {"unreached-map m/z.bmp"}},
    // Up steps meet the narrow red strip with one probe point only, the other on a wall.
    {"halfmet",
     {{"m/a",
       {},
       [](int x, int y) { return y >= 111                           ? kOlive
                                 : y >= 100 && x >= 150 && x <= 160 ? kRed
                                                                    : kWall; }}},
     {"silent-area m/a.bmp (150,100)-(160,110)", "half-met-area m/a.bmp (150,100)-(160,110)"}},
    // Two right answers open the magenta ground; its passage leads nowhere off the grid.
    {"deadpassage",
     {{"m/a", {}, [](int x, int) { return x >= 240 ? kMagenta : kOlive; }, kTwoQuestions}},
     {"dead-passage m/a.bmp (240,0)-(299,299)"},
     {{"going up, right or down, she is sent on to the neighbour she faces, but the map's name ends in no "
       "grid position",
       "still sets her way back"}}},
    // A magenta block she steps onto going right and going up: the neighbours both ways are walls.
    // Her way back, set by the failed passage, is no finding of its own.
    {"deadpassagetwoways",
     {{"m/m1-1",
       {},
       [](int x, int y) {
           return x >= 200 && x < 280 && y >= 200 && y < 240 ? kMagenta
                  : x >= 10 && x < 290 && y >= 100 && y < 290 ? kOlive
                                                              : kWall;
       },
       kTwoQuestions},
      {"m/m2-1", nowhere},
      {"m/m1-2", nowhere}},
     {"dead-passage m/m1-1.bmp (200,200)-(279,239)", "unreached-map m/m1-2.bmp", "unreached-map m/m2-1.bmp"},
     {{"going up, she is sent on to the neighbour she faces, but m/m1-2.bmp at (240,298) is 64,64,64, a wall",
       "going right, she is sent on to the neighbour she faces, but m/m2-1.bmp at (24,203)-(24,239) is"}}},
    // The second map lets her in from the first, but a wall column keeps her from coming back
    // and walls keep her from its far edge.
    {"nowayback",
     {{"m/m1-1", [](int x, int) { return x < 270 || x > 280; }},
      {"m/m2-1", [](int x, int) { return x < 150; }}},
     {"dead-end m/m1-1.bmp (0,11)-(47,299)", "self-wrap m/m1-1.bmp (0,11)-(299,18)",
      "dead-end m/m1-1.bmp (252,11)-(299,18)", "self-wrap m/m1-1.bmp (0,294)-(299,299)",
      "dead-end m/m1-1.bmp (252,294)-(299,299)", "dead-end m/m2-1.bmp (0,11)-(47,299)",
      "self-wrap m/m2-1.bmp (0,11)-(137,18)", "no-way-back m/m2-1.bmp (0,251)-(47,251)",
      "self-wrap m/m2-1.bmp (0,294)-(137,299)"},
     {{}, {}, {"it leads back onto the same map, and m/m1-1.bmp at (276,298) is 64,64,64, a wall"}, {}, {}, {}, {},
      {"by leaving right from m/m1-1.bmp at (252,251)-(299,251)"}}},
    // One question raises the level to 1; only answering it again (Backspace) opens level 2: the
    // passage never opens as meant, and the ground reached by the repeat is told by that finding.
    {"repeatonly",
     {{"m/a", {}, [](int x, int) { return x >= 240 ? kMagenta : kOlive; }, kOneQuestion}},
     {"never-opens m/a.bmp (240,0)-(299,299)", "dead-passage m/a.bmp (240,0)-(299,299)"},
     {{"opens at level 2, but the most this map reaches is level 1, and its script has 1 question",
       "only answering a question again"}}},
    // A white road (level 3) on a map with two questions.
    {"neveropens",
     {{"m/a", {}, [](int x, int) { return x >= 240 ? kWhite : kOlive; }, kTwoQuestions}},
     {"never-opens m/a.bmp (240,0)-(299,299)"},
     {{"white 255,255,255", "opens at level 3, but the most this map reaches is level 2", "2 questions"}}},
    // Leaving up wraps round onto the same map, whose bottom row is a wall: a dead end there too.
    {"selfwrapontoawall",
     {{"m/m1-1", [](int, int y) { return y < 280; }}},
     {"dead-end m/m1-1.bmp (0,11)-(299,11)", "self-wrap m/m1-1.bmp (0,11)-(299,11)",
      "self-wrap m/m1-1.bmp (0,11)-(47,275)", "self-wrap m/m1-1.bmp (252,11)-(299,275)"},
     {{"行き止まりです。", "it leads back onto the same map, and m/m1-1.bmp at (24,298)-(276,298) is 64,64,64, a wall"}}},
};

class SearchCodes : public ::testing::TestWithParam<SmallWorld> {};

std::string described(const Finding& f) {
    std::string s = f.code + " " + f.file;
    if (f.rect)
        s += " (" + std::to_string(f.rect->left()) + "," + std::to_string(f.rect->top()) + ")-(" +
             std::to_string(f.rect->right()) + "," + std::to_string(f.rect->bottom()) + ")";
    return s;
}

TEST_P(SearchCodes, TheWorldShowsExactlyItsFindings) {
    QTemporaryDir dir;
    const SmallWorld& w = GetParam();
    writeWorld(dir.path(), w.maps);
    CheckOptions o;
    o.dir = dir.path().toStdString();
    o.start = w.maps.front().name;
    const CheckResult r = checkWorld(o, {});
    ASSERT_TRUE(r.error.empty()) << r.error;
    std::vector<std::string> found, all;
    std::string shown;
    for (const Finding& f : r.findings) {
        found.push_back(described(f));
        all.push_back(formatFinding(f));
        shown += all.back() + "\n";
    }
    EXPECT_EQ(found, std::vector<std::string>(w.findings.begin(), w.findings.end())) << shown;
    for (std::size_t i = 0; i < w.says.size() && i < r.findings.size(); ++i)
        for (const char* words : w.says[i])
            EXPECT_NE(r.findings[i].message.find(words), std::string::npos) << all[i] << "\nlacks: " << words;
}

INSTANTIATE_TEST_SUITE_P(Worlds, SearchCodes, ::testing::ValuesIn(kWorlds),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries named like maps that are no picture file, a script that is a named pipe and links that
// loop: each is told or passed by, and the check ends.
TEST(WorldCheck, NamesWhatIsNoPictureAndNeverWaitsOnAPipeOrALinkLoop) {
    QTemporaryDir dir;
    writeWorld(dir.path(), {{"m/m1-1", everywhere}});
    const std::filesystem::path m = dir.path().toStdString() + "/m";
    ASSERT_EQ(::mkfifo((m / "m1-1.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((m / "m2-1.bmp").c_str(), 0600), 0);
    std::filesystem::create_directory(m / "m1-2.bmp");
    std::filesystem::create_symlink("loop.bmp", m / "loop.bmp");
    std::filesystem::create_directory_symlink("..", m / "parent");
    CheckOptions o;
    o.dir = dir.path().toStdString();
    o.start = "m/m1-1";
    const CheckResult r = checkWorld(o, {});
    ASSERT_TRUE(r.error.empty()) << r.error;
    std::vector<std::string> found;
    std::string shown;
    for (const Finding& f : r.findings) {
        found.push_back(described(f));
        shown += formatFinding(f) + "\n";
    }
    EXPECT_EQ(found, (std::vector<std::string>{"not-a-picture m/loop.bmp", "self-wrap m/m1-1.bmp (0,11)-(299,18)",
                                               "self-wrap m/m1-1.bmp (0,11)-(47,299)",
                                               "self-wrap m/m1-1.bmp (252,11)-(299,299)",
                                               "self-wrap m/m1-1.bmp (0,294)-(299,299)",
                                               "not-a-picture m/m1-1.txt", "not-a-picture m/m1-2.bmp",
                                               "not-a-picture m/m2-1.bmp"}))
        << shown;
    EXPECT_NE(shown.find("m/m1-2.bmp: warning: this is a folder"), std::string::npos) << shown;
    EXPECT_NE(shown.find("m/m2-1.bmp: warning: this is a named pipe"), std::string::npos) << shown;
    EXPECT_NE(shown.find("m/m1-1.txt: warning: this is a named pipe, not a script file"), std::string::npos) << shown;
}

struct CommandRun {
    int exitCode;
    QByteArray out;
};
CommandRun pamuri(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(PAMURI_BINARY), args);
    p.waitForFinished(120000);
    return {p.exitCode(), p.readAllStandardOutput()};
}

TEST(CheckCommand, ExitsOneWithTheStuckSpotInJsonAndAReproThatReplays) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("m"));
    QFile f(dir.path() + "/m/a.bmp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(picture(nowhere));
    f.close();
    const CommandRun r =
        pamuri({"--check", dir.path(), "--start", "m/a", "--json", "--repro", dir.path() + "/repro"});
    EXPECT_EQ(r.exitCode, 1);
    const QJsonArray findings = QJsonDocument::fromJson(r.out).array();
    ASSERT_FALSE(findings.isEmpty()) << r.out.toStdString();
    const QJsonObject stuck = findings[0].toObject();
    EXPECT_EQ(stuck["code"].toString(), "stuck");
    EXPECT_EQ(stuck["file"].toString(), "m/a.bmp");
    // The play file was replayed by the play runner before it was reported.
    EXPECT_TRUE(QFile::exists(stuck["repro"].toString())) << r.out.toStdString();
}

TEST(CheckCommand, ExitsTwoWhenTheWorldCannotBeChecked) {
    EXPECT_EQ(pamuri({"--check", "/nonexistent/world"}).exitCode, 2);
    EXPECT_EQ(pamuri({"--check"}).exitCode, 2);
}

TEST(CheckCommand, HelpListsEveryModeInsteadOfTakingItForAFolder) {
    for (const QStringList& args : {QStringList{"--check", "--help"}, QStringList{"--help"},
                                    QStringList{"--route", "world", "-h"}}) {
        const CommandRun r = pamuri(args);
        EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString();
        for (const char* mode : {"--check DIR", "--strict", "--json", "--repro OUT", "--max-memory MB",
                                 "--route DIR --to NAME:X,Y", "--every-question", "--overlay DIR OUT",
                                 "--atlas DIR OUT.png", "--check --diff OLD NEW"})
            EXPECT_TRUE(r.out.contains(mode)) << args.join(' ').toStdString() << " lacks " << mode;
    }
}

TEST(CheckCommand, ExitsZeroOnAWorldWithNothingToSay) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("m"));
    QFile f(dir.path() + "/m/a.bmp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(picture(everywhere));
    f.close();
    const CommandRun r = pamuri({"--check", dir.path(), "--start", "m/a", "--strict"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("0 error(s), 0 warning(s)")) << r.out.toStdString();
}

TEST(Reach, KeepsTheLowestLevelAtEachSpotAndEveryWayOff) {
    QTemporaryDir dir;
    writeWorld(dir.path(), {{"m/m1-1", everywhere, {}, kOneQuestion}, {"m/m1-2", everywhere}});
    const std::string prefix = dir.path().toStdString() + "/";
    PictureCache pictures;
    WorldSearch game(prefix, SearchMode::AsTheGameAllows, pictures),
        once(prefix, SearchMode::EachQuestionOnce, pictures);
    ASSERT_TRUE(game.start("m/m1-1") && once.start("m/m1-1"));
    game.run();
    once.run();
    const std::vector<MapReach> reach = reachOf(once, game);
    ASSERT_EQ(reach.size(), 2u);
    EXPECT_EQ(reach[0].map, "m/m1-1");
    EXPECT_EQ(reach[0].size, QSize(300, 300));
    // She starts at level 0 and raises it by the answer: the start spot is lowest at 0.
    EXPECT_EQ(reach[0].lowestLevel.at({126, 180}), 0);
    EXPECT_EQ(reach[0].lowestLevelRepeating.at({126, 180}), 0);
    const auto up = std::find_if(reach[0].exits.begin(), reach[0].exits.end(),
                                 [](const MapReach::Exit& e) { return e.direction == 1 && e.works; });
    ASSERT_NE(up, reach[0].exits.end());
    EXPECT_EQ(up->target, "m/m1-2");
    EXPECT_FALSE(up->passage);
}

TEST(RouteCommand, LeadsToASpotAndAnswersEveryQuestionInPlayFilesThatReplay) {
    QTemporaryDir dir;
    writeWorld(dir.path(), {{"m/a", everywhere, {}, kTwoQuestions}});
    const CommandRun to = pamuri({"--route", dir.path(), "--start", "m/a", "--to", "m/a:36,24"});
    ASSERT_EQ(to.exitCode, 0) << to.out.toStdString();
    EXPECT_TRUE(to.out.contains("expect mapBaseName=\"m/a\" charX=36 charY=24")) << to.out.toStdString();
    const CommandRun every = pamuri({"--route", dir.path(), "--start", "m/a", "--every-question"});
    ASSERT_EQ(every.exitCode, 0);
    EXPECT_EQ(every.out.count("expect answerMark=1"), 2) << every.out.toStdString();
    for (const QByteArray& play : {to.out, every.out}) {
        QFile f(dir.path() + "/route.play");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(play);
        f.close();
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(PAMURI_BINARY), {"--play", dir.path() + "/route.play"});
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString() << play.toStdString();
    }
    EXPECT_EQ(pamuri({"--route", dir.path(), "--start", "m/a", "--to", "m/a:1,1"}).exitCode, 1);
}

}  // namespace
}  // namespace pamuri::check
