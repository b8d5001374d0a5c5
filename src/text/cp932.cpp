// Code page 932 conversion through Qt's converter (the Windows table), with the edge rules the game
// needs: '?' for unmappable characters and a visible mark for a lead byte without its trail byte.
#include "text/cp932.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace pamuri {

namespace {
constexpr char kCodec[] = "CP932";
constexpr QChar kReplacement(0xFFFD);
}  // namespace

MbString toCp932(const QString& text) {
    QStringEncoder whole(kCodec, QStringEncoder::Flag::Stateless);
    QByteArray bytes = whole.encode(text);
    if (!whole.hasError()) return MbString(bytes.constData(), static_cast<std::size_t>(bytes.size()));

    // Some character has no form here: encode one code point at a time.
    MbString out;
    const auto ucs4 = text.toUcs4();
    for (char32_t cp : ucs4) {
        QStringEncoder one(kCodec, QStringEncoder::Flag::Stateless);
        const QString ch = QString::fromUcs4(&cp, 1);
        QByteArray b = one.encode(ch);
        if (one.hasError() || b.isEmpty())
            out += '?';
        else
            out.append(b.constData(), static_cast<std::size_t>(b.size()));
    }
    return out;
}

MbString mb(std::string_view utf8) {
    return toCp932(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

QString fromCp932(std::string_view bytes) {
    QString out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Decode runs between character boundaries so that a broken pair shows as one mark.
        std::size_t run = i;
        while (run < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[run]);
            if (!isLeadByte(c)) {
                ++run;
                continue;
            }
            if (run + 1 >= bytes.size()) break;
            run += 2;
        }
        if (run > i) {
            QStringDecoder dec(kCodec, QStringDecoder::Flag::Stateless);
            out += dec.decode(QByteArrayView(bytes.data() + i, static_cast<qsizetype>(run - i)));
            i = run;
        }
        if (i < bytes.size()) {  // a lead byte at the very end
            out += kReplacement;
            ++i;
        }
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

MbString toHalfWidth(std::string_view bytes) {
    QString s = fromCp932(bytes);
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFF01 + 0x21));
        else if (u == 0x3000)
            c = QChar(u' ');
    }
    return toCp932(s);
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
