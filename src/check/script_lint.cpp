// The script lints: how the game's reader takes each line of a map's script, and whether its
// questions can be answered.
#include "check/encoding.h"
#include "check/lint_parts.h"
#include "core/answer.h"
#include "core/answer_key.h"
#include "text/cp932.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace pamuri::check {

namespace {

// Checks one script in stages, from raw bytes to single questions. lintScript reads the file, lets
// the encoding check decide whether the text is worth reading further, looks at the line ends, and
// then hands over to ScriptLint. That class compares the pieces the reader cut the file into with
// the section tables the game would keep, and tries the answer keys on each question. Table
// entries count from 1 and are not file lines: the line table of a section translates them for the
// findings.
std::string readBytes(const std::filesystem::path& path) {
    // Binary mode keeps CR and NUL bytes as they are in the file; the line-end check and the line
    // lengths depend on them.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A last line without LF still counts: "a\nb" and "a\nb\n" both give 2, and an empty file gives 0.
int lineCount(std::string_view bytes) {
    const auto newlines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    return newlines + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

// A script text for a message: UTF-8, without its line break.
std::string shown(const MbString& text) { return cp932ToUtf8(trimTrailingSpace(text)); }

Finding at(const std::string& file, int line, const char* code, Severity severity, std::string message) {
    Finding f;
    f.code = code;
    f.severity = severity;
    f.file = file;
    f.line = line;
    f.message = std::move(message);
    return f;
}

// Two cases return at once, and the UTF cases name the source encoding for the command built at
// the end. Code page 932 with a mark leaves that name empty and must return before the command is
// put together.
std::optional<Finding> encodingFinding(const EncodingGuess& guess, const std::string& file) {
    std::string from;
    switch (guess.encoding) {
        case ScriptEncoding::Cp932: return std::nullopt;
        case ScriptEncoding::NotCp932:
            return at(
                file, guess.line, "encoding", Severity::Error,
                "the line holds bytes that are no character of code page 932 (Shift-JIS), which the game "
                "reads: they show as a replacement mark. Save the script in code page 932 or retype them");
        case ScriptEncoding::NulBytes:
            return at(file, guess.line, "encoding", Severity::Error,
                      "the script is full of NUL bytes, which no text holds: it is no text file, or it was "
                      "damaged when saved, and the game reads each line only up to its first NUL byte. "
                      "Write the script again as text in code page 932 (Shift-JIS)");
        case ScriptEncoding::Utf8:
        case ScriptEncoding::Utf8WithBom: from = "UTF-8"; break;
        case ScriptEncoding::Utf16: from = "UTF-16"; break;
        case ScriptEncoding::Cp932WithBom: break;
    }
    // Cuts the extension only, so maps/A1.txt gives maps/A1 and the converted copy is
    // maps/A1.cp932.txt. The command needs a second file, because a shell empties the target of a
    // redirection before the command reads it.
    const std::string stem =
        file.substr(0, file.size() - std::filesystem::path(file).extension().string().size());
    if (guess.encoding == ScriptEncoding::Cp932WithBom)
        return at(file, 1, "encoding", Severity::Error,
                  "the script begins with a UTF-8 byte-order mark (BOM, the three bytes EF BB BF) in front "
                  "of its code page 932 text: the game reads them as the start of the first line, so only "
                  "that line's tag is lost, and the rest reads as it should. Remove the first three bytes, "
                  "in the checked folder: tail -c +4 " +
                      file + " > " + stem + ".nobom.txt, then put that file in its place");
    // iconv takes a byte-order mark for a character that code page 932 does not have: it goes first.
    const std::string source =
        guess.encoding == ScriptEncoding::Utf8WithBom ? "tail -c +4 " + file + " | iconv -f UTF-8" : "iconv -f " + from;
    // With a mark, tail already names the file and iconv reads the pipe. Without one the file
    // follows the options, as in iconv -f UTF-16 -t CP932 maps/A1.txt.
    const std::string input = guess.encoding == ScriptEncoding::Utf8WithBom ? "" : " " + file;
    return at(file, guess.line, "encoding", Severity::Error,
              "the script is saved as " + from +
                  (guess.encoding == ScriptEncoding::Utf8WithBom ? " with a byte-order mark" : "") +
                  ", but the game reads code page 932 (Shift-JIS): none of its " +
                  "tags is found and its text shows garbled. Convert it, in the checked folder: " + source +
                  " -t CP932" + input + " > " + stem + ".cp932.txt, then put that file in its place");
}

// Lines end with LF, and a CR before it stays in the text: a CR with no LF after it ends no line.
std::optional<Finding> lineEndsFinding(std::string_view bytes, const std::string& file) {
    std::size_t lone = std::string_view::npos;
    // Stops at the first CR followed by something other than LF. A CR that is the last byte of the
    // file has no follower and is not reported.
    for (std::size_t i = 0; i < bytes.size() && lone == std::string_view::npos; ++i)
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n') lone = i;
    if (lone == std::string_view::npos) return std::nullopt;
    const bool anyLf = bytes.find('\n') != std::string_view::npos;
    const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(lone), '\n'));
    // The order inside the sed command matters: it strips the CR of a CR LF pair first, or each
    // such line would gain an empty one. LC_ALL=C makes sed work on bytes, so code page 932 text
    // does not trip it up.
    return at(file, line, "line-ends", Severity::Error,
              std::string(anyLf ? "the script's line ends are mixed: this line ends with a CR alone, "
                                  "which the game does not take for a line end, so it reads on into the "
                                  "next line as one"
                                : "the script's lines end with CR only, which the game does not take for "
                                  "line ends: it reads the whole file as one line") +
                  ". Save it with LF (or CR LF) line ends, or in the checked folder: LC_ALL=C sed -i "
                  "'s/\\r$//; s/\\r/\\n/g' " +
                  file);
}

// The answer key codes that some key sends: the digit row, the letters and the keypad digits. The
// other codes answer mode takes (0x3A to 0x40, 0x5B to 0x5F) belong to no character key.
constexpr bool aKeySends(unsigned code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 0x60 && code <= 0x69);
}

