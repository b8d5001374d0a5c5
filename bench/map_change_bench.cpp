// A map change at the right edge between two 4000 x 4000 maps, script included, against one decode
// of such a picture: the change should cost little more than reading the neighbour's picture once.
#include "../tests/support/bmp_writer.h"
#include "bench_view.h"
#include "ratios.h"
#include "world/picture_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>

namespace pamuri::bench {
namespace {

constexpr int kSide = 4000;

// Two olive maps side by side, 1-1 and 2-1, each with a short script of talk and a quiz.
class TwoMaps {
public:
    TwoMaps() {
        if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
        const std::vector<std::uint32_t> pixels(std::size_t(kSide) * kSide, 0x808000);
        const QByteArray olive = testing::bmpFile(kSide, kSide, 24, {}, pixels);
        const QByteArray script = QByteArray::fromStdString(
            mb("君：こんにちは。\r\n蛙：ケロケロ。\r\n青：青い池だよ。\r\n問：１たす１は？\r\n答：２\r\n"));
        for (const char* cell : {"1-1", "2-1"}) {
            writeFile(map(cell) + ".bmp", olive);
            writeFile(map(cell) + ".txt", script);
        }
    }
    std::string map(const char* cell) const { return (dir_.path() + "/m").toStdString() + cell; }

private:
    QTemporaryDir dir_;
};

const TwoMaps& maps() {
    static const TwoMaps m;
    return m;
}

void BM_DecodePicture(benchmark::State& state) {
    const std::string path = maps().map("2-1") + ".bmp";
    timed(state, "decode", [&] {
        std::optional<Bitmap> picture = readPicture(path);
        benchmark::DoNotOptimize(picture);
    });
}

// Each change goes right: from 1-1 into 2-1, and from 2-1 round the grid line into 1-1.
void BM_MapChangeRight(benchmark::State& state) {
    BenchView v(kSide + 40, kSide + 210);
    v.state.mapBaseName = maps().map("1-1");
    v.state.placeOnLoad = 0;
    v.state.charX = kSide - 66;
    v.state.charY = 1200;
    v.state.facing = 2;
    // A refused entry (a wall at the entry point) would measure a dead end instead.
    v.view->NextMLoad(2);
    if (v.state.mapBaseName != maps().map("2-1")) {
        state.SkipWithError("the entry into 2-1 was refused: no map change to measure");
        return;
    }
    timed(state, "map change", [&] {
        v.state.charX = kSide - 66;
        v.view->NextMLoad(2);
        benchmark::ClobberMemory();
    });
}

BENCHMARK(BM_DecodePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapChangeRight)->Unit(benchmark::kMillisecond);

const bool registered =
    (ratio("map change at an edge / one picture decode", "map change", "decode", 1.3), true);

}  // namespace
}  // namespace pamuri::bench
