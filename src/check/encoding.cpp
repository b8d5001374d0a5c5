// Telling a script saved as UTF-8 or UTF-16 from one in code page 932.
#include "check/encoding.h"

#include "text/cp932.h"

#include <QStringDecoder>
#include <algorithm>

namespace pamuri::check {

namespace {

int lineAt(std::string_view bytes, std::size_t at) {
    return 1 +
           static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

bool hasByteOrderMark16(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// Text of UTF-16 has a NUL byte beside every ASCII character; a script has none.
bool manyNuls(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, 64);
    const auto nuls = std::count(head.begin(), head.end(), '\0');
    return head.size() >= 4 && nuls * 4 >= static_cast<std::ptrdiff_t>(head.size());
}

// A character of two NUL bytes is in no text, UTF-16 or other.
bool nulCharacter(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, 64);
    for (std::size_t i = 0; i + 1 < head.size(); i += 2)
        if (head[i] == '\0' && head[i + 1] == '\0') return true;
    return false;
}

bool validUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

}  // namespace

EncodingGuess guessEncoding(std::string_view bytes) {
    if (hasByteOrderMark16(bytes)) return {ScriptEncoding::Utf16, 1};
    if (manyNuls(bytes))
        return nulCharacter(bytes) ? EncodingGuess{ScriptEncoding::NulBytes, lineAt(bytes, bytes.find('\0'))}
                                   : EncodingGuess{ScriptEncoding::Utf16, 1};
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        const std::string_view rest = bytes.substr(3);
        const bool ascii = std::none_of(rest.begin(), rest.end(),
                                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        return {!ascii && validUtf8(rest) ? ScriptEncoding::Utf8WithBom : ScriptEncoding::Cp932WithBom, 1};
    }
    const auto high = std::find_if(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (high == bytes.end()) return {};
    const std::size_t firstHigh = static_cast<std::size_t>(high - bytes.begin());
    if (validUtf8(bytes)) return {ScriptEncoding::Utf8, lineAt(bytes, firstHigh)};

    // Line by line, as the reader takes them, so that the finding names the line.
    std::size_t start = 0;
    for (int line = 1; start < bytes.size(); ++line) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        if (fromCp932(bytes.substr(start, end - start)).contains(QChar::ReplacementCharacter))
            return {ScriptEncoding::NotCp932, line};
        start = end + 1;
    }
    return {};
}

}  // namespace pamuri::check
