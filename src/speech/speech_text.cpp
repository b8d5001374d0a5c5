// From a shown line to what is said: marks that only decorate are left out, laughter is not read
// as a word, letters and digits are read as children say them, answer choices get a pause, and
// the table below picks the voice's style and pitch.
#include "speech/speech_text.h"

#include <QString>
#include <array>
#include <string_view>

namespace pamuri {

namespace {

// The voice table: a speaker's tag shifts the pitch; a mark in the line picks the style, the first
// entry found in the line winning. A line with none of the marks is read in the normal style.
struct VoiceRule {
    enum Kind { Speaker, Mark } kind;
    const char16_t* text;
    VoiceStyle style;
    int halfTones;
};
constexpr auto kVoiceTable = std::to_array<VoiceRule>({
    {VoiceRule::Speaker, u"君", VoiceStyle::Normal, 2},   // the girl, a little higher
    {VoiceRule::Speaker, u"蛙", VoiceStyle::Normal, -6},  // the frog, well lower
    {VoiceRule::Mark, u"；", VoiceStyle::Sad, 0},
    {VoiceRule::Mark, u";", VoiceStyle::Sad, 0},
    {VoiceRule::Mark, u"？", VoiceStyle::Normal, 0},
    {VoiceRule::Mark, u"?", VoiceStyle::Normal, 0},
    {VoiceRule::Mark, u"～", VoiceStyle::Happy, 0},
    {VoiceRule::Mark, u"♪", VoiceStyle::Happy, 0},
    {VoiceRule::Mark, u"ｗ", VoiceStyle::Happy, 0},
    {VoiceRule::Mark, u"(笑)", VoiceStyle::Happy, 0},
    {VoiceRule::Mark, u"（笑）", VoiceStyle::Happy, 0},
});

// Letters as children say them, and the few letter words the game writes.
constexpr std::array<const char16_t*, 26> kLetterNames{
    u"エー", u"ビー", u"シー",   u"ディー", u"イー", u"エフ", u"ジー", u"エイチ", u"アイ",
    u"ジェー", u"ケー", u"エル", u"エム",   u"エヌ", u"オー", u"ピー", u"キュー", u"アール",
    u"エス", u"ティー", u"ユー", u"ブイ",   u"ダブリュー", u"エックス", u"ワイ", u"ゼット"};
struct Word {
    const char16_t* letters;
    const char16_t* said;
};
constexpr auto kLetterWords = std::to_array<Word>({{u"OK", u"オーケー"}, {u"Lev", u"レベル"}});
constexpr int kSpeltLetters = 3;  // capital runs up to this long are spelt letter by letter

// Marks that carry no words, left out without a note.
constexpr std::u16string_view kQuietMarks = u"～〜♪☆★♡♥◆◇○●△▲□■※…‥\"'“”‘’＂＇~^＾_＿*＊「」『』";

bool isKana(char16_t c) { return (c >= 0x3041 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F); }
bool isKanji(char16_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005; }
bool isAsciiLetter(char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char16_t c) { return c >= '0' && c <= '9'; }
bool isWordChar(char16_t c) { return isKana(c) || isKanji(c) || isAsciiLetter(c) || isAsciiDigit(c); }
bool isBlank(char16_t c) { return c == u' ' || c == u'　' || c == u'\t'; }
// Punctuation the engine takes as pauses or ends of sentences.
bool isPause(char16_t c) { return std::u16string_view(u"、。，．,.！!？?・：:").find(c) != std::u16string_view::npos; }

// Full-width Latin letters and digits, and the full-width quote, as their ASCII forms.
QString narrowed(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        const bool alnum = (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
        out += alnum || c == 0xFF02 ? QChar(c - 0xFF01 + 0x21) : ch;
    }
    return out;
}

// Laughter, "(笑)" and runs of w after something that is no letter, is not read.
QString withoutLaughter(QString s) {
    s.remove(QStringLiteral("(笑)"));
    s.remove(QStringLiteral("（笑）"));
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'ｗ' || c == u'Ｗ' || c == u'w' || c == u'W') {
            qsizetype end = i;
            while (end < s.size() && QStringView(u"ｗＷwW").contains(s[end])) ++end;
            const bool afterLetter = i > 0 && (isAsciiLetter(s[i - 1].unicode()) || (s[i - 1].unicode() >= 0xFF21 && s[i - 1].unicode() <= 0xFF5A));
            const bool beforeLetter = end < s.size() && (isAsciiLetter(s[end].unicode()) || (s[end].unicode() >= 0xFF21 && s[end].unicode() <= 0xFF5A));
            if (!afterLetter && !beforeLetter) {
                i = end - 1;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Face marks: a bracketed group holding no word, such as (^_^) or （＾＾；）, and brackets left
// without a partner.
QString withoutFaces(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'(' || c == u'（') {
            qsizetype close = i + 1;
            bool words = false;
            while (close < s.size() && s[close] != u')' && s[close] != u'）') {
                words = words || isWordChar(narrowed(QString(s[close]))[0].unicode());
                ++close;
            }
            if (close < s.size() && !words) {
                i = close;
                continue;
            }
            if (close >= s.size()) continue;  // never closed: the bracket alone goes
            out += u'、';  // a bracketed aside is set off with pauses
            continue;
        }
        if (c == u')' || c == u'）') {
            out += u'、';
            continue;
        }
        out += c;
    }
    return out;
}

// Letters as said: words of the table, short capital runs letter by letter, and a letter or digit
// standing alone before a blank (an answer choice, "Ａ ワンワン") followed by a pause.
QString lettersSaid(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size();) {
        const char16_t c = s[i].unicode();
        if (!isAsciiLetter(c) && !isAsciiDigit(c)) {
            out += s[i++];
            continue;
        }
        qsizetype end = i;
        const bool letters = isAsciiLetter(c);
        while (end < s.size() && (letters ? isAsciiLetter(s[end].unicode()) : isAsciiDigit(s[end].unicode()))) ++end;
        const QString run = s.mid(i, end - i);
        QString said = run;
        bool known = false;
        for (const Word& w : kLetterWords)
            if (run.compare(QString::fromUtf16(w.letters), Qt::CaseInsensitive) == 0) {
                said = QString::fromUtf16(w.said);
                known = true;
            }
        if (!known && letters && (run.size() <= kSpeltLetters || run == run.toUpper())) {
            said.clear();
            for (QChar l : run) said += QString::fromUtf16(kLetterNames[static_cast<std::size_t>(l.toUpper().unicode() - 'A')]);
        }
        out += said;
        // A choice: one letter or digit between blanks, or at the start, before a word.
        const bool alone = run.size() == 1 && (i == 0 || isBlank(s[i - 1].unicode()) || isPause(s[i - 1].unicode()));
        if (alone && end < s.size() && isBlank(s[end].unicode())) {
            out += u'、';
            ++end;
        }
        i = end;
    }
    return out;
}

}  // namespace

