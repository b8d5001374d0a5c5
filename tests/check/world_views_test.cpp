// The pictures and the comparison of a checked world, on a small world of two maps side by side:
// the overlay of each map, the atlas of both, and the diff of two versions, and their commands.
#include "../support/bmp_writer.h"
#include "check/world_check.h"
#include "check/world_views.h"
#include "world/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace pamuri::check {
namespace {

constexpr std::uint32_t kOlive = 0x808000, kWall = 0x404040, kPink = 0xFF8080, kGreen = 0x00FF00;

// 300 x 300 maps: olive in the band of rows 150 to 270, where she starts at (126, 180) with her
// feet on row 251. m1-1 has a pink island at the top right, joined to the band by olive in the
// second version, and a green patch she never opens (no question raises the level).
QByteArray picture(const std::function<std::uint32_t(int x, int y)>& colour) {
    std::vector<std::uint32_t> px(300 * 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) px[std::size_t(y) * 300 + x] = colour(x, y);
    return testing::bmpFile(300, 300, 24, {}, px);
}

std::uint32_t band(int, int y) { return y >= 150 && y <= 270 ? kOlive : kWall; }

std::uint32_t first(bool bridged, int x, int y) {
    if (x >= 180 && y >= 20 && y < 100) return kPink;
    if (bridged && x >= 180 && y >= 100 && y < 150) return kOlive;
    if (x < 60 && y >= 20 && y < 100) return kGreen;
    return band(x, y);
}

struct World {
    QTemporaryDir dir;
    explicit World(bool bridged) {
        QDir(dir.path()).mkpath(QStringLiteral("m"));
        write("m/m1-1.bmp", picture([bridged](int x, int y) { return first(bridged, x, y); }));
        write("m/m2-1.bmp", picture(band));
    }
    void write(const char* name, const QByteArray& bytes) const {
        QFile f(dir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    std::filesystem::path root() const { return dir.path().toStdString(); }
    CheckResult check() const {
        CheckOptions o;
        o.dir = root();
        o.start = "m/m1-1";
        return checkWorld(o, {});
    }
};

// How many pixels of the rectangle have the colour (0xRRGGBB).
int count(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == colour;
    return n;
}

const MapReach* reachOfMap(const CheckResult& r, const std::string& map) {
    for (const MapReach& m : r.reach)
        if (m.map == map) return &m;
    return nullptr;
}

TEST(WorldReach, EachMapEnteredWithTheSpotsSheStandsAtAndTheEdgesThatWork) {
    World w(false);
    const CheckResult r = w.check();
    ASSERT_TRUE(r.error.empty()) << r.error;
    const MapReach* a = reachOfMap(r, "m/m1-1");
    const MapReach* b = reachOfMap(r, "m/m2-1");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size, QSize(300, 300));
    EXPECT_EQ(a->lowestLevel.at({126, 180}), 0);
    EXPECT_FALSE(a->lowestLevel.count({126, 0}));
    bool right = false;
    for (const MapReach::Exit& e : a->exits) right |= e.direction == 2 && e.works && !e.passage && e.target == "m/m2-1";
    EXPECT_TRUE(right);
}

TEST(MapOverlay, TintsReachedGroundHatchesTheRestOutlinesFindingsAndMarksTheEdges) {
    World w(false);
    const CheckResult r = w.check();
    const std::optional<Bitmap> pic = readPicture((w.root() / "m/m1-1.bmp").string());
    ASSERT_TRUE(pic);
    Finding f{"near-miss", Severity::Warning, "m/m1-1.bmp", 0, QRect(100, 30, 10, 10), "", ""};
    const QImage image = mapOverlay(*pic, reachOfMap(r, "m/m1-1"), {f});
    // Her feet at the start: olive half-way to the level-0 blue.
    EXPECT_EQ(image.pixel(140, 251) & 0xFFFFFF, ((0x808000u & 0xFEFEFE) >> 1) + ((0x2060FFu & 0xFEFEFE) >> 1));
    // The pink island is never reached: hatched on every eighth diagonal, else its own colour.
    EXPECT_EQ(image.pixel(200, 40) & 0xFFFFFF, 0x202020u);  // 240 % 8 == 0
    EXPECT_EQ(image.pixel(201, 42) & 0xFFFFFF, kPink);
    // Walls stay as they are.
    EXPECT_EQ(image.pixel(150, 120) & 0xFFFFFF, kWall);
    // The finding's rectangle is outlined just outside it in its severity's colour, inside black.
    EXPECT_EQ(image.pixel(99, 35) & 0xFFFFFF, 0xFF8000u);
    EXPECT_EQ(image.pixel(98, 35) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.pixel(100, 35) & 0xFFFFFF, kWall);
    // The working right edge: a white arrow at her feet, by the right side.
    EXPECT_GT(count(image, QRect(270, 240, 30, 22), 0xFFFFFF), 10);
}

TEST(MapOverlay, ADeadEndIsCrossed) {
    World w(false);
    w.write("m/m2-1.bmp", picture([](int, int) { return kWall; }));
    const CheckResult r = w.check();
    const std::optional<Bitmap> pic = readPicture((w.root() / "m/m1-1.bmp").string());
    const QImage image = mapOverlay(*pic, reachOfMap(r, "m/m1-1"), {});
    EXPECT_GT(count(image, QRect(270, 240, 30, 22), 0xFF2020), 10);
}

TEST(WorldAtlas, LaysTheMapsOutOnTheirGridWithTheEdgeBetweenThem) {
    World w(false);
    const CheckResult r = w.check();
    std::vector<std::pair<std::string, QImage>> maps;
    for (const char* m : {"m/m1-1", "m/m2-1"})
        maps.emplace_back(m, readPicture((w.root() / (std::string(m) + ".bmp")).string())->image());
    const std::vector<QImage> pages = worldAtlas(maps, r.reach);
    ASSERT_EQ(pages.size(), 1u);
    const QImage& atlas = pages[0];
    // Two 300-pixel maps side by side with 48 pixels between and around them, not scaled.
    ASSERT_EQ(atlas.width(), 48 + 2 * 348 + 1);
    const int top = 48 + 18;
    EXPECT_EQ(atlas.pixel(48 + 10, top + 10) & 0xFFFFFF, kWall);
    EXPECT_EQ(atlas.pixel(48 + 348 + 10, top + 251) & 0xFFFFFF, kOlive);
    // In the gap, at the middle height less the shift of the rightward way: the edge's blue.
    EXPECT_EQ(atlas.pixel(48 + 300 + 20, top + 150 - 8) & 0xFFFFFF, 0x0050FFu);
    EXPECT_EQ(atlas.pixel(48 + 300 + 20, top + 40) & 0xFFFFFF, 0xE8E8E8u);
}

int countIn(const QImage& image, std::uint32_t colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == colour;
    return n;
}

// However many maps a world has, each stays visible: in one picture laid out near square, or on
// pages when even that would shrink them to specks.
TEST(WorldAtlas, KeepsEveryMapOfALargeWorldVisible) {
    QImage map(300, 300, QImage::Format_RGB32);
    map.fill(QColor(0x40, 0x40, 0x40));
    std::vector<std::pair<std::string, QImage>> maps;
    for (int i = 0; i < 2001; ++i) maps.emplace_back("extra/m" + std::to_string(i) + "a", map);
    const std::vector<QImage> one = worldAtlas(maps, {});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_LE(std::max(one[0].width(), one[0].height()), 2401);
    EXPECT_GE(countIn(one[0], kWall), 2001 * 32 * 32) << one[0].width() << " x " << one[0].height();

    QImage speck(300, 300, QImage::Format_RGB32);
    speck.fill(QColor(0x40, 0x40, 0x40));
    maps.clear();
    for (int i = 0; i < 20000; ++i) maps.emplace_back("extra/m" + std::to_string(i) + "a", speck);
    const std::vector<QImage> pages = worldAtlas(maps, {});
    ASSERT_GT(pages.size(), 1u);
    long long wall = 0;
    for (const QImage& page : pages) {
        EXPECT_LE(std::max(page.width(), page.height()), 2401);
        wall += countIn(page, kWall);
    }
    EXPECT_GE(wall, 20000LL * 30 * 30);
}

TEST(WorldDiff, SaysWhatTheBridgeOpenedAndWhichFindingsWentAndCame) {
    World before(false), after(true);
    const CheckResult a = before.check(), b = after.check();
    const std::vector<std::string> lines =
        worldDiff({before.root(), a.findings, a.reach}, {after.root(), b.findings, b.reach});
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    EXPECT_NE(all.find("+ the pink ground of m/m1-1 at (180,20)-(299,99) is reachable"), std::string::npos) << all;
    EXPECT_NE(all.find("fixed: unreachable on m/m1-1.bmp at (180,20)-(299,99)"), std::string::npos) << all;
    EXPECT_EQ(all.find("- "), std::string::npos) << all;
    // And back again.
    const std::vector<std::string> back =
        worldDiff({after.root(), b.findings, b.reach}, {before.root(), a.findings, a.reach});
    all.clear();
    for (const std::string& l : back) all += l + "\n";
    EXPECT_NE(all.find("- the pink ground of m/m1-1 at (180,20)-(299,99) is no longer reachable"), std::string::npos)
        << all;
    EXPECT_NE(all.find("new: warning: unreachable on m/m1-1.bmp"), std::string::npos) << all;
    EXPECT_TRUE(worldDiff({before.root(), a.findings, a.reach}, {before.root(), a.findings, a.reach}).empty());
}

int pamuri(const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.start(QStringLiteral(PAMURI_BINARY), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (out) *out = p.readAllStandardOutput();
    return p.exitCode();
}

TEST(ViewCommands, WriteTheOverlaysTheAtlasAndTheDiff) {
    World before(false), after(true);
    const QString out = before.dir.path() + "/out";
    EXPECT_EQ(pamuri({"--overlay", before.dir.path(), out, "--start", "m/m1-1"}), 0);
    EXPECT_EQ(QImage(out + "/m/m1-1.png").size(), QSize(300, 300));
    EXPECT_EQ(QImage(out + "/m/m2-1.png").size(), QSize(300, 300));
    EXPECT_EQ(pamuri({"--atlas", before.dir.path(), out + "/atlas.png", "--start", "m/m1-1"}), 0);
    EXPECT_FALSE(QImage(out + "/atlas.png").isNull());
    QByteArray text;
    EXPECT_EQ(pamuri({"--check", "--diff", before.dir.path(), after.dir.path(), "--start", "m/m1-1"}, &text), 0);
    EXPECT_TRUE(text.contains("+ the pink ground of m/m1-1")) << text.toStdString();
    EXPECT_EQ(pamuri({"--atlas", "/nonexistent/world", out + "/x.png"}), 2);
    // A pipe or a folder is never written to, and nothing waits for a reader.
    ASSERT_EQ(::mkfifo(qPrintable(out + "/pipe.png"), 0600), 0);
    EXPECT_EQ(pamuri({"--atlas", before.dir.path(), out + "/pipe.png", "--start", "m/m1-1"}), 2);
    EXPECT_EQ(pamuri({"--atlas", before.dir.path(), out, "--start", "m/m1-1"}), 2);
    QFile::remove(out + "/m/m2-1.png");
    ASSERT_EQ(::mkfifo(qPrintable(out + "/m/m2-1.png"), 0600), 0);
    EXPECT_EQ(pamuri({"--overlay", before.dir.path(), out, "--start", "m/m1-1"}), 2);
    EXPECT_EQ(QFileInfo(out + "/m/m2-1.png").isFile(), false);
    EXPECT_EQ(pamuri({"--overlay", before.dir.path()}), 2);
}

}  // namespace
}  // namespace pamuri::check
