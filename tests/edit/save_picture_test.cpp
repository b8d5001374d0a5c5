// Saving the scene buffer as a BMP file: the save dialog's request, the file byte for byte at each
// screen depth, reading it back, and failures that leave an existing file as it was.
#include "../support/fake_services.h"
#include "world/picture_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace pamuri::testing {
namespace {

// A file that can't be opened gives an empty array, so a save that wrote nothing shows up as a
// wrong size or wrong bytes in the caller's check.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held. The ASSERT returns from this helper only, so after a failure
// the calling test still runs on. The file is closed when f goes out of scope, so the bytes are on
// disk before the caller saves over them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads a little-endian number of up to four bytes, starting from its highest byte: 4e 00 00 00
// gives 78. The position isn't checked against the length, so callers assert the file size first.
std::uint32_t le(const QByteArray& b, int at, int size) {
    std::uint32_t v = 0;
    // Without the cast a byte such as 0xff could be a negative char, and its sign bits would
    // overwrite the bytes already gathered in v.
    for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// Chooses the path in the save dialog and runs the command.
void saveTo(ViewFixture& f, const QString& path) {
    // The answer has to be queued first, because the command asks for the path while it runs.
    f.dialogs.answers.push_back(path.toStdString());
    f.view->OnEditmodeSave();
}

// A 3 by 2 scene whose rows tell top from bottom and whose colours tell the channels apart.
void smallScene(ViewFixture& f) {
    // The state keeps the scene's size apart from the bitmap, so a test that swaps the bitmap has
    // to set both to the same numbers.
    f.state.sceneWidth = 3;
    f.state.sceneHeight = 2;
    f.state.sceneBitmap = Bitmap(3, 2);
    Bitmap& b = f.state.sceneBitmap;
    b.setPixel(0, 0, RGB(255, 0, 0));
    b.setPixel(1, 0, RGB(0, 255, 0));
    b.setPixel(2, 0, RGB(0, 0, 255));
    // Three different small values: in the file they must read 03 02 01, and a swapped channel
    // would show at once. At 16 bits all three fall below one 5-bit step and become 0.
    b.setPixel(0, 1, RGB(1, 2, 3));
    b.setPixel(1, 1, RGB(255, 255, 255));
    b.setPixel(2, 1, RGB(8, 16, 248));
}

// A scene of the size with a different colour at every pixel.
void patternScene(ViewFixture& f, int w, int h) {
    f.state.sceneWidth = w;
    f.state.sceneHeight = h;
    f.state.sceneBitmap = Bitmap(w, h);
    // Each channel mixes x and y in its own way, so a shifted row or exchanged axes change the
    // colours: (2, 1) gets (15, 18, 3) while (1, 2) gets (9, 31, 3).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f.state.sceneBitmap.setPixel(x, y, RGB(x * 7 + y, y * 13 + 5, x ^ y));
}

TEST(SavePictureDialog, AsksForABmpFileAndACancelDoesNothing) {
    ViewFixture f;
    // copy() takes pixels of its own, so a later change made in place to the scene could not also
    // change the picture it is compared with.
    const QImage scene = f.state.sceneBitmap.image().copy();
    // An empty optional is the user's cancel; the request is recorded all the same, which lets the
    // test look at it below.
    f.dialogs.answers.push_back(std::nullopt);
    f.view->OnEditmodeSave();
    ASSERT_EQ(f.dialogs.requests.size(), 1u);
    const FileDialogRequest& r = f.dialogs.requests[0];
    EXPECT_EQ(r.title, "");
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].name, "ビットマップ(*.bmp)");
    EXPECT_EQ(r.filters[0].pattern, "*.bmp");
    EXPECT_EQ(r.initialPath, "");
    EXPECT_EQ(r.defaultSuffix, "bmp");
    EXPECT_TRUE(f.dialogs.alerts.empty());
    EXPECT_EQ(f.state.sceneBitmap.image(), scene);
}

