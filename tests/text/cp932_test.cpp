// Code page 932 conversions and the multibyte-aware search.
#include "text/cp932.h"

#include <gtest/gtest.h>

namespace pamuri {
namespace {

TEST(Cp932, RoundTripsTheGamesTexts) {
    for (const char* s : {"君：こんにちは。", "ﾌｧｲﾙ(&F)", "Ｌｅｖ．", "★", "♪", "～", "･･･"}) {
        const MbString bytes = mb(s);
        EXPECT_EQ(cp932ToUtf8(bytes), s);
    }
    EXPECT_EQ(mb("君"), "\x8C\x4E");
    EXPECT_EQ(mb("："), "\x81\x46");
}

TEST(Cp932, BackslashStaysABackslashAndUnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(mb("a\\b"), "a\\b");
    EXPECT_EQ(mb("é/漢"), "?/\x8A\xBF");
}

TEST(Cp932, BrokenBytesShowAsReplacementMarks) {
    EXPECT_EQ(fromCp932("a\x83"), QStringLiteral("a\uFFFD"));  // lead byte at the end
    EXPECT_EQ(fromCp932("\x82\xA0z").size(), 2);               // あ, z
}

TEST(FindMb, NeverMatchesAcrossTwoCharacters) {
    // A kanji whose trail byte is 0x81, then 'F': the bytes 0x81 0x46 at position 1 are no colon.
    const std::string text = std::string("\x88\x81") + "F" + "\x81\x46";
    EXPECT_EQ(findMb(text, "\x81\x46"), 3u);
    EXPECT_EQ(findMb("abc", "\x81\x46"), std::string::npos);
    EXPECT_EQ(findMb(mb("君：やあ"), mb("：")), 2u);
}

TEST(HalfWidth, FullWidthLatinAndIdeographicSpaceBecomeAscii) {
    EXPECT_EQ(toHalfWidth(mb("Ａ２！～　ｚ")), "A2!~ z");
    EXPECT_EQ(toHalfWidth(mb("あＢ")), mb("あ") + "B");
    EXPECT_EQ(cp932ToUtf8(toHalfWidth(mb("アガパ、。「」・ー"))), "ｱｶﾞﾊﾟ､｡｢｣･ｰ");
    EXPECT_EQ(cp932ToUtf8(toHalfWidth(mb("ヴ漢ひ"))), "ｳﾞ漢ひ");  // kanji and hiragana have no narrow form
    // Bytes without a character come through untouched.
    EXPECT_EQ(toHalfWidth("\x80" + mb("Ａ") + "\x83"), "\x80" "A" "\x83");
}

}  // namespace
}  // namespace pamuri