// Tries the keys one after another with the game's own judging, so no answer rule is repeated
// here. The answer line is an entry of the section's tables. Codes that give no character, or that
// no key sends, are passed over.
bool someKeyAnswers(const SectionLines& s, int answerLine) {
    for (unsigned code = kFirstAnswerKey; code <= kLastAnswerKey; ++code) {
        const std::optional<char> key = answerKeyChar(code);
        if (key && aKeySends(code) &&
            judgeAnswer(s.tag, s.text, s.count, answerLine, *key) == AnswerVerdict::Correct)
            return true;
    }
    return false;
}

// Lints one script and serves for one run, since run moves the findings out. It keeps references
// to the file name and the reader and a view of the bytes, so all three must outlive it, and the
// reader must not read another script meanwhile.
class ScriptLint {
public:
    ScriptLint(const std::string& file, const ScriptReader& reader, std::string_view bytes)
        : file_(file), reader_(reader), bytes_(bytes) {
        // Entry 0 marks a piece that found no room in its section, so it has no table line to be
        // looked up by.
        for (const ScriptPiece& p : reader.reading().pieces)
            if (p.entry > 0) pieceOf_[{p.section, p.entry}] = &p;
    }

    std::vector<Finding> run() {
        piecesOfLines();
        for (ScriptSection section : kSections) answers(reader_.section(section));
        // Findings come from two passes, pieces first and questions second. The stable sort orders
        // them by line and keeps that order within a line.
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        return std::move(findings_);
    }

private:
    void add(int line, const char* code, Severity severity, std::string message) {
        findings_.push_back(at(file_, line, code, severity, std::move(message)));
    }

