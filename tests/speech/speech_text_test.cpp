// What a line sounds like: the text the engine gets, the style and the pitch.
#include "check/script_reader.h"
#include "speech/speech_text.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>

namespace pamuri {
namespace {

struct Case {
    const char* shown;  // UTF-8, converted to code page 932 as the game holds it
    const char* tag;
    const char* said;
    VoiceStyle style;
    int halfTones;
};

// Lines of the bundled world and the game's own texts, as a child is to hear them.
const Case kCases[] = {
    // The girl, cheerful: the wave mark goes, the happy style comes, a little higher.
    {"おはよう！　ここは　はじまりの　むら　だよ～", "君", "おはよう！ここははじまりのむらだよ", VoiceStyle::Happy, 2},
    {"むらの　みんなが　クイズを　だして　くれるんだって♪", "君", "むらのみんながクイズをだしてくれるんだって", VoiceStyle::Happy, 2},
    {"だれか　いるの？", "君", "だれかいるの？", VoiceStyle::Normal, 2},
    // The frog, lower.
    {"ケロケロ。いけにも　あそびに　きてね。", "蛙", "ケロケロ。いけにもあそびにきてね。", VoiceStyle::Normal, -6},
    // Quotes are not read; full-width digits stay numbers; choices get pauses.
    {"「はあい。となりの　おばあちゃん　だよ。」", "赤", "はあい。となりのおばあちゃんだよ。", VoiceStyle::Normal, 0},
    {"りんごが　２こと　みかんが　１こ。ぜんぶで　いくつ？　１・２・３", "問",
     "りんごが2ことみかんが1こ。ぜんぶでいくつ？1、2、3", VoiceStyle::Normal, 0},
    {"どっち？　Ａは　ひがし、Ｂは　にし", "問", "どっち？エーはひがし、ビーはにし", VoiceStyle::Normal, 0},
    {"Ａ ワンワン Ｂ ニャー", "問", "エー、ワンワンビー、ニャー", VoiceStyle::Normal, 0},
    // Verdicts: the key in quotes, laughter not read as words.
    {"3、ＯＫ", "問", "3、オーケー", VoiceStyle::Normal, 0},
    {"君は\"B\"を選択したけど、正解は\"3\"だって。(笑)", "赤", "君はビーを選択したけど、正解は3だって。", VoiceStyle::Happy, 0},
    {" 正解はないのでＲ。ｗ）", "赤", "正解はないのでアール。", VoiceStyle::Happy, 0},
    {"最初から、台詞表示します。", "", "最初から、台詞表示します。", VoiceStyle::Normal, 0},
    // Face marks and a sad mark.
    {"ざんねん（；＿；）またね", "君", "ざんねんまたね", VoiceStyle::Sad, 2},
    {"やったね(^_^)v", "君", "やったねブイ", VoiceStyle::Normal, 2},
    // A script line keeps its line end, which says nothing.
    {"こんにちは。\r\n", "君", "こんにちは。", VoiceStyle::Normal, 2},
};

TEST(SpeechText, LinesAreSaidAsAChildHearsThem) {
    for (const Case& c : kCases) {
        const SpeechText said = speechTextOf(mb(c.shown), mb(c.tag));
        EXPECT_EQ(said.text, c.said) << c.shown;
        EXPECT_EQ(said.style, c.style) << c.shown;
        EXPECT_EQ(said.halfTones, c.halfTones) << c.shown;
        EXPECT_EQ(said.skipped, "") << c.shown;
    }
}

TEST(SpeechText, WhatCannotBeReadIsLeftOutAndNamed) {
    // Text in no script the engine reads, NUL bytes, and a line of marks only.
    const SpeechText cyrillic = speechTextOf(toCp932(QStringLiteral("Жж")), mb("君"));
    EXPECT_EQ(cyrillic.text, "");
    EXPECT_NE(cyrillic.skipped, "");
    const SpeechText withNul = speechTextOf(MbString("AB\0CD", 5), mb("君"));
    EXPECT_EQ(withNul.text, "エービーシーディー") << "letters either side of the NUL are read";
    EXPECT_NE(withNul.skipped, "");
    EXPECT_EQ(speechTextOf(mb("♪♪～"), mb("君")).text, "");
    EXPECT_EQ(speechTextOf(mb("♪♪～"), mb("君")).skipped, "") << "marks that only decorate are not faults";
    // A broken byte shows as the replacement mark, which is not read.
    EXPECT_NE(speechTextOf(MbString("\x82"), {}).skipped, "");
}

TEST(SpeechText, ALineAtTheLengthLimitIsReadWhole) {
    MbString line;
    while (line.size() + 2 <= 999) line += mb("あ");
    const SpeechText said = speechTextOf(line, mb("君"));
    EXPECT_EQ(said.text.size(), line.size() / 2 * 3);  // every kana, three UTF-8 bytes each
}

// Every line of the bundled world is read whole: nothing left out, no full-width letter or mark
// that the engine would spell or drop.
TEST(SpeechText, EveryLineOfTheBundledWorldIsReadWhole) {
    check::ScriptReader reader;
    QDirIterator it(QStringLiteral(PAMURI_SOURCE_DIR "/world/tekku"), {QStringLiteral("*.txt")}, QDir::Files);
    int lines = 0;
    while (it.hasNext()) {
        reader.read(it.next().toStdString());
        for (ScriptSection section : check::kSections) {
            const check::SectionLines s = reader.section(section);
            for (int n = 1; n <= s.count; ++n) {
                const auto i = static_cast<std::size_t>(n);
                const SpeechText said = speechTextOf(s.text[i], s.tag[i]);
                const QString text = QString::fromStdString(said.text);
                ++lines;
                EXPECT_FALSE(text.isEmpty()) << cp932ToUtf8(s.text[i]);
                EXPECT_EQ(said.skipped, "") << cp932ToUtf8(s.text[i]);
                for (QChar c : text) {
                    EXPECT_FALSE(c.unicode() >= 0xFF10 && c.unicode() <= 0xFF5A && c != u'？' && c != u'！')
                        << cp932ToUtf8(s.text[i]);
                    EXPECT_FALSE(QStringLiteral("～♪「」\"").contains(c)) << cp932ToUtf8(s.text[i]);
                }
            }
        }
    }
    EXPECT_GT(lines, 0);
}

}  // namespace
}  // namespace pamuri
