// The two printed forms of a finding: one compiler-style line, and the JSON array.
#include "check/finding.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace pamuri::check {
namespace {

// Builds findings by hand and compares what formatFinding, findingsJson and failsCheck make of
// them, with no map or folder involved. Each FormCase carries one finding and both expected forms;
// the parameterised test prints the line directly and parses the JSON back before comparing its
// fields. The remaining tests cover lists of findings and the verdict drawn from their severities.
struct FormCase {
    const char* name;
    Finding finding;
    const char* line;  // formatFinding
    const char* rect;  // the JSON rect, compact, or "null"
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is shown by its name and
// not as a dump of the struct.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// Message and reproduction are fixed, so cases differ only in what shapes the output; a test that
// needs a reproduction sets it afterwards.
Finding make(const char* code, Severity severity, const char* file, int line, std::optional<QRect> rect) {
    return Finding{code, severity, file, line, rect, "change it", ""};
}

class FindingForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(FindingForms, PrintAsCompilersAndAsJson) {
    const FormCase& c = GetParam();
    EXPECT_EQ(formatFinding(c.finding), c.line);

    // Parsing the text back makes the test independent of key order and spacing, and invalid JSON
    // yields an empty array that stops at the size check.
    const QJsonArray all =
        QJsonDocument::fromJson(QByteArray::fromStdString(findingsJson({c.finding}))).array();
    ASSERT_EQ(all.size(), 1);
    const QJsonObject o = all[0].toObject();
    EXPECT_EQ(o["code"].toString().toStdString(), c.finding.code);
    EXPECT_EQ(o["severity"].toString().toStdString(), severityName(c.finding.severity));
    EXPECT_EQ(o["file"].toString().toStdString(), c.finding.file);
    EXPECT_EQ(o["message"].toString(), QStringLiteral("change it"));
    // An empty reproduction is written as null, not as an empty string.
    EXPECT_TRUE(o["repro"].isNull());
    if (c.finding.line > 0)
        EXPECT_EQ(o["line"].toInt(), c.finding.line);
    else
        EXPECT_TRUE(o["line"].isNull());
    // The two forms count differently: the line gives inclusive corners, the JSON gives x, y,
    // width and height. QRect(2,3,5,4) ends at 2+5-1=6 and 3+4-1=6, so it prints (2,3)-(6,6) but
    // [2,3,5,4].
    const QJsonValue rect = o["rect"];
    EXPECT_EQ(rect.isNull() ? std::string("null")
                            : QJsonDocument(rect.toArray()).toJson(QJsonDocument::Compact).toStdString(),
              c.rect);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FindingForms,
    ::testing::Values(
        FormCase{"ScriptLine", make("no-tag", Severity::Warning, "tekku/a.txt", 7, std::nullopt),
                 "tekku/a.txt:7: warning: change it [no-tag]", "null"},
        FormCase{"PictureRectangle",
                 make("near-miss", Severity::Warning, "tekku/a.bmp", 0, QRect(2, 3, 5, 4)),
                 "tekku/a.bmp:(2,3)-(6,6): warning: change it [near-miss]", "[2,3,5,4]"},
        FormCase{"PicturePoint", make("stuck", Severity::Error, "tekku/a.bmp", 0, QRect(36, 235, 1, 1)),
                 "tekku/a.bmp:(36,235): error: change it [stuck]", "[36,235,1,1]"},
        FormCase{"WholeFile", make("unreached-map", Severity::Note, "tekku/b.bmp", 0, std::nullopt),
                 "tekku/b.bmp: note: change it [unreached-map]", "null"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindingsJson, KeepsTheOrderAndTheReproduction) {
    Finding a = make("stuck", Severity::Error, "tekku/a.bmp", 0, QRect(1, 1, 1, 1));
    a.repro = "out/stuck-1.play";
    const Finding b = make("no-answer", Severity::Note, "tekku/a.txt", 3, std::nullopt);
    const QJsonArray all = QJsonDocument::fromJson(QByteArray::fromStdString(findingsJson({a, b}))).array();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].toObject()["repro"].toString(), QStringLiteral("out/stuck-1.play"));
    EXPECT_EQ(all[1].toObject()["code"].toString(), QStringLiteral("no-answer"));
    // Without findings the output must still open as an array, so a reader needs no special case.
    EXPECT_EQ(findingsJson({}).find('['), 0u);
}

// Notes pass even under Strict, and errors fail even under Normal; only the warning's verdict
// changes with the strictness.
TEST(FailsCheck, ErrorsFailAndWarningsOnlyWhenStrict) {
    const std::vector<Finding> notes{make("no-answer", Severity::Note, "a.txt", 1, std::nullopt)};
    const std::vector<Finding> warnings{make("no-tag", Severity::Warning, "a.txt", 1, std::nullopt)};
    const std::vector<Finding> errors{make("encoding", Severity::Error, "a.txt", 1, std::nullopt)};
    EXPECT_FALSE(failsCheck(notes, Strictness::Strict));
    EXPECT_FALSE(failsCheck(warnings, Strictness::Normal));
    EXPECT_TRUE(failsCheck(warnings, Strictness::Strict));
    EXPECT_TRUE(failsCheck(errors, Strictness::Normal));
}

}  // namespace
}  // namespace pamuri::check