const char* voiceStyleName(VoiceStyle style) {
    switch (style) {
        case VoiceStyle::Happy: return "happy";
        case VoiceStyle::Sad: return "sad";
        case VoiceStyle::Normal: break;
    }
    return "normal";
}

std::vector<SpeechText> sentencesOf(const SpeechText& line) {
    std::vector<SpeechText> out;
    const QString text = QString::fromStdString(line.text);
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!QStringView(u"。！？!?").contains(text[i])) continue;
        qsizetype end = i + 1;
        while (end < text.size() && QStringView(u"。！？!?　 、").contains(text[end])) ++end;
        if (end >= text.size()) break;
        SpeechText piece = line;
        piece.text = text.mid(from, end - from).toStdString();
        piece.skipped.clear();
        out.push_back(std::move(piece));
        from = end;
        i = end - 1;
    }
    if (from < text.size()) {
        SpeechText piece = line;
        piece.text = text.mid(from).toStdString();
        piece.skipped.clear();
        out.push_back(std::move(piece));
    }
    return out;
}

MbString answerCue() { return mb("一文字、答えを押す。"); }

SpeechText speechTextOf(const MbString& shown, const MbString& speakerTag) {
    SpeechText out;
    const QString line = fromCp932(shown);
    const QString tag = fromCp932(speakerTag);

    bool styled = false;
    for (const VoiceRule& rule : kVoiceTable) {
        const QString text = QString::fromUtf16(rule.text);
        if (rule.kind == VoiceRule::Speaker && tag == text) out.halfTones = rule.halfTones;
        if (rule.kind == VoiceRule::Mark && !styled && line.contains(text)) {
            out.style = rule.style;
            styled = true;
        }
    }

    QString s = narrowed(withoutFaces(withoutLaughter(line)));
    // Signs between choices ("1・2・3") and line breaks become pauses.
    QString kept;
    QString skipped;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'\r' || c == u'\n') {
            if (!kept.isEmpty()) kept += u'、';
            continue;
        }
        if (c == u'・' || c == u'･') {
            kept += u'、';
        } else if (isWordChar(c) || isBlank(c) || isPause(c) || c == u'ー' || c == u'ｰ') {
            kept += s[i];
        } else if (kQuietMarks.find(c) == std::u16string_view::npos && !s[i].isSurrogate()) {
            if (!skipped.contains(s[i])) skipped += (c < 0x20 ? QChar(u'?') : s[i]);
        } else if (s[i].isHighSurrogate() && i + 1 < s.size()) {
            skipped += s.mid(i, 2);
            ++i;
        }
    }
    kept = lettersSaid(kept);
    // Blanks between Japanese words are how children's texts are written, not pauses: the engine
    // reads the words the same without them, and would pause at each. Between two Latin words one
    // blank stays.
    QString joined;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (!isBlank(kept[i].unicode())) {
            joined += kept[i];
            continue;
        }
        qsizetype end = i;
        while (end < kept.size() && isBlank(kept[end].unicode())) ++end;
        const auto latin = [](QChar c) { return isAsciiLetter(c.unicode()) || isAsciiDigit(c.unicode()); };
        if (!joined.isEmpty() && end < kept.size() && latin(joined.back()) && latin(kept[end])) joined += u' ';
        i = end - 1;
    }
    kept = joined;

    // Blanks and pauses at the ends say nothing; a line without a word says nothing at all.
    qsizetype from = 0, to = kept.size();
    while (from < to && (isBlank(kept[from].unicode()) || isPause(kept[from].unicode()))) ++from;
    while (to > from && (isBlank(kept[to - 1].unicode()) || kept[to - 1] == u'、')) --to;
    kept = kept.mid(from, to - from);
    bool words = false;
    for (QChar c : kept) words = words || isWordChar(c.unicode());
    out.text = words ? kept.toStdString() : std::string();
    out.skipped = skipped.toStdString();
    return out;
}

}  // namespace pamuri
