// The authors' read-aloud commands. The lines are read by the game's own script reader; what is
// said of each is what the game would say.
#include "tools/speech_command.h"

#include "check/script_reader.h"
#include "speech/speech_maker.h"
#include "speech/voice.h"

#include <QGuiApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace pamuri {

namespace {

// Exit code 2 means the mode could not start: wrong arguments, or no usable speech setup for
// --speak. Once --speak has run, it ends with 0 or 1 instead, 1 if a sentence failed or a problem
// was reported.
constexpr int kCannotRun = 2;
constexpr int kBarWidth = 30;

// One script line in two forms: tag and shown are for printing, while said holds what goes to the
// speech engine.
struct WorldLine {
    QString file;  // relative to the world
    int line = 0;  // in the file
    std::string tag, shown;  // UTF-8
    SpeechText said;
};

// Every line of every map's script (a .txt beside a .bmp), in the order of files and sections.
std::vector<WorldLine> worldLines(const QString& dir) {
    std::vector<WorldLine> out;
    QStringList scripts;
    QDirIterator it(dir, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // chopped(4) takes off ".txt", so a text file with no picture of the same name beside it
        // is left out.
        if (QFileInfo::exists(path.chopped(4) + QStringLiteral(".bmp"))) scripts << path;
    }
    // The directory iterator promises no order, so sorting keeps the output the same from run to
    // run.
    scripts.sort();
    check::ScriptReader reader;
    for (const QString& path : scripts) {
        reader.read(QFile::encodeName(path).toStdString());
        for (ScriptSection section : check::kSections) {
            const check::SectionLines lines = reader.section(section);
            // Script lines count from 1, so slot 0 is passed over; the second bound stops the loop
            // if count goes beyond the stored text.
            for (int n = 1; n <= lines.count && n < static_cast<int>(lines.text.size()); ++n) {
                const auto i = static_cast<std::size_t>(n);
                // speechTextOf gets the text and tag as the reader gave them, not the UTF-8 copies
                // made for printing.
                WorldLine w{QDir(dir).relativeFilePath(path), lines.line[i], cp932ToUtf8(lines.tag[i]),
                            cp932ToUtf8(lines.text[i]), speechTextOf(lines.text[i], lines.tag[i])};
                while (!w.shown.empty() && (w.shown.back() == '\n' || w.shown.back() == '\r')) w.shown.pop_back();
                out.push_back(std::move(w));
            }
        }
    }
    return out;
}

// Needs the application object to exist already, since applicationDirPath depends on it;
// runSpeechCommand creates it before calling either mode.
SpeechSetup setupHere() {
    const QString bin = QCoreApplication::applicationDirPath();
    const QString data = QDir::cleanPath(bin + QStringLiteral("/" PAMURI_DATA_FROM_BIN));
    return findSpeechSetup(voiceSearchPath(bin.toStdString(), data.toStdString()));
}

// Runs job(i) for every index on a few threads, calling progress(done) on this thread.
template <class Job, class Progress>
void inParallel(std::size_t count, Job job, Progress progress) {
    std::atomic<std::size_t> next{0}, done{0};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when it cannot tell, which the outer max turns into one
    // worker; 2 cores give two workers, 16 give four.
    const unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned w = 0; w < n; ++w)
        workers.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker, so jobs for different
            // indexes run at once and in no fixed order.
            for (std::size_t i; (i = next++) < count;) {
                job(i);
                // Counted only after the job returns, so done reaching count means that no job is
                // still running.
                ++done;
            }
        });
    // No real count equals this value, so the first pass reports even when nothing is done yet.
    std::size_t shown = static_cast<std::size_t>(-1);
    while (done.load() < count) {
        if (done.load() != shown) progress(shown = done.load());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (auto& t : workers) t.join();
    // The loop can end before the last count was reported, and does not run at all for a count of
    // 0, so the full count is reported here.
    progress(count);
}

// Redraws one line of stderr by returning to its start. done must not exceed total, or the count
// of dots would go negative. With 50 of 200 done, 50 * 30 / 200 gives 7 marks and 23 dots; a total
// of 0 shows a full bar.
void bar(std::size_t done, std::size_t total) {
    const int filled = total ? static_cast<int>(done * kBarWidth / total) : kBarWidth;
    std::fprintf(stderr, "\r[%s%s] %zu/%zu", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kBarWidth - filled), '.').c_str(), done, total);
    std::fflush(stderr);
}