// Pins the whole file rather than single fields. Three pixels of 3 bytes make 9, padded to 12, and
// two such rows after 54 bytes of headers give the 78 in the size field.
TEST(SavedPictureFile, At24BitsIsTheHeadersAndThePaddedRowsBottomFirst) {
    ViewFixture f;
    QTemporaryDir dir;
    smallScene(f);
    f.state.screenBitsPerPixel = 24;
    saveTo(f, dir.filePath("small.bmp"));
    const QByteArray expected = QByteArray::fromHex(
        "424d"
        "4e000000"
        "0000"
        "0000"
        "36000000"  // file header: size 78, bits at 54
        "28000000"
        "03000000"
        "02000000"
        "0100"
        "1800"  // 40-byte header, 3 x 2, 24 bits
        "00000000"
        "00000000"
        "00000000"
        "00000000"
        "00000000"
        "00000000"
        "030201"
        "ffffff"
        "f81008"
        "000000"  // bottom row, padded to 12
        "0000ff"
        "00ff00"
        "ff0000"
        "000000");  // top row
    // Compared as hex so that a mismatch prints readable digits.
    EXPECT_EQ(readAll(dir.filePath("small.bmp")).toHex(), expected.toHex());
    EXPECT_TRUE(f.dialogs.alerts.empty());
}

// screenBits goes into the state and fileBits is the depth expected in the header. They differ
// where the screen's depth isn't one the file is written in: of the depths listed, 16, 24 and 32
// are kept, and the others, 15 among them, become 24.
struct DepthCase {
    int screenBits;
    int fileBits;
    const char* rows;  // hex, bottom row first
};

class SavedPictureDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(SavedPictureDepth, WritesThePixelsInTheLayoutOfTheDepth) {
    const DepthCase c = GetParam();
    ViewFixture f;
    QTemporaryDir dir;
    smallScene(f);
    f.state.screenBitsPerPixel = c.screenBits;
    saveTo(f, dir.filePath("small.bmp"));
    const QByteArray file = readAll(dir.filePath("small.bmp"));
    const QByteArray rows = QByteArray::fromHex(c.rows);
    // Stops here if the file is missing or short, since the reads below would go past its end.
    ASSERT_EQ(file.size(), 54 + rows.size());
    EXPECT_EQ(le(file, 2, 4), 54u + rows.size());  // bfSize
    EXPECT_EQ(le(file, 10, 4), 54u);               // bfOffBits
    EXPECT_EQ(le(file, 28, 2), static_cast<std::uint32_t>(c.fileBits));
    EXPECT_EQ(file.mid(54).toHex(), rows.toHex());
}

// In the 16-bit case each channel keeps its top five bits: (8, 16, 248) becomes 1, 2 and 31, and 1
// * 1024 + 2 * 32 + 31 is 0x045F. At 32 bits each pixel has a fourth byte of zero, and a row of 12
// bytes needs no padding.
INSTANTIATE_TEST_SUITE_P(
    Depths, SavedPictureDepth,
    ::testing::Values(
        // x555, little-endian: white 0x7FFF, red 0x7C00, (8, 16, 248) 0x045F; rows of 6 bytes padded to 8.
        DepthCase{16, 16,
                  "0000ff7f5f040000"
                  "007ce0031f000000"},
        DepthCase{24, 24,
                  "030201ffffff"
                  "f81008000000"
                  "0000ff00ff00"
                  "ff0000000000"},
        DepthCase{32, 32,
                  "03020100ffffff00f8100800"
                  "0000ff0000ff0000ff000000"},
        // Depths of 8 bits or fewer would need a colour table, which this layout lacks: 24 bits.
        DepthCase{8, 24,
                  "030201ffffff"
                  "f81008000000"
                  "0000ff00ff00"
                  "ff0000000000"},
        DepthCase{4, 24,
                  "030201ffffff"
                  "f81008000000"
                  "0000ff00ff00"
                  "ff0000000000"},
        DepthCase{1, 24,
                  "030201ffffff"
                  "f81008000000"
                  "0000ff00ff00"
                  "ff0000000000"},
        DepthCase{15, 24,
                  "030201ffffff"
                  "f81008000000"
                  "0000ff00ff00"
                  "ff0000000000"}),
    [](const auto& info) { return std::to_string(info.param.screenBits) + "Bits"; });

// row is the expected length of a stored row with its padding, that is w * bits / 8 rounded up to
// a multiple of four. bits serves as both screen and file depth, so only 16, 24 and 32 fit here.
struct SizeCase {
    int w, h, bits;
    int row;
};

class SavedPictureSize : public ::testing::TestWithParam<SizeCase> {};

