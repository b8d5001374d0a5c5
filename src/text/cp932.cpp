// Code page 932 conversion through Qt's converter (the Windows table), with the edge rules the game
// needs: '?' for unmappable characters and a visible mark for every byte without a character.
#include "text/cp932.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <unordered_map>

namespace pamuri {

namespace {
constexpr char kCodec[] = "CP932";
constexpr QChar kReplacement(0xFFFD);
}  // namespace

MbString toCp932(const QString& text) {
    MbString out;
    out.reserve(static_cast<std::size_t>(text.size()) * 2);
    // Opening the converter costs more than most texts take to convert: the bytes of each character
    // are kept once found, per thread.
    thread_local std::unordered_map<char32_t, std::string> known;
    for (char32_t cp : text.toUcs4()) {
        // ASCII and the half-width katakana are single bytes; Qt's table is bypassed for them because
        // it swaps three control codes.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        if (cp >= 0xFF61 && cp <= 0xFF9F) {
            out += static_cast<char>(0xA1 + (cp - 0xFF61));
            continue;
        }
        auto [it, fresh] = known.try_emplace(cp);
        if (fresh) {
            QStringEncoder encoder(kCodec, QStringEncoder::Flag::Stateless);
            const QByteArray bytes = encoder.encode(QString::fromUcs4(&cp, 1));
            it->second = encoder.hasError() || bytes.isEmpty() ? std::string("?")
                                                               : std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
        out += it->second;
    }
    return out;
}

MbString mb(std::string_view utf8) {
    return toCp932(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

namespace {

constexpr bool isTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// The length in bytes of the character at i: 2 for a lead byte with a valid trail byte, else 1.
std::size_t charLength(std::string_view bytes, std::size_t i) {
    return isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() &&
                   isTrailByte(static_cast<unsigned char>(bytes[i + 1]))
               ? 2
               : 1;
}

}  // namespace

QString fromCp932(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    thread_local std::unordered_map<std::uint16_t, QString> known;  // each pair's text, once found
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = charLength(bytes, i);
        if (c < 0x80) {
            out += QChar(c);
        } else if (c >= 0xA1 && c <= 0xDF) {
            out += QChar(char16_t(0xFF61 + (c - 0xA1)));
        } else if (length == 2) {
            const auto key = static_cast<std::uint16_t>(c << 8 | static_cast<unsigned char>(bytes[i + 1]));
            auto [it, fresh] = known.try_emplace(key);
            if (fresh) {
                QStringDecoder decoder(kCodec, QStringDecoder::Flag::Stateless);
                const QString pair = decoder.decode(QByteArrayView(bytes.data() + i, 2));
                const bool mapped = pair.size() >= 1 && pair[0].unicode() >= 0x20 && pair[0] != kReplacement;
                it->second = mapped ? pair : QString(kReplacement);
            }
            out += it->second;
        } else {
            out += kReplacement;  // a byte with no character, or a lead byte without its trail byte
        }
        i += length;
    }
    return out;
}

std::string cp932ToUtf8(std::string_view bytes) { return fromCp932(bytes).toStdString(); }

std::size_t findMb(std::string_view text, std::string_view needle) {
    if (needle.empty()) return 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, needle.size()) == needle) return i;
        i += (isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    }
    return std::string_view::npos;
}

namespace {

// Full-width katakana and signs to their half-width forms, found from Unicode's compatibility
// mappings of the half-width block; voiced kana become the base kana and a separate mark.
const QHash<char16_t, QString>& halfWidthKana() {
    static const QHash<char16_t, QString> table = [] {
        QHash<char16_t, QString> t;
        for (char16_t h = 0xFF61; h <= 0xFF9F; ++h) {
            const QString full = QString(QChar(h)).normalized(QString::NormalizationForm_KC);
            if (full.size() == 1) t.insert(full[0].unicode(), QString(QChar(h)));
        }
        t.insert(0x309B, QString(QChar(0xFF9E)));  // the spacing voiced marks
        t.insert(0x309C, QString(QChar(0xFF9F)));
        for (char16_t k = 0x30A1; k <= 0x30FA; ++k) {
            if (t.contains(k)) continue;
            const QString parts = QString(QChar(k)).normalized(QString::NormalizationForm_D);
            if (parts.size() != 2 || !t.contains(parts[0].unicode())) continue;
            if (parts[1] == QChar(0x3099)) t.insert(k, t.value(parts[0].unicode()) + QChar(0xFF9E));
            if (parts[1] == QChar(0x309A)) t.insert(k, t.value(parts[0].unicode()) + QChar(0xFF9F));
        }
        return t;
    }();
    return table;
}

}  // namespace

MbString toHalfWidth(std::string_view bytes) {
    MbString out;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = charLength(bytes, i);
        const std::string_view one = bytes.substr(i, length);
        i += length;
        const QString ch = length == 2 ? fromCp932(one) : QString();
        const char16_t u = ch.size() == 1 ? ch[0].unicode() : 0;
        if (u >= 0xFF01 && u <= 0xFF5E)
            out += static_cast<char>(u - 0xFF01 + 0x21);
        else if (u == 0x3000)
            out += ' ';
        else if (const auto it = halfWidthKana().constFind(u); u != 0 && it != halfWidthKana().constEnd())
            out += toCp932(*it);
        else
            out += one;  // everything else, bytes without a character included, stays as it was
    }
    return out;
}

std::string_view trimTrailingSpace(std::string_view text) {
    while (!text.empty()) {
        const char c = text.back();
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') break;
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace pamuri
