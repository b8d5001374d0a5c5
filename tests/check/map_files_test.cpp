// The checker on map files that are no pictures or that the game reads in a way of its own: each
// is named with what it is, and every rectangle it reports lies inside its picture.
#include "check/world_check.h"
#include "../support/bmp_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace pamuri::check {
namespace {

namespace fs = std::filesystem;

// Each test fills a temporary world with map files and runs the complete checkWorld over it, not a
// single lint. The start map is a sound banded picture where other files are under test, and those
// files are linked from nowhere, so they must be found by their presence in the folder. Findings
// are then looked up by code and file, which lets unrelated ones appear without breaking a test.
constexpr std::uint32_t kOlive = 0x808000, kWall = 0x404040;

// The lower half is path and the upper half wall: at height 300, rows 150 to 299 are olive. At
// height 1 the half is 0, so the single row is path.
QByteArray band(int w, int h) {
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[std::size_t(y) * w + x] = y >= h / 2 ? kOlive : kWall;
    return testing::bmpFile(w, h, 24, {}, px);
}

// The folder and all in it go when the World leaves scope.
struct World {
    QTemporaryDir dir;
    fs::path root() const { return dir.path().toStdString(); }
    // Creates the map's folder as needed and closes the file within the statement, so a check that
    // follows sees all its bytes.
    void write(const std::string& name, const QByteArray& bytes) const {
        fs::create_directories((root() / name).parent_path());
        std::ofstream(root() / name, std::ios::binary).write(bytes.constData(), bytes.size());
    }
    std::vector<Finding> check(const std::string& start = "m/m1-1") const {
        CheckOptions o;
        o.dir = root();
        o.start = start;
        return checkWorld(o, {}).findings;
    }
};

// Gives the first match or null. The pointer leads into the caller's vector, which must outlive it
// and stay unchanged.
const Finding* findingOf(const std::vector<Finding>& all, const std::string& code, const std::string& file) {
    for (const Finding& f : all)
        if (f.code == code && f.file == file) return &f;
    return nullptr;
}

std::string listed(const std::vector<Finding>& all) {
    std::string s;
    for (const Finding& f : all) s += formatFinding(f) + "\n";
    return s;
}

TEST(MapFiles, AFifoAFolderABrokenLinkAndAFileThatDoesNotReadAreNamedAsNoPictures) {
    World w;
    w.write("m/m1-1.bmp", band(300, 300));
    // Opening a pipe that has no writer blocks, so a checker that tried to read it would hang this
    // test, not fail it. The write above comes first because it creates the folder m.
    ASSERT_EQ(::mkfifo((w.root() / "m/m2-1.bmp").c_str(), 0600), 0);
    fs::create_directories(w.root() / "m/m3-1.bmp");
    // The target is never created, which makes the link a broken one.
    fs::create_symlink(w.root() / "m/gone.bmp", w.root() / "m/m4-1.bmp");
    w.write("m/m5-1.bmp", "BM not a picture");
    const std::vector<Finding> all = w.check();
    for (const auto& [file, what] : {std::pair{"m/m2-1.bmp", "named pipe"}, std::pair{"m/m3-1.bmp", "folder"},
                                     std::pair{"m/m4-1.bmp", "link that leads to no file"},
                                     std::pair{"m/m5-1.bmp", "does not read as a picture"}}) {
        const Finding* f = findingOf(all, "not-a-picture", file);
        ASSERT_TRUE(f) << file << "\n" << listed(all);
        EXPECT_NE(f->message.find(what), std::string::npos) << f->message;
    }
}

TEST(MapFiles, IndicesPastThePaletteAndZeroMasksAreSaid) {
    World w;
    w.write("m/m1-1.bmp", band(300, 300));
    // An 8-bit map of two palette entries whose pixels at (3..5, 1) hold index 7.
    std::vector<std::uint32_t> px(64 * 80, 1);
    // Three pixels in row 1, columns 3 to 5, hence the expected QRect(3,1,3,1) and "3 pixels". The
    // other pixels hold index 1, the last valid one of two.
    for (int x = 3; x <= 5; ++x) px[std::size_t(1) * 64 + x] = 7;
    w.write("m/m2-1.bmp", testing::bmpFile(64, 80, 8, {kOlive, kWall}, px));
    // A 32-bit map whose green mask is 0.
    QByteArray masked = testing::bmpFile(64, 80, 32, {}, std::vector<std::uint32_t>(64 * 80, kOlive));
    QByteArray masks;
    for (std::uint32_t m : {0xFF0000u, 0u, 0xFFu}) testing::bmp_detail::put32(masks, m);
    // The three masks, in the order red, green, blue, go behind the 14-byte file header and the
    // 40-byte picture header. Byte 30 then declares colour masks, and byte 10 moves the start of
    // the pixels from 54 to 66; without that the masks would be read as pixels.
    masked.insert(14 + 40, masks);
    masked[30] = char(3);
    masked[10] = char(14 + 40 + 12);
    w.write("m/m3-1.bmp", masked);
    const std::vector<Finding> all = w.check();
    const Finding* index = findingOf(all, "palette-index", "m/m2-1.bmp");
    ASSERT_TRUE(index) << listed(all);
    EXPECT_EQ(index->rect, QRect(3, 1, 3, 1));
    EXPECT_NE(index->message.find("3 pixels"), std::string::npos) << index->message;
    EXPECT_TRUE(findingOf(all, "zero-mask", "m/m3-1.bmp")) << listed(all);
    // The picture is refused for its mask, and that reason must replace the general one.
    EXPECT_FALSE(findingOf(all, "not-a-picture", "m/m3-1.bmp")) << listed(all);
}

// The sizes fall short in both directions, in width only and in height only, so a rectangle of her
// full size would reach past a different edge each time.
TEST(MapFiles, FindingsOnAPictureSmallerThanSheIsStayInsideIt) {
    for (const QSize size : {QSize(1, 1), QSize(30, 200), QSize(300, 40)}) {
        World w;
        w.write("m/m1-1.bmp", band(size.width(), size.height()));
        const std::vector<Finding> all = w.check();
        EXPECT_TRUE(findingOf(all, "small-picture", "m/m1-1.bmp")) << listed(all);
        for (const Finding& f : all) {
            if (f.rect) {
                EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(*f.rect)) << formatFinding(f);
            }
        }
    }
}

}  // namespace
}  // namespace pamuri::check