    // A file line longer than the reader takes at once arrives as several pieces with the same
    // line number. Length is reported once, at the first of them, and only the first has its tag
    // checked.
    void piecesOfLines() {
        const std::vector<ScriptPiece>& pieces = reader_.reading().pieces;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const ScriptPiece& p = pieces[i];
            const bool continued = i > 0 && pieces[i - 1].line == p.line;
            if (!continued && !p.endsLine && i + 1 < pieces.size() && pieces[i + 1].line == p.line)
                longLine(i);
            // With 40 bytes read and 12 kept, the message says that 28 are dropped.
            if (p.kept < p.bytes)
                add(p.line, "long-line", Severity::Warning,
                    "the line holds a NUL byte after " + std::to_string(p.kept) +
                        " bytes: the reader drops the " + std::to_string(p.bytes - p.kept) +
                        " bytes that follow it. Remove the NUL byte");
            // This must stay ahead of the tag check, which would otherwise look up entry 0 in the
            // section's tables.
            if (p.entry == 0) {
                tooManyLines(p);
                break;
            }
            // A continuation has no tag of its own, so checking it would add a second warning for
            // a line already reported as too long.
            if (!continued) tag(p);
        }
    }

    // Adds up the pieces of the line, then measures the same line in the file and reports the
    // larger figure, as the pieces may cover only part of it.
    void longLine(std::size_t first) {
        const std::vector<ScriptPiece>& pieces = reader_.reading().pieces;
        std::size_t bytes = 0;
        for (std::size_t i = first; i < pieces.size() && pieces[i].line == pieces[first].line; ++i)
            bytes += pieces[i].bytes;
        // Reading may stop inside the line: its length is then that of the file's line.
        std::size_t start = 0;
        for (int line = 1; line < pieces[first].line && start != std::string_view::npos; ++line)
            start = bytes_.find('\n', start) == std::string_view::npos ? std::string_view::npos
                                                                      : bytes_.find('\n', start) + 1;
        if (start != std::string_view::npos) {
            const std::size_t end = bytes_.find('\n', start);
            // The length includes the LF, and a last line without one runs to the end of the
            // bytes.
            bytes = std::max(bytes, (end == std::string_view::npos ? bytes_.size() : end + 1) - start);
        }
        // The first piece did not reach the line's end, so its size is taken as the reader's
        // limit: a piece of 80 bytes gives "from byte 81 on".
        add(pieces[first].line, "long-line", Severity::Warning,
            "the line is " + std::to_string(bytes) + " bytes long, but the reader takes at most " +
                std::to_string(pieces[first].bytes) + " bytes at a time: from byte " +
                std::to_string(pieces[first].bytes + 1) +
                " on it is read as a line of its own, without a tag. Split it into shorter lines");
    }

    void tooManyLines(const ScriptPiece& p) {
        const int after = std::max(0, lineCount(bytes_) - p.line);
        // The section is full at this point, so its count is the limit and no number has to be
        // repeated here.
        const std::string most = std::to_string(reader_.section(p.section).count);
        add(p.line, "too-many-lines", Severity::Error,
            "reading stops here: " + sectionName(p.section) + " already holds " + most +
                " lines, the most the game keeps, so this line and the " + std::to_string(after) +
                (after == 1 ? " line" : " lines") +
                " after it are never read (the game says 台詞が100行を超えた人がいるよ). Shorten " +
                sectionName(p.section) + " to " + most + " lines");
    }

    // Gives at most one warning a line. The branches run from the most specific case to the most
    // general, so moving one changes which advice a line gets.
    void tag(const ScriptPiece& p) {
        const SectionLines s = reader_.section(p.section);
        const MbString& text = s.text[p.entry];
        const MbString head = sectionHead(p.section);
        const bool looksAsked = text.starts_with(mb("問")) || text.starts_with(mb("答"));
        // Decoded first, so that blanks are found by character: a full-width blank is two bytes in
        // code page 932.
        const QString tag = fromCp932(p.tag);
        qsizetype word = tag.size();
        while (word > 0 && tag[word - 1].isSpace()) --word;
        // True only when a word is followed by blanks: "赤 " has size 2 and word length 1. An empty
        // or all-blank tag gives 0 and goes on to the tests below.
        if (word > 0 && word < tag.size()) {
            // The blank is part of the tag, which then means nothing: 赤 ： is no red head.
            const std::string name = tag.left(word).toStdString();
            add(p.line, "no-tag", Severity::Warning,
                "the tag " + name + " has a blank before its colon, so the reader takes the tag with the blank, "
                "which is no tag it knows: remove the blank after " + name);
        } else if (p.tag.empty() && trimTrailingSpace(text).empty()) {
            // Comes before the talk's case, which would otherwise tell the author to tag a line
            // that holds nothing.
            add(p.line, "no-tag", Severity::Warning,
                "the empty line is shown as an empty message box: remove it");
        } else if (p.tag.empty() && looksAsked) {
            // The question and answer marks take two bytes each in code page 932, so the two bytes
            // cut off for the example are one whole character.
            add(p.line, "no-tag", Severity::Warning,
                "the line has no colon after its tag, so it is no " +
                    std::string(text.starts_with(mb("問")) ? "question" : "answer") + " but a line of " +
                    sectionName(p.section) + ". Put a colon after the tag, such as " +
                    cp932ToUtf8(text.substr(0, 2)) + "：");
        } else if (p.tag.empty() && p.section == ScriptSection::Talk) {
            // A colour section gives an untagged line its colour; the talk keeps it without a tag.
            add(p.line, "no-tag", Severity::Warning,
                "the line has no tag: begin it with one and a colon, such as 君：. Without one it is a line "
                "of "
                "the talk that does not start the talk by itself");
        } else if (!p.tag.empty() && p.section != ScriptSection::Talk && s.tag[p.entry] == head &&
                   p.tag != head) {
            // Reached when the table holds the section's head although the script has another tag:
            // a line written with 猫 but stored under 赤, for instance. A line whose own tag was
            // kept is not reported.
            add(p.line, "no-tag", Severity::Warning,
                "the tag " + cp932ToUtf8(p.tag) + " means nothing in " + sectionName(p.section) +
                    ": the line is shown as said by " + cp932ToUtf8(head) + ". Tag it 君, 問, 答 or " +
                    cp932ToUtf8(head));
        }
    }

    // Every question against the game's own judging of its answer line.
    void answers(const SectionLines& s) {
        // Entries run from 1 up to and including the count; the second bound keeps the index
        // inside the table.
        for (int n = 1; n <= s.count && n < static_cast<int>(s.tag.size()); ++n) {
            if (s.tag[n] != mb("問")) continue;
            // The answer belongs on the entry after the question. Only a NoAnswer verdict matters
            // here, so one key is enough to ask; which keys are right is left to the next test.
            if (judgeAnswer(s.tag, s.text, s.count, n + 1, '0') == AnswerVerdict::NoAnswer) {
                noAnswer(s, n);
            } else if (!someKeyAnswers(s, n + 1)) {
                untypable(s, n + 1);
            }
        }
    }

    void noAnswer(const SectionLines& s, int n) {
        std::string next = "it is the last line of " + sectionName(s.section);
        // The entry after the question is read only if it exists; for a question at entry 5 of 5
        // the text about the last line stands.
        if (n + 1 <= s.count && n + 1 < static_cast<int>(s.tag.size()))
            next = "line " + std::to_string(s.line[n + 1]) + " after it is tagged " +
                   (s.tag[n + 1].empty() ? std::string("nothing") : cp932ToUtf8(s.tag[n + 1]));
        add(s.line[n], "no-answer", Severity::Note,
            "the question has no answer, so every key gets the verdict that there is no right one: " + next +
                ". If that is not meant, put its answer on the next line, such as 答：A");
    }

    // Here n is the entry of the answer, not of the question, so the finding points at the line to
    // be edited.
    void untypable(const SectionLines& s, int n) {
        const std::string answer = shown(s.text[n]);
        std::string message =
            answer.empty() ? "the answer is empty, so no key is right"
                           : "no key types the answer \"" + answer +
                                 "\": the game compares the key with the answer's first byte, and the keys "
                                 "type only the letters A to Z and the digits 0 to 9";
        message += ". Write the answer as a letter or a digit (a full-width Ａ or ２ is read as A or 2)";
        // The piece keeps the tag as the script has it, which may differ from the one in the table
        // that was judged. If no piece is found, the hint is left out.
        const auto piece = pieceOf_.find({s.section, n});
        if (piece != pieceOf_.end() && piece->second->tag != mb("答"))
            message += "; the tag " + cp932ToUtf8(piece->second->tag) +
                       " is not exactly 答, so the reader keeps full-width letters as they are: tag it 答";
        add(s.line[n], "untypable-answer", Severity::Error, message);
    }

    const std::string& file_;
    const ScriptReader& reader_;
    std::string_view bytes_;
    // Leads from a section and table entry back to the piece it came from. The pointers go into
    // the reader's own list of pieces.
    std::map<std::pair<ScriptSection, int>, const ScriptPiece*> pieceOf_;
    std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> lintScript(const std::filesystem::path& path, const std::string& file,
                                const ScriptReader& reader, ScriptSummary& summary) {
    summary = {};
    // A script that could not be opened gives no finding here; the caller sees it by exists
    // staying false.
    if (!reader.reading().opened) return {};
    summary.exists = true;
    const std::string bytes = readBytes(path);
    std::vector<Finding> findings;
    const EncodingGuess guess = guessEncoding(bytes);
    if (std::optional<Finding> encoding = encodingFinding(guess, file)) {
        findings.push_back(*encoding);
        // Read as code page 932, the text of another encoding would give a finding on every line.
        if (guess.encoding != ScriptEncoding::NotCp932 && guess.encoding != ScriptEncoding::Cp932WithBom)
            return findings;
    }
    if (std::optional<Finding> ends = lineEndsFinding(bytes, file)) findings.push_back(*ends);
    // Set only past the early return, so it stays false for a script in UTF-8 or UTF-16 or full of
    // NUL bytes, whose only finding is the encoding.
    summary.readable = true;
    std::vector<Finding> more = ScriptLint(file, reader, bytes).run();
    // Only the appended part is sorted by line. The encoding and line-end findings stay in front,
    // whatever lines they name.
    findings.insert(findings.end(), more.begin(), more.end());
    return findings;
}

}  // namespace pamuri::check