// Two marked corners on a white scene show the row order: the blue one must be the first pixel
// stored, and the red one must open the last row. The height has to be at least 2, or both marks
// would fall on the same pixel.
TEST_P(SavedPictureSize, PadsEachRowToFourBytesAndStoresTheBottomRowFirst) {
    const SizeCase c = GetParam();
    ViewFixture f;
    QTemporaryDir dir;
    f.state.sceneWidth = c.w;
    f.state.sceneHeight = c.h;
    f.state.sceneBitmap = Bitmap(c.w, c.h);
    f.state.sceneBitmap.image().fill(qRgb(255, 255, 255));
    f.state.sceneBitmap.setPixel(0, c.h - 1, RGB(0, 0, 255));  // bottom left: blue
    f.state.sceneBitmap.setPixel(0, 0, RGB(255, 0, 0));        // top left: red
    f.state.screenBitsPerPixel = c.bits;
    saveTo(f, dir.filePath("p.bmp"));
    const QByteArray file = readAll(dir.filePath("p.bmp"));
    ASSERT_EQ(file.size(), 54 + c.row * c.h);
    // The letters BM, read as a little-endian number.
    EXPECT_EQ(le(file, 0, 2), 0x4D42u);
    EXPECT_EQ(le(file, 2, 4), static_cast<std::uint32_t>(54 + c.row * c.h));
    EXPECT_EQ(le(file, 6, 4), 0u);
    EXPECT_EQ(le(file, 10, 4), 54u);
    EXPECT_EQ(le(file, 14, 4), 40u);
    EXPECT_EQ(le(file, 18, 4), static_cast<std::uint32_t>(c.w));
    EXPECT_EQ(le(file, 22, 4), static_cast<std::uint32_t>(c.h));
    EXPECT_EQ(le(file, 26, 2), 1u);
    EXPECT_EQ(le(file, 28, 2), static_cast<std::uint32_t>(c.bits));
    // The six remaining header fields, from the compression to the count of important colours.
    // Zero means uncompressed, and an uncompressed picture may leave its image size at zero too.
    for (int at = 30; at < 54; at += 4) EXPECT_EQ(le(file, at, 4), 0u) << at;
    const int pixelBytes = c.bits / 8;
    // At 16 bits blue is 0x001F and red 0x7C00, low byte first. The three bytes used otherwise
    // also serve at 32 bits, where the pixel's fourth byte is not compared.
    const QByteArray blue = c.bits == 16 ? QByteArray::fromHex("1f00") : QByteArray::fromHex("ff0000");
    const QByteArray red = c.bits == 16 ? QByteArray::fromHex("007c") : QByteArray::fromHex("0000ff");
    EXPECT_EQ(file.mid(54, blue.size()).toHex(), blue.toHex());
    EXPECT_EQ(file.mid(54 + (c.h - 1) * c.row, red.size()).toHex(), red.toHex());
    // The padding after the last pixel of a row is zero.
    for (int at = c.w * pixelBytes; at < c.row; ++at) EXPECT_EQ(file[54 + at], '\0') << at;
}

// The widths cover rows with and without padding: at 24 bits, 300 pixels fill 900 bytes exactly,
// 301 need 903 and get one byte more, and 2 need 6 and get two. At 16 bits, 301 pixels take 602
// bytes and are padded to 604.
INSTANTIATE_TEST_SUITE_P(Sizes, SavedPictureSize,
                         ::testing::Values(SizeCase{300, 300, 24, 900}, SizeCase{301, 300, 24, 904},
                                           SizeCase{300, 300, 32, 1200}, SizeCase{300, 300, 16, 600},
                                           SizeCase{301, 3, 16, 604}, SizeCase{1, 2, 24, 4},
                                           SizeCase{2, 5, 24, 8}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "At" +
                                    std::to_string(info.param.bits);
                         });

TEST(SavedPictureReadBack, GivesTheScenePixelsAt24And32Bits) {
    for (int bits : {24, 32}) {
        ViewFixture f;
        QTemporaryDir dir;
        // The odd width makes the reader skip padding at 24 bits, where 37 pixels take 111 bytes
        // of a 112-byte row; at 32 bits the rows have none.
        patternScene(f, 37, 23);
        f.state.screenBitsPerPixel = bits;
        saveTo(f, dir.filePath("back.bmp"));
        const std::optional<Bitmap> back = readPicture(dir.filePath("back.bmp").toStdString());
        ASSERT_TRUE(back) << bits;
        EXPECT_EQ(back->image(), f.state.sceneBitmap.image()) << bits;
    }
}

