// The script reader: a map's text file into the four section tables of talk and quiz lines.
#include "view/pamuri_view.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

namespace pamuri {

namespace {

constexpr int kMaxLines = 99;             // entry 0 of every table stays unused
constexpr int kLineBuffer = 1000;         // one read: at most 999 bytes, newline included
constexpr std::size_t kAnswerBytes = 11;  // what an answer line keeps of its text
constexpr unsigned kBlinkPeriodMs = 500;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using ScriptFile = std::unique_ptr<std::FILE, FileCloser>;

// Section numbers in file order of their heads; the talk section is the part before any head.
enum Section : std::size_t { kTalk, kBlue, kRed, kYellow, kSectionCount };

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

}  // namespace

void CPamuriView::FileReadText(std::string path) {
    // A folder or a pipe under the script's name is no script: it would read nothing or wait.
    std::error_code ec;
    ScriptFile file(std::filesystem::is_regular_file(path, ec) ? std::fopen(path.c_str(), "rb") : nullptr);
    scriptReading_.pieces.clear();
    scriptReading_.opened = file != nullptr;
    s_.scriptStopLine = 0;
    if (!file) {
        s_.talkCount = s_.blueCount = s_.redCount = s_.yellowCount = 0;
        if (s_.editMode == 1) {
            s_.messageText = mb("Text File ：") + toCp932(QString::fromStdString(path)) + mb(" が、ないよ。");
            MessageBoxDraw();
            s_.speakerTag = mb("蛙");
        }
        return;
    }

    const MbString kimi = mb("君"), question = mb("問"), answer = mb("答");
    const std::array<MbString, kSectionCount> heads{kimi, mb("青"), mb("赤"), mb("黄")};
    const std::array<ScriptTable*, kSectionCount> tags{&s_.talkTag, &s_.blueTag, &s_.redTag, &s_.yellowTag};
    const std::array<ScriptTable*, kSectionCount> texts{&s_.talkText, &s_.blueText, &s_.redText,
                                                        &s_.yellowText};
    const std::array<ScriptLines*, kSectionCount> lines{&s_.talkLine, &s_.blueLine, &s_.redLine,
                                                        &s_.yellowLine};
    std::array<int, kSectionCount> counts{};
    std::size_t current = kTalk;
    s_.lineTag[0] = heads[current];

    char buffer[kLineBuffer];
    int lineNumber = 1;  // of the file, counted by the newlines read
    long start = std::ftell(file.get());
    while (std::fgets(buffer, kLineBuffer, file.get())) {
        const long end = std::ftell(file.get());
        ScriptPiece& piece = scriptReading_.pieces.emplace_back();
        piece.line = lineNumber;
        piece.bytes = start >= 0 && end > start ? static_cast<std::size_t>(end - start) : std::strlen(buffer);
        piece.endsLine = piece.bytes > 0 && buffer[piece.bytes - 1] == '\n';
        if (piece.endsLine) ++lineNumber;
        start = end;

        // A NUL byte ends what is taken of the piece.
        MbString& tag = s_.lineTag[1];
        MbString& text = s_.lineText[1];
        const MbString taken(buffer);
        piece.kept = taken.size();
        splitLine(taken, tag, text);
        piece.tag = tag;
        if (tag == answer && text.size() > 1) text = answerText(text);

        // The receiving section, and the tag it keeps.
        std::size_t into = current;
        if (const auto head = std::find(heads.begin() + kBlue, heads.end(), tag); head != heads.end()) {
            into = current = static_cast<std::size_t>(head - heads.begin());
            s_.lineTag[0] = tag;
        } else if (tag == kimi) {
            // A talk line before the first head, a line of the colour section after it.
        } else if (beginsWith(tag, question) || beginsWith(tag, answer)) {
            tag.resize(question.size());
        } else if (current != kTalk) {
            tag = heads[current];
        }

        piece.section = static_cast<ScriptSection>(into);
        if (counts[into] >= kMaxLines) {
            s_.scriptStopLine = piece.line;
            s_.speakerTag = mb("蛙");
            s_.messageText = mb("　台詞が100行を超えた人がいるよ。 ");
            MessageBoxDraw();
            break;
        }
        const int n = ++counts[into];
        (*tags[into])[n] = tag;
        (*texts[into])[n] = text;
        (*lines[into])[n] = piece.line;
        piece.entry = n;

        // Talk that the player takes part in starts by itself, its first line at once.
        if (into == kTalk && (tag == kimi || tag == question || tag == answer)) {
            s_.terrainCode = 'y';
            SetTimer(kBlinkTimer, kBlinkPeriodMs);
            if (n == 1) {
                s_.talkCount = 1;
                OnKeyDown(VK_RETURN, 0, 0);
            }
        }
    }

    s_.talkCount = counts[kTalk];
    s_.blueCount = counts[kBlue];
    s_.redCount = counts[kRed];
    s_.yellowCount = counts[kYellow];
}

}  // namespace pamuri
