// What a player feels, through the real main window and its view's widget: a key, a timer tick or
// a map change delivered as an event, with the paint and the flush to the screen it causes. Each is
// set against the memory work it cannot avoid (a step against the block copies that step_bench.cpp
// times), on the sample world's map size and on a large map.
#include "../tests/support/bmp_writer.h"
#include "shell/commands.h"
#include "bench_app.h"
#include "bench_view.h"
#include "ratios.h"
#include "world/picture_file.h"

#include <QKeyEvent>
#include <QTemporaryDir>
#include <map>
#include <stdexcept>

namespace pamuri::bench {
namespace {

struct MapSize {
    const char* name;
    int width, height;
};
constexpr MapSize kSmall{"640x480", 640, 480};
constexpr MapSize kLarge{"4000x4000", 4000, 4000};

// Olive maps 1-1 and 2-1 side by side, each with a line of talk, and above 1-1 a map 1-2 of wall
// colour: a closed edge whose neighbour exists.
class Maps {
public:
    explicit Maps(const MapSize& size) {
        if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
        const std::size_t n = std::size_t(size.width) * size.height;
        const QByteArray olive =
            testing::bmpFile(size.width, size.height, 24, {}, std::vector<std::uint32_t>(n, 0x808000));
        const QByteArray wall =
            testing::bmpFile(size.width, size.height, 24, {}, std::vector<std::uint32_t>(n, 0x000080));
        const QByteArray script = QByteArray::fromStdString(mb("君：こんにちは。\r\n"));
        for (const char* cell : {"1-1", "2-1"}) {
            writeFile(map(cell) + ".bmp", olive);
            writeFile(map(cell) + ".txt", script);
        }
        writeFile(map("1-2") + ".bmp", wall);
    }
    std::string map(const char* cell) const { return (dir_.path() + "/m").toStdString() + cell; }

private:
    QTemporaryDir dir_;
};

const Maps& maps(const MapSize& size) {
    static std::map<std::string, std::unique_ptr<Maps>> made;
    auto& m = made[size.name];
    if (!m) m = std::make_unique<Maps>(size);
    return *m;
}

// Opens map 1-1 of the size through the open-picture command, as a player does, and lets the
// window take its size.
GameState& openMap(const MapSize& size) {
    CPamuriApp& app = benchApp();
    if (app.state().mapBaseName != maps(size).map("1-1")) {
        app.queuedDialogs()->queue(maps(size).map("1-1") + ".bmp");
        app.frame().OnCommand(ID_BMPFILE_OPEN);
        for (int i = 0; i < 3; ++i) flushScreen();
    }
    if (app.state().editMode == 1) app.frame().OnCommand(ID_EDITMODE_TOGGLE);
    app.state().answerMode = 0;
    flushScreen();
    return app.state();
}

void press(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString()) {
    QWidget* target = benchApp().frame().viewWidget();
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QCoreApplication::sendEvent(target, &release);
    flushScreen();
}

std::string named(const char* what, const MapSize& size) { return std::string(what) + " " + size.name; }

// The memory work of a blink: the corner saved into the key's store and the key put over it.
void BM_CornerCopy(benchmark::State& state) {
    Bitmap window(640 + 40, 480 + 210);
    Bitmap key(60, 30);
    timed(state, "corner copy", [&] {
        blit(key, 30, 0, 27, 27, window, 638, 648, BlitOp::Copy);
        blit(window, 638, 648, 27, 27, key, 0, 0, BlitOp::Copy);
        benchmark::ClobberMemory();
    });
}

void BM_DecodeOnScreenMap(benchmark::State& state, MapSize size) {
    const std::string path = maps(size).map("2-1") + ".bmp";
    timed(state, named("decode", size), [&] {
        std::optional<Bitmap> picture = readPicture(path);
        benchmark::DoNotOptimize(picture);
    });
}

void BM_StepOnScreen(benchmark::State& state, MapSize size) {
    GameState& s = openMap(size);
    s.charX = 18 * (size.width / 36);
    s.charY = 12 * (size.height / 24);
    const int startX = s.charX;
    bool right = true;
    timed(state, named("step on screen", size), [&] {
        press(right ? Qt::Key_Right : Qt::Key_Left);
        right = !right;
    });
    if (s.charX != startX && s.charX != startX + 18) state.SkipWithError("she did not step back and forth");
}

void BM_BlinkOnScreen(benchmark::State& state, MapSize size) {
    GameState& s = openMap(size);
    CPamuriApp& app = benchApp();
    timed(state, named("blink on screen", size), [&] {
        app.view().OnTimer(kBlinkTimer);
        app.frame().viewWidget()->showSurface();
        flushScreen();
    });
    if (s.enterKeyPhase == 1) {  // leave the corner as it was
        app.view().OnTimer(kBlinkTimer);
        app.frame().viewWidget()->showSurface();
        flushScreen();
    }
}

void BM_EditPaintOnScreen(benchmark::State& state, MapSize size) {
    GameState& s = openMap(size);
    benchApp().frame().OnCommand(ID_EDITMODE_TOGGLE);
    flushScreen();
    s.charX = 18 * (size.width / 36);
    s.charY = 12 * (size.height / 24);
    s.facing = 2;
    // Olive painted on olive: the key does all its work and the map stays walkable.
    timed(state, named("edit paint on screen", size),
          [&] { press(Qt::Key_E, Qt::NoModifier, QStringLiteral("e")); });
    benchApp().frame().OnCommand(ID_EDITMODE_TOGGLE);
    flushScreen();
}

void BM_BumpOnScreen(benchmark::State& state, MapSize size) {
    GameState& s = openMap(size);
    s.charX = 18 * (size.width / 36);
    s.charY = -60;  // past the top edge at the next step up
    timed(state, named("bump on screen", size), [&] { press(Qt::Key_Up); });
    if (s.mapBaseName != maps(size).map("1-1")) state.SkipWithError("the closed edge let her through");
}

// Right from 1-1 into 2-1, and from 2-1 round the grid line into 1-1 again.
void BM_MapChangeOnScreen(benchmark::State& state, MapSize size) {
    GameState& s = openMap(size);
    s.charY = 12 * (size.height / 24);
    std::string before = s.mapBaseName;
    bool changed = true;
    timed(state, named("map change on screen", size), [&] {
        s.charX = size.width - 48;
        s.answerMode = 0;
        press(Qt::Key_Right);
        changed = changed && s.mapBaseName != before;
        before = s.mapBaseName;
    });
    if (!changed) state.SkipWithError("the map did not change");
}

BENCHMARK(BM_CornerCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepOnScreen, small, kSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BlinkOnScreen, small, kSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EditPaintOnScreen, small, kSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BumpOnScreen, small, kSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeOnScreenMap, small, kSmall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapChangeOnScreen, small, kSmall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StepOnScreen, large, kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BlinkOnScreen, large, kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EditPaintOnScreen, large, kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BumpOnScreen, large, kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeOnScreenMap, large, kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapChangeOnScreen, large, kLarge)->Unit(benchmark::kMillisecond);

bool registerRatios() {
    for (const MapSize& size : {kSmall, kLarge}) {
        ratio(named("one step on screen / its block copies,", size), named("step on screen", size),
              "step blocks", 20);
        ratio(named("one blink tick on screen / copying its corner,", size), named("blink on screen", size),
              "corner copy", 0);
        ratio(named("one bump into a closed edge / one step,", size), named("bump on screen", size),
              named("step on screen", size), 3);
        ratio(named("one map change on screen / one decode of its picture,", size),
              named("map change on screen", size), named("decode", size),
              size.width == kLarge.width ? 1.3 : 0);
    }
    for (const char* what : {"step on screen", "blink on screen", "edit paint on screen"})
        ratio(std::string(what) + ", 4000x4000 / 640x480", named(what, kLarge), named(what, kSmall), 2);
    return true;
}
const bool registered = registerRatios();

}  // namespace
}  // namespace pamuri::bench
