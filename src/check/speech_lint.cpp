// unread-characters: a line with characters read-aloud leaves out, or with nothing it can say. The
// game's own reading of the line decides, so the note says what a child will not hear.
#include "check/lint_parts.h"
#include "speech/speech_text.h"

#include <QString>

namespace pamuri::check {

std::vector<Finding> lintSpeech(const std::string& file, const ScriptReader& reader) {
    std::vector<Finding> findings;
    for (ScriptSection section : kSections) {
        const SectionLines s = reader.section(section);
        for (int n = 1; n <= s.count && n < static_cast<int>(s.text.size()); ++n) {
            const auto i = static_cast<std::size_t>(n);
            // An answer line is never shown: its answer is read inside the verdict.
            if (s.tag[i] == mb("答")) continue;
            SpeechText said = speechTextOf(s.text[i], s.tag[i]);
            // A byte of no character is the encoding finding's.
            said.skipped = QString::fromStdString(said.skipped).remove(QChar::ReplacementCharacter).toStdString();
            if (said.skipped.empty()) continue;
            Finding f;
            f.code = "unread-characters";
            f.severity = Severity::Note;
            f.file = file;
            f.line = s.line[i];
            f.message = said.text.empty()
                            ? "read aloud says nothing of this line: it has no word it can read (" + said.skipped + ")"
                            : "read aloud leaves out " + said.skipped + " in this line; write it in kana if it is to be heard";
            findings.push_back(std::move(f));
        }
    }
    return findings;
}

}  // namespace pamuri::check