int speak(const QString& dir) {
    const SpeechSetup setup = setupHere();
    if (!setup.usable()) {
        std::fprintf(stderr, "pamuri: %s\n", setup.problem.c_str());
        return kCannotRun;
    }
    const std::vector<WorldLine> lines = worldLines(dir);
    OpenJTalk engine(setup);
    SpeechCache cache;
    SpeechMaker maker(engine, &cache);
    std::vector<std::string> problems;
    maker.setProblemHandler([&](const std::string& p) { problems.push_back(p); });
    std::atomic<int> failed{0}, found{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    // Both speeds, as the menu offers them.
    const double speeds[] = {kSpeechNormal, kSpeechSlow};
    inParallel(
        lines.size() * 2,
        [&](std::size_t i) {
            const WorldLine& w = lines[i / 2];
            if (w.said.text.empty()) return;
            // Made as the game makes it: sentence by sentence.
            for (const SpeechText& piece : sentencesOf(w.said)) {
                const Made made = maker.make({piece, speeds[i % 2]});
                if (made.fromCache) ++found;
                if (made.wave.empty()) {
                    ++failed;
                    // The counters are atomic, but the workers share this vector and need the lock
                    // to add to it. Failures are listed in the order they happened, not in script
                    // order.
                    std::lock_guard lock(mutex);
                    failures.push_back(w.file.toStdString() + ":" + std::to_string(w.line) + ": " + made.problem);
                }
            }
        },
        [&](std::size_t done) { bar(done, lines.size() * 2); });
    std::fprintf(stderr, "\n");
    for (const std::string& f : failures) std::fprintf(stderr, "%s\n", f.c_str());
    for (const std::string& p : problems) std::fprintf(stderr, "pamuri: %s\n", p.c_str());
    std::printf("%zu lines at two speeds: %d sentences made now, %d already in %s, %d could not be made\n", lines.size(),
                maker.synthesised(), found.load(), cache.folder().c_str(), failed.load());
    return failed.load() == 0 && problems.empty() ? 0 : 1;
}

// Unlike speak, this carries on without a usable setup, and a line whose kana is empty is printed
// without it.
int readings(const QString& dir) {
    const SpeechSetup setup = setupHere();
    if (!setup.usable()) std::fprintf(stderr, "pamuri: %s (the engine's kana are left out)\n", setup.problem.c_str());
    const std::vector<WorldLine> lines = worldLines(dir);
    const OpenJTalk engine(setup);
    // Sized beforehand so that each worker writes only its own element, without a lock; printing
    // waits until all workers have joined, which keeps script order.
    std::vector<std::string> kana(lines.size());
    inParallel(
        lines.size(), [&](std::size_t i) { kana[i] = engine.readingOf(lines[i].said.text); }, [](std::size_t) {});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const WorldLine& w = lines[i];
        std::printf("%s:%d: %s：%s\n", w.file.toUtf8().constData(), w.line, w.tag.c_str(), w.shown.c_str());
        std::printf("    said: %s  (%s, %+d)\n", w.said.text.empty() ? "(nothing)" : w.said.text.c_str(),
                    voiceStyleName(w.said.style), w.said.halfTones);
        if (!kana[i].empty()) std::printf("    kana: %s\n", kana[i].c_str());
        if (!w.said.skipped.empty()) std::printf("    not read: %s\n", w.said.skipped.c_str());
    }
    return 0;
}

}  // namespace

// Returns -1 before any Qt object is made or the environment changed, so the caller can go on to
// its normal start.
int runSpeechCommand(int argc, char** argv) {
    const char* mode = nullptr;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--speak") || !std::strcmp(argv[i], "--readings")) mode = argv[i];
    if (!mode) return -1;
    // The script reader is the game's, which draws: on no screen at all.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Three arguments are the program, the mode and the folder, in that order; "pamuri DIR
    // --speak" is recognised as a speech command but gets the usage text.
    if (args.size() != 3 || args[1] != QLatin1String(mode) || !QFileInfo(args[2]).isDir()) {
        std::fprintf(stderr, "usage: pamuri --speak DIR\n       pamuri --readings DIR\n");
        return kCannotRun;
    }
    return !std::strcmp(mode, "--speak") ? speak(args[2]) : readings(args[2]);
}

}  // namespace pamuri
