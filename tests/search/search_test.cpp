// The world checker's search on small worlds, one a finding code, and its command line.
#include "../support/bmp_writer.h"
#include "check/world_check.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace pamuri::check {
namespace {

constexpr std::uint32_t kOlive = 0x808000, kWall = 0x404040;

// A 300 x 300 picture: olive where ground says so, else wall. She starts at (126, 180), her feet
// on row 251.
QByteArray picture(const std::function<bool(int x, int y)>& ground) {
    // Pixels are stored row by row, so (x, y) lies at y * 300 + x: the foot point (126, 251) is
    // entry 75426.
    std::vector<std::uint32_t> px(300 * 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) px[static_cast<std::size_t>(y * 300 + x)] = ground(x, y) ? kOlive : kWall;
    return testing::bmpFile(300, 300, 24, {}, px);
}

// One row of the table: each map's name, which becomes its path under the temporary directory,
// with the function that says where its ground is.
struct SmallWorld {
    const char* name;
    std::vector<std::pair<const char*, std::function<bool(int, int)>>> maps;  // the first is started
    const char* code;                                                         // a finding it must show
};

const auto everywhere = [](int, int) { return true; };
const auto nowhere = [](int, int) { return false; };

// In "unreachable" the start's feet at (126, 251) stand on the patch x < 200, y > 150, while the
// patch x > 250, y < 60 is olive too but has only wall between it and her. The file names matter
// as well as the pictures: the all-olive picture must give "self-wrap" under the name m/m1-1.
const SmallWorld kWorlds[] = {
    {"stuck", {{"m/a", nowhere}}, "stuck"},
    {"unreachable", {{"m/a", [](int x, int y) { return (x < 200 && y > 150) || (x > 250 && y < 60); }}}, "unreachable"},
    {"selfwrap", {{"m/m1-1", everywhere}}, "self-wrap"},
    {"deadend", {{"m/m1-1", everywhere}, {"m/m1-2", nowhere}}, "dead-end"},
    {"unreachedmap", {{"m/a", everywhere}, {"m/z", everywhere}}, "unreached-map"},
};

class SearchCodes : public ::testing::TestWithParam<SmallWorld> {};

// Other findings may appear beside the expected one; they are gathered only to be printed when it
// is missing.
TEST_P(SearchCodes, TheWorldShowsItsFinding) {
    QTemporaryDir dir;
    const SmallWorld& w = GetParam();
    for (const auto& [name, ground] : w.maps) {
        QDir(dir.path()).mkpath(QStringLiteral("m"));
        // The file object ends with each turn of the loop, which flushes and closes the picture
        // before checkWorld reads it.
        QFile f(dir.path() + "/" + name + ".bmp");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(picture(ground));
    }
    CheckOptions o;
    o.dir = dir.path().toStdString();
    o.start = w.maps.front().first;
    const CheckResult r = checkWorld(o, {});
    // A run that failed is told apart here from one that finished without the expected finding.
    ASSERT_TRUE(r.error.empty()) << r.error;
    std::string all;
    bool found = false;
    for (const Finding& f : r.findings) {
        all += formatFinding(f) + "\n";
        found |= f.code == w.code;
    }
    EXPECT_TRUE(found) << all;
}

INSTANTIATE_TEST_SUITE_P(Worlds, SearchCodes, ::testing::ValuesIn(kWorlds),
                         [](const auto& info) { return std::string(info.param.name); });

struct CommandRun {
    int exitCode;
    QByteArray out;
};
// Runs the built program as a separate process, waits up to two minutes and returns its exit code
// with its standard output.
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
    // Closed by hand because f is still in scope while the other process reads the picture;
    // without it, buffered bytes might not be on disk yet.
    f.close();
    const CommandRun r = pamuri({"--check", dir.path(), "--start", "m/a", "--json", "--repro", dir.path() + "/repro"});
    EXPECT_EQ(r.exitCode, 1);
    // Output that is not JSON parses to a null document and so to an empty array, which the next
    // check stops before findings[0] is used.
    const QJsonArray findings = QJsonDocument::fromJson(r.out).array();
    ASSERT_FALSE(findings.isEmpty()) << r.out.toStdString();
    const QJsonObject stuck = findings[0].toObject();
    EXPECT_EQ(stuck["code"].toString(), "stuck");
    EXPECT_EQ(stuck["file"].toString(), "m/a.bmp");
    // The play file was replayed by the play runner before it was reported.
    EXPECT_TRUE(QFile::exists(stuck["repro"].toString())) << r.out.toStdString();
}

TEST(CheckCommand, ExitsTwoWhenTheWorldCannotBeChecked) {
    // An unreadable directory and a missing argument both give 2, which keeps them apart from the
    // 1 of a world with findings.
    EXPECT_EQ(pamuri({"--check", "/nonexistent/world"}).exitCode, 2);
    EXPECT_EQ(pamuri({"--check"}).exitCode, 2);
}

TEST(CheckCommand, ExitsZeroOnAWorldWithNothingToSay) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("m"));
    QFile f(dir.path() + "/m/a.bmp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(picture(everywhere));
    f.close();
    // The same all-olive picture that gives "self-wrap" as m/m1-1 must give nothing as m/a, even
    // with --strict.
    const CommandRun r = pamuri({"--check", dir.path(), "--start", "m/a", "--strict"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("0 error(s), 0 warning(s)")) << r.out.toStdString();
}

}  // namespace
}  // namespace pamuri::check
