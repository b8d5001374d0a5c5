// The voice files, the engine and the cache, with real synthesis: make test installs the engine
// and its dictionary and puts the voice in the build tree.
#include "speech/speech_maker.h"
#include "speech/voice.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pamuri {
namespace {

const std::string kVoiceDir = PAMURI_VOICE_DIR;

SpeechSetup realSetup() {
    const SpeechSetup setup = findSpeechSetup({kVoiceDir});
    EXPECT_TRUE(setup.usable()) << setup.problem;
    return setup;
}

// Seconds of sound in a 16-bit mono WAVE image from the engine.
double seconds(const std::vector<std::uint8_t>& wave) {
    if (wave.size() < 44) return 0;
    const auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(wave[at] | wave[at + 1] << 8 | wave[at + 2] << 16 | wave[at + 3] << 24);
    };
    return static_cast<double>(wave.size() - 44) / le32(28);  // bytes per second
}

SpeechRequest line(const char* utf8) { return {speechTextOf(mb(utf8), mb("君")), kSpeechNormal}; }

TEST(Voice, TheBuildTreesVoiceIsFoundWhole) {
    const SpeechSetup setup = realSetup();
    EXPECT_EQ(setup.voice.folder, kVoiceDir);
    EXPECT_NE(setup.voice.file(VoiceStyle::Happy), setup.voice.file(VoiceStyle::Normal));
    for (const std::string& f : setup.voice.files) EXPECT_EQ(voiceFileProblem(f), "") << f;
}

TEST(Voice, NoVoiceABrokenVoiceAndNoEngineSayWhatToInstall) {
    QTemporaryDir empty, broken;
    QFile whole(QString::fromStdString(kVoiceDir + "/mei_normal.htsvoice"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(broken.filePath(QStringLiteral("mei_normal.htsvoice")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(whole.size() / 2));
    cut.close();

    const SpeechSetup none = findSpeechSetup({empty.path().toStdString()});
    const SpeechSetup truncated = findSpeechSetup({broken.path().toStdString()});
    qputenv("PAMURI_OPEN_JTALK", "/nonexistent/open_jtalk");
    const SpeechSetup noEngine = findSpeechSetup({kVoiceDir});
    qunsetenv("PAMURI_OPEN_JTALK");
    for (const SpeechSetup* s : {&none, &truncated, &noEngine}) {
        EXPECT_FALSE(s->usable());
        EXPECT_NE(s->problem.find("open-jtalk"), std::string::npos) << s->problem;
    }
    EXPECT_NE(truncated.problem.find("切れて"), std::string::npos) << truncated.problem;
    // The engine says why it makes nothing, and the maker passes it on.
    OpenJTalk engine(truncated);
    EXPECT_TRUE(engine.synthesise(line("こんにちは")).wave.empty());
}

TEST(Synthesis, ALineBecomesSpeechOfItsLengthAndIsMadeOnce) {
    QTemporaryDir cacheDir;
    OpenJTalk engine(realSetup());
    SpeechCache cache(cacheDir.path().toStdString());
    SpeechMaker maker(engine, &cache);
    const Made first = maker.make(line("おはよう！　ここは　はじまりの　むら　だよ～"));
    ASSERT_FALSE(first.wave.empty()) << first.problem;
    EXPECT_FALSE(first.fromCache);
    EXPECT_GT(seconds(first.wave), 1.0);
    EXPECT_LT(seconds(first.wave), 6.0);
    const Made longer = maker.make(line("りんごが　２こと　みかんが　１こ。ぜんぶで　いくつ？　１・２・３"));
    EXPECT_GT(seconds(longer.wave), seconds(first.wave));

    // Asked again, also by another maker on the same cache (the next start): no second synthesis.
    const Made again = maker.make(line("おはよう！　ここは　はじまりの　むら　だよ～"));
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(again.wave, first.wave);
    SpeechMaker nextStart(engine, &cache);
    EXPECT_TRUE(nextStart.make(line("おはよう！　ここは　はじまりの　むら　だよ～")).fromCache);
    EXPECT_EQ(nextStart.synthesised(), 0);
    EXPECT_EQ(maker.synthesised(), 2);

    // The speed and the style change the sound, so they are part of its name.
    SpeechRequest slow = line("おはよう！　ここは　はじまりの　むら　だよ～");
    slow.speed = kSpeechSlow;
    const Made slower = maker.make(slow);
    EXPECT_FALSE(slower.fromCache);
    EXPECT_GT(seconds(slower.wave), seconds(first.wave));
}

TEST(Synthesis, ACacheThatIsAFileOrFullLosesNothing) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("speech"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a folder");
    f.close();
    OpenJTalk engine(realSetup());
    SpeechCache cache(file.toStdString());
    SpeechMaker maker(engine, &cache);
    std::vector<std::string> told;
    maker.setProblemHandler([&](const std::string& p) { told.push_back(p); });
    EXPECT_FALSE(maker.make(line("いちばん")).wave.empty()) << "the line is still said";
    EXPECT_FALSE(maker.make(line("にばん")).wave.empty());
    ASSERT_EQ(told.size(), 1u) << "one message for the folder, not one a line";
    EXPECT_NE(told[0].find("フォルダではありません"), std::string::npos);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), "not a folder") << "the file in the cache's place is left alone";

    // A bounded cache keeps the newest lines and drops the oldest.
    QTemporaryDir small;
    SpeechCache tight(small.path().toStdString(), 150000);
    SpeechMaker filling(engine, &tight);
    for (const char* l : {"いち", "に", "さん", "よん", "ご"}) filling.make(line(l));
    qint64 total = 0;
    for (const QFileInfo& i : QDir(small.path()).entryInfoList(QDir::Files)) total += i.size();
    EXPECT_LE(total, 150000);
    EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace pamuri
