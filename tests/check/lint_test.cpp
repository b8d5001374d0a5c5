// The map lints, one small world a code: a script and a picture written into a fresh folder, and
// the findings lintMap gives for them. Cases differ only in their files.
#include "check/lint.h"
#include "../support/bmp_writer.h"
#include "text/cp932.h"
#include "world/picture_file.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <fstream>
#include <optional>

namespace pamuri::check {
namespace {

// Every case becomes real files: a script's bytes and a painted picture go to tekku/m.txt and
// tekku/m.bmp, the picture is read back through readPicture, and lintMap judges both. The
// table-driven test reduces each finding to a code and a place and compares the whole list in
// order, so an extra finding fails as much as a lost one. The tests after it check message
// wording, soft edges and a map without a picture.
constexpr int kWidth = 48, kHeight = 36;
// Far enough from the terrain colours that the background itself raises no near-miss; the Clean
// case relies on that.
constexpr QRgb kWallGrey = 0x5A5A5A;

// A shape painted on the picture; a soft one with anti-aliasing, as a paint program's brush does.
struct Shape {
    enum Kind { Box, SoftDisc } kind;
    QRect rect;
    QRgb colour;  // 0xRRGGBB
};

// The path covers rows 20 to 29 and the door rows 4 to 11, so they never touch and the door stays
// an area of its own.
const Shape kPath{Shape::Box, QRect(0, 20, kWidth, 10), 0x808000};
const Shape kRedDoor{Shape::Box, QRect(20, 4, 8, 8), 0xFF0000};

struct LintCase {
    const char* name;
    std::string script;                 // bytes; empty for no script file at all
    std::vector<Shape> shapes;          // painted on a wall-grey picture in order
    // The order matters, since findings are compared by index; * is for places that depend on how
    // the painter blends an edge.
    std::vector<std::string> expected;  // "code@where": where is a line number or a rectangle, or *
};

void PrintTo(const LintCase& c, std::ostream* os) { *os << c.name; }

// Every line gets CRLF, the last one too, so scripts can be joined with + and the next piece
// starts on a new line. Cases about other line ends or raw bytes build their strings without it.
std::string cp932(std::initializer_list<const char*> lines) {
    std::string bytes;
    for (const char* l : lines) bytes += mb(l) + "\r\n";
    return bytes;
}

const std::string kCleanScript =
    cp932({"君：ようこそ。", "赤：あかい　とびら。", "問：１たす１は？", "答：２"});

// Later shapes cover earlier ones. A box is filled in whole pixels and keeps its exact colour; a
// disc is inset by 0.3 pixel on each side and anti-aliased, which leaves a rim of blended colours.
QImage paint(const std::vector<Shape>& shapes) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kWallGrey);
    QPainter p(&image);
    for (const Shape& s : shapes) {
        p.setRenderHint(QPainter::Antialiasing, s.kind == Shape::SoftDisc);
        // An outline would add the pen's own colour around the disc, and the lints would see it as
        // further pixels.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(s.colour));
        if (s.kind == Shape::Box)
            p.fillRect(s.rect, QColor::fromRgb(s.colour));
        else
            p.drawEllipse(QRectF(s.rect).adjusted(0.3, 0.3, -0.3, -0.3));
    }
    return image;
}

// Rows go in from the top down. The mask drops the alpha byte that QImage::pixel adds, leaving the
// plain 0xRRGGBB that the expected colours use.
QByteArray bmp(const QImage& image) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
    return testing::bmpFile(image.width(), image.height(), 24, {}, pixels);
}

// A line number wins over a rectangle, and a finding with neither gives an empty place. Corners
// are inclusive: the door QRect(20,4,8,8) becomes (20,4)-(27,11). Unlike formatFinding, a single
// point is also written with both corners.
std::string where(const Finding& f) {
    if (f.line > 0) return std::to_string(f.line);
    if (!f.rect) return "";
    const QRect& r = *f.rect;
    return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + ")-(" +
           std::to_string(r.right()) + "," + std::to_string(r.bottom()) + ")";
}

