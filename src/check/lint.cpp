// A map's lints put together: its script as the game reads it, its picture's colours, and the
// answer colours of the one against the sections of the other.
#include "check/lint.h"

#include "check/lint_parts.h"
#include "core/terrain.h"

namespace pamuri::check {

namespace {

// Runs one map's lints in order and joins their findings: script, speech, picture, then script
// against picture. The script reader and the two summaries carry what the earlier steps learnt to
// the last one, so they must be filled before it. That last step pairs each answer colour with its
// section and reports a colour without lines or lines without a colour.
COLORREF answerColour(ScriptSection section) {
    switch (section) {
        case ScriptSection::Blue: return terrain::kBlue;
        case ScriptSection::Red: return terrain::kRed;
        case ScriptSection::Yellow: return terrain::kYellow;
        case ScriptSection::Talk: break;
    }
    // Talk has no answer colour and ends here; kAnswerSections leaves it out, so lintSections does
    // not ask for it.
    return CLR_INVALID;
}

}  // namespace

std::vector<Finding> lintSections(const std::string& scriptFile, const std::string& pictureFile,
                                  const ScriptReader& reader, const ScriptSummary& script,
                                  const PictureSummary& picture) {
    std::vector<Finding> findings;
    // A missing script passes this test, so an answer area in the picture can still be told as
    // silent.
    if (script.exists && !script.readable) return findings;  // the encoding finding says it all
    // k indexes both kAnswerSections and answerArea, so the two must keep the same order: k = 1 is
    // red in both.
    for (std::size_t k = 0; k < kAnswerSections.size(); ++k) {
        const SectionLines s = reader.section(kAnswerSections[k]);
        const std::string colour = describeTerrain(answerColour(s.section));
        // The head is converted because a finding's message is UTF-8.
        const std::string head = cp932ToUtf8(sectionHead(s.section));
        const std::optional<QRect>& area = picture.answerArea[k];
        // Only a mismatch is told: a colour with lines, or neither of them, gives no finding.
        if (area && s.count == 0) {
            Finding f;
            f.code = "silent-area";
            f.severity = Severity::Warning;
            f.file = pictureFile;
            // The finding is about the picture, so it carries a rectangle and its line stays 0.
            f.rect = *area;
            f.message = "the picture has " + colour + ", but " +
                        (script.exists ? scriptFile + " has no " + head + " section"
                                       : "there is no script " + scriptFile) +
                        ": she stops there and nothing is said. Add a section that begins with " + head +
                        "：, or paint the area in another colour";
            findings.push_back(std::move(f));
        } else if (!area && s.count > 0) {
            Finding f;
            f.code = "unused-section";
            f.severity = Severity::Warning;
            f.file = scriptFile;
            // This entry is read only when the section's count is above 0.
            f.line = s.line[1];
            f.message = sectionName(s.section) + " is never shown: " + pictureFile + " has no " + colour +
                        ". Paint its area in exactly " + colourText(answerColour(s.section)) +
                        ", or remove the section";
            findings.push_back(std::move(f));
        }
    }
    return findings;
}

std::vector<Finding> lintMap(const std::filesystem::path& dir, const std::string& mapName,
                             const Bitmap* picture) {
    const std::string scriptFile = mapName + ".txt";
    const std::string pictureFile = mapName + ".bmp";
    // For the map "tekku/tekku1-1" the findings name "tekku/tekku1-1.txt", while the file is
    // opened under dir.
    const std::filesystem::path scriptPath = dir / std::filesystem::path(scriptFile);

    ScriptReader reader;
    // The lints below take a reader that has already read the script, so this comes first.
    reader.read(scriptPath.string());
    ScriptSummary script;
    std::vector<Finding> findings = lintScript(scriptPath, scriptFile, reader, script);
    // script.readable is set by lintScript, so the speech lint has to follow it.
    if (script.readable) {
        std::vector<Finding> unread = lintSpeech(scriptFile, reader);
        findings.insert(findings.end(), unread.begin(), unread.end());
    }
    // Without a picture the section lint must not run: an empty summary has no areas, so every
    // answer section with lines would be told as never shown.
    if (!picture || picture->empty()) return findings;

    PictureSummary colours;
    // This call fills colours, which lintSections compares with the script next.
    std::vector<Finding> more = lintPicture(*picture, pictureFile, colours);
    findings.insert(findings.end(), more.begin(), more.end());
    more = lintSections(scriptFile, pictureFile, reader, script, colours);
    findings.insert(findings.end(), more.begin(), more.end());
    return findings;
}

}  // namespace pamuri::check