TEST(SavedPictureReadBack, At16BitsGivesTheColoursOfA16BitDisplay) {
    ViewFixture f;
    QTemporaryDir dir;
    smallScene(f);
    // Takes the place of (1, 2, 3), which would come back as plain black. Of these channels only
    // 128 changes on the way: it is stored as 16, while 255 and 8 are stored as 31 and 1 and
    // return as they were.
    f.state.sceneBitmap.setPixel(0, 1, RGB(255, 128, 8));
    f.state.screenBitsPerPixel = 16;
    saveTo(f, dir.filePath("back.bmp"));
    const std::optional<Bitmap> back = readPicture(dir.filePath("back.bmp").toStdString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(back->pixel(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(back->pixel(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(back->pixel(0, 1), RGB(255, 132, 8));  // 5-bit 16 shows as 132
}

// The probe and the reload depend on edit mode, but saving must not, so the same checks run with
// the mode off and on.
TEST(SavePicture, WorksInEitherModeAndChangesNoState) {
    for (int mode : {-1, 1}) {
        ViewFixture f;
        QTemporaryDir dir;
        patternScene(f, 20, 10);
        f.state.editMode = mode;
        f.state.screenBitsPerPixel = 32;
        const QImage scene = f.state.sceneBitmap.image().copy();
        const QImage window = f.view->surface().image().copy();
        const MbString message = f.state.messageText;
        saveTo(f, dir.filePath("m.bmp"));
        // 20 pixels of 4 bytes make rows of 80 bytes, and there are 10 of them.
        EXPECT_EQ(readAll(dir.filePath("m.bmp")).size(), 54 + 80 * 10) << mode;
        EXPECT_EQ(f.state.sceneBitmap.image(), scene) << mode;
        EXPECT_EQ(f.view->surface().image(), window) << mode;
        EXPECT_EQ(f.state.messageText, message) << mode;
        EXPECT_EQ(f.state.editMode, mode);
        EXPECT_EQ(f.state.mapBaseName, "tekku/tekku1-1");  // the saved file is not opened
        EXPECT_TRUE(f.dialogs.alerts.empty()) << mode;
    }
}

TEST(SavePicture, ReplacesAnExistingFileWhole) {
    ViewFixture f;
    QTemporaryDir dir;
    smallScene(f);
    f.state.screenBitsPerPixel = 24;
    const QString path = dir.filePath("old.bmp");
    // Far longer than the 78 bytes to come, so a save that overwrote the start without cutting off
    // the rest would fail the size check.
    writeFile(path, QByteArray(5000, 'x'));
    saveTo(f, path);
    const QByteArray file = readAll(path);
    EXPECT_EQ(file.size(), 78);
    EXPECT_EQ(file.left(2), "BM");
    // The listing also shows that the save left no second file beside the picture.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"old.bmp"});
}

// The one alert of a failed save names the file.
void expectSaveFailureAlert(const ViewFixture& f, const QString& path) {
    // Exactly one alert is expected in the whole test so far. A failure here leaves only this
    // helper, and the caller goes on.
    ASSERT_EQ(f.dialogs.alerts.size(), 1u);
    const QString text = QString::fromStdString(f.dialogs.alerts[0]);
    const QString opening = QStringLiteral("絵ファイル %1 を保存できませんでした。\n").arg(path);
    EXPECT_TRUE(text.startsWith(opening)) << text.toStdString();
    // Only the presence of a reason is checked, as its wording comes from the system and differs
    // between failures.
    EXPECT_GT(text.size(), opening.size());  // and the reason after it
}

TEST(SavePictureFailure, AFolderThatIsAFileGivesAMessageAndWritesNothing) {
    ViewFixture f;
    QTemporaryDir dir;
    smallScene(f);
    // With a plain file where the path needs a folder, the picture can't be created, whoever runs
    // the test.
    writeFile(dir.filePath("plain"), "not a folder");
    const QString path = dir.filePath("plain/picture.bmp");
    saveTo(f, path);
    expectSaveFailureAlert(f, path);
    EXPECT_EQ(readAll(dir.filePath("plain")), "not a folder");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"plain"});
}

// Limits the size of files this process writes, for one test: writes beyond it fail, for root too.
class FileSizeLimit {
public:
    // The limit holds for the whole process, including any log it writes to a file, so an object
    // of this class should live only around the save itself.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // report the failed write instead of ending
        rlimit lower = saved_;
        // Only the soft limit is lowered. The hard limit stays, because a process without
        // privileges could not raise it again afterwards.
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler; in the other order a write in between could
        // still raise the signal and end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(SavePictureFailure, AFailedWriteLeavesTheExistingFileAsItWasAndNoTemporaryFile) {
    ViewFixture f;
    QTemporaryDir dir;
    patternScene(f, 300, 300);  // 270 kB of rows at 24 bits
    f.state.screenBitsPerPixel = 24;
    const QString path = dir.filePath("map.bmp");
    writeFile(path, "the old picture");
    {
        // The block ends the limit before the checks, so that reading files and reporting failures
        // run under normal conditions.
        FileSizeLimit limit(4096);
        saveTo(f, path);
    }
    expectSaveFailureAlert(f, path);
    // The system's own reason, not a guess.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    // at(0) throws if there is no alert, which matters because a failed check in the helper above
    // does not stop this test.
    EXPECT_TRUE(QString::fromStdString(f.dialogs.alerts.at(0)).endsWith(reason)) << f.dialogs.alerts.at(0);
    EXPECT_EQ(readAll(path), "the old picture");
    // Hidden files are listed too, since a temporary file's name may begin with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"map.bmp"});
}

TEST(SavePictureFailure, AReadOnlyFolderLeavesTheExistingFileAsItWas) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    ViewFixture f;
    QTemporaryDir dir;
    smallScene(f);
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/map.bmp";
    writeFile(path, "the old picture");
    // Without write permission nothing can be created, renamed or removed in the folder, yet
    // map.bmp itself stays writable. A save that overwrote it in place would therefore succeed,
    // and the test would notice.
    chmod(folder.toLocal8Bit().constData(), 0555);
    saveTo(f, path);
    // Restored before the checks, so that the temporary folder can be cleared away even when one
    // of them fails.
    chmod(folder.toLocal8Bit().constData(), 0755);
    expectSaveFailureAlert(f, path);
    EXPECT_EQ(readAll(path), "the old picture");
}

TEST(SavePictureFailure, ATargetThatIsNoPlainFileIsLeftAlone) {
    ViewFixture f;
    QTemporaryDir dir;
    smallScene(f);
    const QString pipe = dir.filePath("pipe.bmp");
    // Nobody reads from this pipe, so a save that simply opened it for writing would wait forever,
    // and one that renamed a finished file over it would replace it.
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0644), 0);
    saveTo(f, pipe);
    expectSaveFailureAlert(f, pipe);
    EXPECT_TRUE(QFileInfo(pipe).exists());
    EXPECT_FALSE(QFileInfo(pipe).isFile());  // still the pipe, not replaced by a file
    const QString folder = dir.filePath("folder.bmp");
    ASSERT_TRUE(QDir().mkdir(folder));
    saveTo(f, folder);
    // The alerts add up over both saves, so the helper, which expects exactly one, can't be used a
    // second time.
    EXPECT_EQ(f.dialogs.alerts.size(), 2u);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Records the title of the message too, which the shared fake leaves out.
struct TitledDialogs final : DialogService {
    // Left empty it acts as a cancel, so a test sets it before running the command.
    std::optional<std::string> answer;
    std::vector<std::pair<std::string, std::string>> alerts;
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return answer; }
    void alert(const std::string& title, const std::string& text) override {
        alerts.emplace_back(title, text);
    }
};

TEST(SavePictureFailure, TheMessageCarriesTheGamesTitle) {
    ViewFixture f;
    QTemporaryDir dir;
    TitledDialogs dialogs;
    // Everything but the dialogs comes from the fixture. The fixture's own view keeps its own
    // dialogs, so the test has to give the command to the view built here.
    const Services services{f.timers, dialogs, f.shell, f.frame, f.sound, f.resources};
    CPamuriView view(f.state, services, "/start", 24);
    smallScene(f);
    writeFile(dir.filePath("plain"), "not a folder");
    dialogs.answer = dir.filePath("plain/picture.bmp").toStdString();
    view.OnEditmodeSave();
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].first, "Pamuri");
    EXPECT_NE(dialogs.alerts[0].second.find(*dialogs.answer), std::string::npos);
}

}  // namespace
}  // namespace pamuri::testing