// The folder lives as long as one test, so cases cannot see each other's files. The TEST_F tests
// share this fixture for lint() and must not call GetParam, as they have no parameter.
class MapLints : public ::testing::TestWithParam<LintCase> {
protected:
    // May be called repeatedly in one test, each call overwriting the files of the last. An empty
    // script writes nothing and removes nothing, so a script from an earlier call in the same test
    // would remain.
    std::vector<Finding> lint(const LintCase& c) {
        const std::filesystem::path folder = dir_.path().toStdString();
        std::filesystem::create_directories(folder / "tekku");
        // Binary mode keeps CR, LF and NUL bytes as the case wrote them. The stream is a
        // temporary, closed at the end of the statement, so the file is complete before lintMap
        // opens it.
        if (!c.script.empty()) std::ofstream(folder / "tekku/m.txt", std::ios::binary) << c.script;
        const QByteArray picture = bmp(paint(c.shapes));
        std::ofstream(folder / "tekku/m.bmp", std::ios::binary).write(picture.data(), picture.size());
        const std::optional<Bitmap> read = readPicture((folder / "tekku/m.bmp").string());
        // A picture that fails to read is passed as null, which lintMap takes as a map without
        // one.
        return lintMap(folder, "tekku/m", read ? &*read : nullptr);
    }

private:
    QTemporaryDir dir_;
};

TEST_P(MapLints, FindWhatTheWorldShows) {
    const LintCase& c = GetParam();
    const std::vector<Finding> findings = lint(c);
    std::vector<std::string> found;
    for (const Finding& f : findings) found.push_back(f.code + "@" + where(f));
    // Stopping here keeps the loop from indexing past the shorter list, and prints what was found.
    ASSERT_EQ(found.size(), c.expected.size()) << ::testing::PrintToString(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string& want = c.expected[i];
        // Only the code is compared, after cutting the two characters of the wildcard.
        if (want.ends_with("@*"))
            EXPECT_EQ(findings[i].code, want.substr(0, want.size() - 2));
        else
            EXPECT_EQ(found[i], want);
        EXPECT_FALSE(findings[i].message.empty());
        EXPECT_TRUE(findings[i].file == "tekku/m.txt" || findings[i].file == "tekku/m.bmp")
            << findings[i].file;
    }
}

const std::string kUtf8Script = "君：ようこそ。\r\n赤：あかい　とびら。\r\n";  // this source file is UTF-8

