// Read-aloud as a player hears it: from Enter in the game's window to the first samples of the next
// line handed to the sound device, for a line made ahead and for one made only when it is wanted.
// Real synthesis, through ALSA's null device (pointed to by ALSA_CONFIG_PATH before the first sound
// opens).
#include "../tests/support/bmp_writer.h"
#include "shell/commands.h"
#include "shell/off_thread_sound.h"
#include "shell/speech_controller.h"
#include "bench_app.h"
#include "ratios.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <fstream>

namespace pamuri::bench {
namespace {

constexpr int kLines = 99;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A map of talk: 99 different lines of a child's length.
struct TalkMap {
    QTemporaryDir dir;
    std::string map;
    TalkMap() {
        map = (dir.path() + QStringLiteral("/talk1-1")).toStdString();
        const std::size_t n = 640 * 480;
        const QByteArray olive = testing::bmpFile(640, 480, 24, {}, std::vector<std::uint32_t>(n, 0x808000));
        std::ofstream(map + ".bmp", std::ios::binary).write(olive.data(), olive.size());
        static const char* const kWords[] = {"りんご", "みかん", "ぶどう", "いちご", "すいか", "もも", "なし", "かき", "うめ"};
        std::string script;
        for (int i = 1; i <= kLines; ++i)
            script += mb(std::string("君：きょうは　") + kWords[i % 9] + "を　" + std::to_string(i) +
                         "こ　かって　かえろうね。" + kWords[(i / 9) % 9] + "も　おいしいよ。\r\n");
        std::ofstream(map + ".txt", std::ios::binary) << script;
    }
};

struct Listening {
    QTemporaryDir home;
    TalkMap talk;
    std::unique_ptr<AlsaSpeechOutput> out;
    SpeechSetup setup;
    Listening() {
        const std::string config = (home.path() + QStringLiteral("/asound.conf")).toStdString();
        std::ofstream(config) << "pcm.null { type null }\npcm.!default { type plug slave.pcm \"null\" }\n";
        ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
        out = std::make_unique<AlsaSpeechOutput>();
        setup = findSpeechSetup({PAMURI_BINARY_DIR "/voices"});
    }
};
Listening& listening() {
    static Listening l;
    return l;
}

SpeechController& speechOn(benchmark::State& state, const std::string& cacheDir) {
    CPamuriApp& app = benchApp();
    SpeechController& speech = app.speech();
    speech.setSetup(listening().setup, std::make_unique<SpeechCache>(cacheDir));
    if (!speech.available()) state.SkipWithError(("no voice: " + speech.problem()).c_str());
    speech.setOutput(*listening().out);
    speech.setEnabled(true);
    return speech;
}

// Starts the talk map as the game starts its first map: the talk begins at once.
void openTalk() {
    CPamuriApp& app = benchApp();
    GameState& s = app.state();
    s.mapBaseName = listening().talk.map;
    s.firstDrawDone = 0;
    s.placeOnLoad = 1;
    s.talkCursor = 0;
    app.frame().invalidate(FrameWindow::Erase::Yes);
    flushScreen();
    if (s.firstDrawDone < 1) app.view().Paint();
    flushScreen();
}

void pressEnter() {
    QWidget* target = benchApp().frame().viewWidget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Handles events until the device has the first samples of a line begun after since.
bool heardSince(std::int64_t since) {
    QElapsedTimer clock;
    clock.start();
    while (listening().out->firstSampleAt() <= since) {
        if (clock.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Enter to first sample; made ahead or not, every line is new to the device.
void enterToFirstSample(benchmark::State& state, bool madeAhead, const std::string& name) {
    QTemporaryDir cache;
    SpeechController& speech = speechOn(state, cache.path().toStdString());
    openTalk();
    double total = 0;
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (benchApp().state().talkCursor >= kLines - 1) openTalk();
        if (madeAhead) {
            speech.maker()->waitIdle();  // what the game made ahead while the line was on show
        } else {
            // Nothing made: a fresh cache and no lines in memory.
            speech.setSetup(listening().setup,
                            std::make_unique<SpeechCache>((cache.path() + QStringLiteral("/%1").arg(count)).toStdString()));
            speech.setEnabled(true);
        }
        state.ResumeTiming();
        const std::int64_t start = nowNs();
        pressEnter();
        if (!heardSince(start)) {
            state.SkipWithError("no sample reached the device");
            break;
        }
        total += static_cast<double>(listening().out->firstSampleAt() - start) / 1e9;
        ++count;
    }
    speech.setEnabled(false);
    if (count) goal(name, total / count * 1000, madeAhead ? 100 : 700);
    state.counters["ms"] = count ? total / count * 1000 : 0;
}

void BM_SpeechEnterToFirstSampleMadeAhead(benchmark::State& state) {
    enterToFirstSample(state, true, "Enter to the first sample of a line made ahead, ms");
}
void BM_SpeechEnterToFirstSampleNotMadeAhead(benchmark::State& state) {
    enterToFirstSample(state, false, "Enter to the first sample of a line not made ahead, ms");
}

BENCHMARK(BM_SpeechEnterToFirstSampleMadeAhead)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeechEnterToFirstSampleNotMadeAhead)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pamuri::bench
