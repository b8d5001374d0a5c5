// The script reader's rules: pieces of at most 999 bytes, tags split at the first colon, heads
// that switch the section, and sections of at most 99 lines.
#include "core/script_parse.h"

#include "core/zones.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace pamuri {

namespace {

constexpr int kMaxLines = 99;                  // entry 0 of every table stays unused
constexpr std::size_t kLineBuffer = 1000;      // one read: at most 999 bytes, newline included
constexpr std::size_t kAnswerBytes = 11;       // what an answer line keeps of its text
constexpr std::size_t kSectionCount = kZoneCount;

// The tag is what stands before the first full-width colon past the line's first byte, else before
// the first ASCII colon past it; a line without either keeps the whole line as its text.
void splitLine(const MbString& line, MbString& tag, MbString& text) {
    static const MbString fullWidthColon = mb("：");
    std::size_t at = findMb(line, fullWidthColon);
    std::size_t width = fullWidthColon.size();
    if (at == MbString::npos || at == 0) {
        // ':' (0x3A) is never the trail byte of a double-byte character, so a plain search is safe.
        at = line.find(':');
        width = 1;
    }
    if (at == MbString::npos || at == 0) {
        tag.clear();
        text = line;
        return;
    }
    tag = line.substr(0, at);
    text = line.substr(at + width);
}

// An answer line's text: its first bytes in half-width form without leading blanks, so that a
// full-width Ａ or ２ can be matched by the key typed.
MbString answerText(const MbString& text) {
    MbString half = toHalfWidth(std::string_view(text).substr(0, kAnswerBytes));
    if (half.size() > kAnswerBytes) half.resize(kAnswerBytes);
    const std::size_t first = half.find_first_not_of(" \t\r\n\v\f");
    return first == MbString::npos ? MbString() : half.substr(first);
}

bool beginsWith(const MbString& tag, const MbString& character) {
    return tag.compare(0, character.size(), character) == 0;
}

// The section heads in file order; the talk's head is the player's own mark.
const std::array<MbString, kSectionCount>& heads() {
    static const std::array<MbString, kSectionCount> h{mb("君"), mb("青"), mb("赤"), mb("黄")};
    return h;
}

// The next piece as one read of the reader's buffer gives it: through the newline, or 999 bytes.
std::string_view nextPiece(std::string_view rest) {
    const std::size_t newline = rest.substr(0, kLineBuffer - 1).find('\n');
    return rest.substr(0, newline == std::string_view::npos ? kLineBuffer - 1 : newline + 1);
}

// The tag a piece keeps in its section, and the section it goes to; current follows the heads.
std::size_t sortPiece(MbString& tag, std::size_t& current) {
    static const MbString kimi = mb("君"), question = mb("問"), answer = mb("答");
    if (const auto head = std::find(heads().begin() + 1, heads().end(), tag); head != heads().end())
        return current = static_cast<std::size_t>(head - heads().begin());
    if (tag == kimi) {
        // A talk line before the first head, a line of the colour section after it.
    } else if (beginsWith(tag, question) || beginsWith(tag, answer)) {
        tag.resize(question.size());
    } else if (current != 0) {
        tag = heads()[current];
    }
    return current;
}

}  // namespace

std::size_t scriptReadLimit() { return (kSectionCount * kMaxLines + 1) * (kLineBuffer - 1); }

std::optional<std::string> readScriptBytes(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes(scriptReadLimit(), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

ParsedScript parseScript(std::string_view bytes) {
    static const MbString answer = mb("答");
    ParsedScript out;
    out.reading.opened = true;
    std::array<int, kSectionCount> counts{};
    std::size_t current = 0;
    int lineNumber = 1;  // of the file, counted by the newlines read
    while (!bytes.empty()) {
        const std::string_view raw = nextPiece(bytes);
        bytes.remove_prefix(raw.size());
        ScriptPiece& piece = out.reading.pieces.emplace_back();
        ParsedPiece& parsed = out.parsed.emplace_back();
        piece.line = lineNumber;
        piece.bytes = raw.size();
        piece.endsLine = raw.back() == '\n';
        if (piece.endsLine) ++lineNumber;

        // A NUL byte ends what is taken of the piece.
        const MbString taken(raw.substr(0, std::min(raw.size(), raw.find('\0'))));
        piece.kept = taken.size();
        splitLine(taken, parsed.tag, parsed.text);
        piece.tag = parsed.tag;
        if (parsed.tag == answer && parsed.text.size() > 1) parsed.text = answerText(parsed.text);

        const std::size_t into = sortPiece(parsed.tag, current);
        piece.section = static_cast<ScriptSection>(into);
        if (counts[into] >= kMaxLines) {
            out.stopLine = piece.line;
            break;
        }
        piece.entry = ++counts[into];
        // Talk that the player takes part in starts by itself.
        static const MbString kimi = mb("君"), question = mb("問");
        parsed.startsTalk = into == 0 && (parsed.tag == kimi || parsed.tag == question || parsed.tag == answer);
    }
    return out;
}

void storeScript(PlayState& s, const ParsedScript& script, const std::function<void(bool first)>& talkStart) {
    const std::array<ScriptTable*, kSectionCount> tags{&s.talkTag, &s.blueTag, &s.redTag, &s.yellowTag};
    const std::array<ScriptTable*, kSectionCount> texts{&s.talkText, &s.blueText, &s.redText, &s.yellowText};
    const std::array<ScriptLines*, kSectionCount> lines{&s.talkLine, &s.blueLine, &s.redLine, &s.yellowLine};
    std::array<int, kSectionCount> counts{};
    s.scriptStopLine = 0;
    s.lineTag[0] = heads()[0];
    for (std::size_t i = 0; i < script.parsed.size(); ++i) {
        const ScriptPiece& piece = script.reading.pieces[i];
        const ParsedPiece& parsed = script.parsed[i];
        const auto into = static_cast<std::size_t>(piece.section);
        // The reader's line buffer keeps the last piece, and the head it stands under.
        s.lineTag[1] = parsed.tag;
        s.lineText[1] = parsed.text;
        if (into != 0 && parsed.tag == heads()[into]) s.lineTag[0] = parsed.tag;
        if (piece.entry == 0) {
            s.scriptStopLine = piece.line;
            s.speakerTag = mb("蛙");
            s.messageText = mb("　台詞が100行を超えた人がいるよ。 ");
            break;
        }
        const auto n = static_cast<std::size_t>(piece.entry);
        counts[into] = piece.entry;
        (*tags[into])[n] = parsed.tag;
        (*texts[into])[n] = parsed.text;
        (*lines[into])[n] = piece.line;
        if (parsed.startsTalk) {
            s.terrainCode = kTalkCode;
            if (n == 1) s.talkCount = 1;
            talkStart(n == 1);
        }
    }
    s.talkCount = counts[0];
    s.blueCount = counts[1];
    s.redCount = counts[2];
    s.yellowCount = counts[3];
}

bool storeMissingScript(PlayState& s, const std::string& path) {
    s.scriptStopLine = 0;
    s.talkCount = s.blueCount = s.redCount = s.yellowCount = 0;
    if (s.editMode != 1) return false;
    s.messageText = mb("Text File ：") + toCp932(QString::fromStdString(path)) + mb(" が、ないよ。");
    s.speakerTag = mb("蛙");
    return true;
}

}  // namespace pamuri