// The door is paired with a 赤 section so that the flaw under test stands alone. Where the flaw
// loses that tag, as in BlankBeforeTheColon, silent-area follows as a second finding; a UTF-8
// script gives its encoding finding only. Utf16Script passes its length of 6 because its NUL bytes
// would otherwise end the string early. NearlyOlive is 127,129,2, off by 1, 1 and 2 from olive,
// and is found even inside the path.
INSTANTIATE_TEST_SUITE_P(
    Worlds, MapLints,
    ::testing::Values(
        LintCase{"Clean", kCleanScript, {kPath, kRedDoor}, {}},
        LintCase{"LowerCaseAnswerIsTyped", cp932({"赤：やね", "問：どっち？", "答：b"}), {kRedDoor}, {}},
        LintCase{"Utf8Script", kUtf8Script, {kRedDoor}, {"encoding@1"}},
        LintCase{"Utf8ScriptWithByteOrderMark", "\xEF\xBB\xBF" + kUtf8Script, {kRedDoor}, {"encoding@1"}},
        LintCase{"Utf16Script", std::string("\xFF\xFEX\0:\0", 6), {kRedDoor}, {"encoding@1"}},
        LintCase{"ByteOrderMarkBeforeShiftJis", "\xEF\xBB\xBF" + kCleanScript, {kRedDoor}, {"encoding@1"}},
        // Read as one line: only the talk, so the red door says nothing.
        LintCase{"CrOnlyLineEnds",
                 mb("君：ようこそ。\r赤：あかい　とびら。\r問：１たす１は？\r答：２"),
                 {kRedDoor},
                 {"line-ends@1", "silent-area@(20,4)-(27,11)"}},
        LintCase{"MixedLineEnds",
                 cp932({"君：ようこそ。"}) + mb("赤：やね\r") + cp932({"問：１たす１は？", "答：２"}),
                 {kRedDoor},
                 {"line-ends@2"}},
        LintCase{"BlankBeforeTheColon",
                 cp932({"君：ようこそ。", "赤 ：やね"}),
                 {kRedDoor},
                 {"no-tag@2", "silent-area@(20,4)-(27,11)"}},
        LintCase{"ByteOfNoCharacter", kCleanScript + "\x80\x80\r\n", {kRedDoor}, {"encoding@5"}},
        // Read aloud leaves out what it cannot read; marks that only decorate are no fault.
        LintCase{"LineReadAloudCannotSay", cp932({"赤：やね♪", "赤：Ж　です", "赤：Жж"}), {kRedDoor},
                 {"unread-characters@2", "unread-characters@3"}},
        LintCase{
            "LineWithoutTag", cp932({"君：ようこそ。", "こんにちは", "赤：やね"}), {kRedDoor}, {"no-tag@2"}},
        LintCase{"UntaggedLineOfAColourSection", cp932({"赤：やね", "よく　かんがえてね。"}), {kRedDoor}, {}},
        LintCase{
            "QuestionWithoutColon", cp932({"赤：やね", "問　なに？", "答：Ａ"}), {kRedDoor}, {"no-tag@2"}},
        LintCase{"EmptyLine", cp932({"君：ようこそ。", "", "赤：やね"}), {kRedDoor}, {"no-tag@2"}},
        LintCase{"UnknownTagInAColourSection", cp932({"赤：やね", "蛙：ケロ"}), {kRedDoor}, {"no-tag@2"}},
        LintCase{"QuestionWithoutAnswer",
                 cp932({"赤：やね", "問：なに？", "君：えっと"}),
                 {kRedDoor},
                 {"no-answer@2"}},
        LintCase{"QuestionAtTheEnd", cp932({"赤：やね", "問：なに？"}), {kRedDoor}, {"no-answer@2"}},
        LintCase{
            "KanaAnswer", cp932({"赤：やね", "問：なに？", "答：あ"}), {kRedDoor}, {"untypable-answer@3"}},
        LintCase{"FullWidthAnswerUnderALongerTag",
                 cp932({"赤：やね", "問：なに？", "答え：Ａ"}),
                 {kRedDoor},
                 {"untypable-answer@3"}},
        LintCase{
            "SignAnswer", cp932({"赤：やね", "問：なに？", "答：[x"}), {kRedDoor}, {"untypable-answer@3"}},
        LintCase{
            "EmptyAnswer", cp932({"赤：やね", "問：なに？", "答："}), {kRedDoor}, {"untypable-answer@3"}},
        LintCase{"AreaWithoutSection",
                 cp932({"君：ようこそ。"}),
                 {kPath, kRedDoor},
                 {"silent-area@(20,4)-(27,11)"}},
        LintCase{"AreaWithoutScript", "", {kRedDoor}, {"silent-area@(20,4)-(27,11)"}},
        LintCase{"SectionWithoutArea",
                 kCleanScript + cp932({"青：いけ"}),
                 {kPath, kRedDoor},
                 {"unused-section@5"}},
        LintCase{"SectionOfAHundredLines",
                 [] {
                     std::string s = cp932({"赤：やね"});
                     for (int i = 0; i < 99; ++i) s += cp932({"赤い"});  // the 100th line of 赤 is line 100
                     return s + cp932({"黄：ほし"});
                 }(),
                 {kRedDoor},
                 {"too-many-lines@100"}},
        LintCase{"LineLongerThanTheBuffer",
                 cp932({"赤：やね"}) + mb("君：") + std::string(1200, 'a') + "\r\n",
                 {kRedDoor},
                 {"long-line@2"}},
        LintCase{"NulByteInALine",
                 cp932({"赤：やね"}) + mb("君：ab") + std::string(1, '\0') + "cd\r\n",
                 {kRedDoor},
                 {"long-line@2"}},
        LintCase{"NearlyRed",
                 kCleanScript,
                 {kPath, kRedDoor, {Shape::Box, QRect(2, 2, 5, 3), 0xFE0000}},
                 {"near-miss@(2,2)-(6,4)"}},
        LintCase{"NearlyOlive",
                 kCleanScript,
                 {kPath, kRedDoor, {Shape::Box, QRect(40, 24, 2, 2), 0x7F8102}},
                 {"near-miss@(40,24)-(41,25)"}},
        LintCase{"SoftPond",
                 kCleanScript,
                 {kPath, kRedDoor, {Shape::SoftDisc, QRect(2, 2, 15, 15), 0x00FFFF}},
                 {"soft-edge@*"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the first finding's message is looked at, so each script must put its flaw first; name and
// expected list stay empty because lint() ignores them. The long line is 4 bytes for 君：, 150000
// letters and 2 for CRLF, which makes 150006.
TEST_F(MapLints, MessagesNameWhatToChange) {
    // No finding gives an empty text, so the searches fail as expectations instead of reading from
    // an empty vector.
    const auto message = [&](const LintCase& c) {
        const std::vector<Finding> f = lint(c);
        return f.empty() ? std::string() : f.front().message;
    };
    EXPECT_NE(message({"", kUtf8Script, {kRedDoor}, {}}).find("iconv -f UTF-8 -t CP932 tekku/m.txt > "),
              std::string::npos);
    // The mark is three bytes long, so the suggested command starts at byte 4 and converts the
    // rest.
    EXPECT_NE(message({"", "\xEF\xBB\xBF" + kUtf8Script, {kRedDoor}, {}})
                  .find("tail -c +4 tekku/m.txt | iconv -f UTF-8 -t CP932 > tekku/m.cp932.txt"),
              std::string::npos);
    // Behind the mark this text is already CP932, so the advice is to strip the mark without
    // converting.
    const std::string bom = message({"", "\xEF\xBB\xBF" + kCleanScript, {kRedDoor}, {}});
    EXPECT_NE(bom.find("byte-order mark (BOM"), std::string::npos) << bom;
    EXPECT_NE(bom.find("only that line's tag is lost"), std::string::npos) << bom;
    EXPECT_NE(bom.find("tail -c +4 tekku/m.txt > tekku/m.nobom.txt"), std::string::npos) << bom;
    EXPECT_NE(message({"", mb("君：a\r君：b"), {}, {}}).find("CR only"), std::string::npos);
    // Reading stops at the 100th piece of the line, but its whole length is told.
    EXPECT_NE(message({"", mb("君：") + std::string(150000, 'a') + "\r\n", {}, {}}).find("150006 bytes long"),
              std::string::npos);
    EXPECT_NE(message({"", cp932({"黄：ほし", "赤　：やね"}), {}, {}}).find("remove the blank after 赤"),
              std::string::npos);
    EXPECT_NE(message({"", kCleanScript, {kRedDoor, {Shape::Box, QRect(2, 2, 5, 3), 0xFE0000}}, {}})
                  .find("254,0,0 is a wall; did you mean red 255,0,0 (answer area)?"),
              std::string::npos);
    EXPECT_NE(message({"", cp932({"君：ようこそ。"}), {kRedDoor}, {}}).find("赤："), std::string::npos);
    // A file of NUL bytes is no UTF-16 text, with or without line ends among them.
    for (const std::string& nuls : {std::string(200, '\0'), std::string(40, '\0') + "\r\n" + std::string(40, '\0')}) {
        // Zero bytes in pairs could pass for UTF-16 units, so the test also demands that the
        // message does not say so.
        const std::string said = message({"", nuls, {kRedDoor}, {}});
        EXPECT_NE(said.find("NUL bytes"), std::string::npos) << said;
        EXPECT_EQ(said.find("UTF-16"), std::string::npos) << said;
    }
    std::string hundred = cp932({"赤：やね"});
    for (int i = 0; i < 100; ++i) hundred += cp932({"赤い"});
    EXPECT_NE(message({"", hundred, {kRedDoor}, {}}).find("already holds 99 lines"), std::string::npos);
    EXPECT_NE(message({"", hundred, {kRedDoor}, {}}).find("and the 1 line after it"), std::string::npos);
    EXPECT_NE(message({"", cp932({"赤：やね", "問：なに？", "答え：Ａ"}), {kRedDoor}, {}}).find("tag it 答"),
              std::string::npos);
}

// The blended rim holds many different colours, but they must come out as one finding for the
// whole disc. The disc fills columns and rows 2 to 16; the allowed rectangle spans 1 to 17, one
// pixel of slack on each side.
TEST_F(MapLints, SoftEdgeIsOneAreaAndNamesTheTerrain) {
    const std::vector<Finding> f =
        lint({"", kCleanScript, {kPath, kRedDoor, {Shape::SoftDisc, QRect(2, 2, 15, 15), 0x00FFFF}}, {}});
    ASSERT_EQ(f.size(), 1u);
    ASSERT_TRUE(f[0].rect);
    EXPECT_TRUE(QRect(1, 1, 17, 17).contains(*f[0].rect)) << where(f[0]);
    EXPECT_NE(f[0].message.find("cyan 0,255,255 (ground open from level 1)"), std::string::npos)
        << f[0].message;
}

TEST_F(MapLints, MissingPictureLeavesTheScriptLints) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pamuri-lint-nopicture";
    std::filesystem::create_directories(folder / "tekku");
    std::ofstream(folder / "tekku/m.txt", std::ios::binary) << cp932({"青：いけ", "蛙：ケロ"});
    const std::vector<Finding> f = lintMap(folder, "tekku/m", nullptr);
    // Removed before the assertions, because a failing ASSERT returns at once and would leave the
    // folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].code, "no-tag");
}

}  // namespace
}  // namespace pamuri::check
