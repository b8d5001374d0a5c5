// Fuzzes the code page 932 functions with their properties: a decoded text without replacement
// marks encodes to bytes that decode to the same text, no byte gives more than one character, a
// search finds only whole characters, and half-width forms never grow a text.
#include "fuzz_support.h"
#include "text/cp932.h"

#include <QList>
#include <QString>
#include <string_view>

using namespace pamuri;

namespace {

// Whether byte position at starts a character of text.
bool onBoundary(std::string_view text, std::size_t at) {
    std::size_t i = 0;
    while (i < at) i += isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    return i == at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const QString text = fromCp932(bytes);
    fuzz::require(static_cast<std::size_t>(text.toUcs4().size()) <= bytes.size(),
                  "at most one character per byte");
    fuzz::require(cp932ToUtf8(bytes) == text.toStdString(), "the UTF-8 form is the decoded text");
    if (!text.contains(QChar(0xFFFD))) {
        const MbString encoded = toCp932(text);
        fuzz::require(fromCp932(encoded) == text, "a text without replacement marks survives encoding");
        fuzz::require(encoded.size() <= bytes.size(), "encoding takes no more bytes than the text came from");
    }

    // The first byte splits the rest into a text and a needle.
    if (size > 1) {
        const std::string_view rest = bytes.substr(1);
        const std::size_t cut = std::min<std::size_t>(static_cast<unsigned char>(bytes[0]) % 16, rest.size());
        const std::string_view needle = rest.substr(0, cut), haystack = rest.substr(cut);
        const std::size_t at = findMb(haystack, needle);
        if (at != std::string_view::npos) {
            fuzz::require(haystack.substr(at, needle.size()) == needle, "a match is the needle");
            fuzz::require(onBoundary(haystack, at), "a match starts on a character boundary");
        }
    }

    const MbString half = toHalfWidth(bytes);
    fuzz::require(half.size() <= bytes.size(), "half-width forms never grow a text");
    fuzz::require(toHalfWidth(half) == half, "half-width forms are final");

    const std::string_view trimmed = trimTrailingSpace(bytes);
    fuzz::require(bytes.substr(0, trimmed.size()) == trimmed, "trimming keeps a prefix");
    fuzz::require(
        trimmed.empty() || std::string_view(" \t\r\n\v\f").find(trimmed.back()) == std::string_view::npos,
        "trimming leaves no trailing blank");

    // Unicode text from the bytes read as UTF-16, to the game's bytes: '?' for what has no form.
    const QString any =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data), static_cast<qsizetype>(size / 2));
    const MbString game = toCp932(any);
    fuzz::require(game.size() <= 2 * static_cast<std::size_t>(any.size()),
                  "at most two bytes per UTF-16 unit");
    return 0;
}
