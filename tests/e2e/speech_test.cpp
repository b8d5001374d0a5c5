// Read-aloud through the play runner and the authors' commands, with real synthesis.
#include "../support/play.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>

namespace pamuri::testing {
namespace {

// PAMURI_SOURCE_DIR and the suffix join into one literal when compiled, so the path points into
// the source tree whatever folder the test runs from. The tests only read from it.
const QString kWorld = QStringLiteral(PAMURI_SOURCE_DIR "/world");

// The bundled world's first map, copied into the play folder.
void copyFirstMap(const PlayDir& dir) {
    for (const char* ext : {".bmp", ".txt"}) {
        QFile f(kWorld + QStringLiteral("/tekku/tekku1-1") + QLatin1String(ext));
        // ASSERT_TRUE returns from the function it stands in, so this helper has to be void. A
        // failure here marks the test as failed but does not end the caller.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        dir.write(QStringLiteral("tekku/tekku1-1") + QLatin1String(ext), f.readAll());
    }
}

TEST(Speech, OffInAPlaytestUntilAskedForThenEveryLineIsSaid) {
    PlayDir dir;
    copyFirstMap(dir);
    // The order of the script matters: off.json comes before speech is switched on, first.json
    // after the wait so that its queue has drained, and skipped.json before the second wait, while
    // something is still queued.
    const PlayResult r = dir.play(QStringLiteral("state off.json\n"
                                                 "speech on\nawaitspeech\nstate first.json\n"
                                                 "key Return\nstate next.json\n"
                                                 "key Return\nkey Return\nstate skipped.json\n"
                                                 "awaitspeech\nstate done.json\n"));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
    const QJsonObject off = dir.state("off.json"), first = dir.state("first.json"), next = dir.state("next.json"),
                      skipped = dir.state("skipped.json"), done = dir.state("done.json");
    EXPECT_FALSE(off["speech"].toObject()["enabled"].toBool());
    EXPECT_TRUE(off["speech"].toObject()["available"].toBool());
    EXPECT_EQ(off["spokenText"].toString(), QString());
    EXPECT_EQ(first["spokenText"].toString(), QStringLiteral("おはよう！ここははじまりのむらだよ"));
    EXPECT_FALSE(first["speaking"].toBool());
    EXPECT_EQ(first["speechQueue"].toArray().size(), 0);
    // Enter: the next line, said at once; two more Enters cut the lines short.
    EXPECT_EQ(next["spokenText"].toString(), QStringLiteral("むらのみんながクイズをだしてくれるんだって"));
    EXPECT_EQ(skipped["spokenText"].toString(),
              QStringLiteral("エンターキーでつぎへ。こたえはすうじやローマじのキーでね。"));
    // Only the line on show waits to be said, sentence by sentence
    QString queued;
    // Joined without separators, so that the queue can be compared with the text of the line as
    // one string.
    for (const QJsonValue& v : skipped["speechQueue"].toArray()) queued += v.toString();
    // (the first may be heard already, the second waits for it).
    EXPECT_FALSE(queued.isEmpty());
    // The line has two sentences. If the first has already left the queue, only "こたえは…ね。" remains,
    // and if not, the whole line does: both are endings of spokenText, so the check does not
    // depend on timing. An empty string would pass too, hence the check for emptiness before it.
    EXPECT_TRUE(skipped["spokenText"].toString().endsWith(queued)) << queued.toStdString();
    EXPECT_FALSE(done["speaking"].toBool());
    EXPECT_EQ(done["speechQueue"].toArray().size(), 0);
    EXPECT_TRUE(done["speech"].toObject()["messages"].toArray().isEmpty());
    EXPECT_EQ(done["messageText"], skipped["messageText"]) << "speech never moves the game on";
}

// No voice, a voice file cut short, no engine: read-aloud cannot be switched on, says what to
// install, and the game plays on.
TEST(Speech, WithoutAWholeVoiceOrEngineTheGamePlaysOnAndSaysWhatToInstall) {
    PlayDir voices;
    // section(…, 0, -2) drops the last part of the path: /a/build/pamuri gives /a/build, and the
    // voice is looked up under that folder.
    QFile whole(QStringLiteral(PAMURI_BINARY).section(u'/', 0, -2) + QStringLiteral("/voices/mei/mei_normal.htsvoice"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // At most the first 100000 bytes are kept, under the same mei/ subfolder and file name as the
    // whole voice, so that only the content differs.
    voices.write(QStringLiteral("cut/mei/mei_normal.htsvoice"), whole.read(100000));
    QDir().mkpath(voices.path(QStringLiteral("empty")));
    const struct {
        const char* name;
        // A null string in either field means no override; each case sets just one of the two, so
        // one part is spoiled at a time.
        QString voicePath;
        QString engine;
    } cases[] = {
        {"no voice", voices.path(QStringLiteral("empty")), QString()},
        {"cut voice", voices.path(QStringLiteral("cut")), QString()},
        {"no engine", QString(), QStringLiteral("/nonexistent/open_jtalk")},
    };
    for (const auto& c : cases) {
        // Each case starts in a fresh play folder, while voices lives outside the loop because the
        // cases' paths point into it.
        PlayDir dir;
        copyFirstMap(dir);
        if (!c.voicePath.isNull()) dir.setEnv(QStringLiteral("PAMURI_VOICE_PATH"), c.voicePath);
        if (!c.engine.isNull()) dir.setEnv(QStringLiteral("PAMURI_OPEN_JTALK"), c.engine);
        const PlayResult plays = dir.play(QStringLiteral("key Return\nstate s.json\n"));
        ASSERT_EQ(plays.exitCode, 0) << c.name << plays.stderrText.toStdString();
        const QJsonObject s = dir.state("s.json");
        EXPECT_FALSE(s["speech"].toObject()["available"].toBool()) << c.name;
        // One Enter still moves the talk on although nothing can be read aloud.
        EXPECT_EQ(s["talkCursor"].toInt(), 2) << c.name;
        const QString tooltip = s["speech"].toObject()["tooltip"].toString();
        EXPECT_TRUE(tooltip.contains(QStringLiteral("open-jtalk"))) << c.name << tooltip.toStdString();
        EXPECT_EQ(s["statusBar"].toString(), tooltip) << c.name;
        // Asking for speech outright is an error of the play script, unlike merely playing without
        // it: the run ends with code 2 and the reason on stderr.
        const PlayResult refused = dir.play(QStringLiteral("speech on\n"));
        EXPECT_EQ(refused.exitCode, 2) << c.name;
        EXPECT_TRUE(refused.stderrText.contains(QStringLiteral("open-jtalk"))) << c.name;
    }
}

TEST(Speech, SpeakMakesTheBundledWorldAheadOnce) {
    PlayDir dir;
    // Both runs share one cache folder inside the PlayDir: it starts empty, so the first run has
    // to make the sentences and the second can find them. The user's own cache neither helps nor
    // changes.
    auto run = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.path(QStringLiteral("cache")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PAMURI_BINARY), {QStringLiteral("--speak"), kWorld});
        p.waitForFinished(300000);
        // Both output streams are joined, so the checks below hold whichever one a message goes
        // to.
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
    };
    const auto [code, out] = run();
    ASSERT_EQ(code, 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("] "))) << "a progress bar";
    // entryList does not descend into subfolders: only files directly in the speech folder count.
    const int files = static_cast<int>(QDir(dir.path(QStringLiteral("cache/pamuri/speech"))).entryList(QDir::Files).size());
    EXPECT_GT(files, 100);
    const auto [again, second] = run();
    EXPECT_EQ(again, 0);
    EXPECT_TRUE(second.contains(QStringLiteral(": 0 sentences made now"))) << second.toStdString();

    QProcess readings;
    readings.start(QStringLiteral(PAMURI_BINARY), {QStringLiteral("--readings"), kWorld});
    readings.waitForFinished(300000);
    const QString listed = QString::fromUtf8(readings.readAllStandardOutput());
    EXPECT_EQ(readings.exitCode(), 0);
    EXPECT_TRUE(listed.contains(QStringLiteral("kana: オハヨー、ココワハジマリノムラダヨ"))) << "は read as wa";
    EXPECT_TRUE(listed.contains(QStringLiteral("リンゴガニコト"))) << "２こ read as niko";
}

}  // namespace
}  // namespace pamuri::testing
