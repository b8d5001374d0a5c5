// Fuzzes the progress reader: any bytes give either one message or a progress whose every field
// is in range and whose maps stay inside the world, and such a progress written and read again is
// the same progress.
#include "shell/progress_file.h"
#include "fuzz_support.h"

using namespace pamuri;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto read = progressFromJson(bytes);
    if (const auto* why = std::get_if<QString>(&read)) {
        fuzz::require(!why->isEmpty(), "a refusal says why");
        return 0;
    }
    const Progress& p = std::get<Progress>(read);
    fuzz::require(p.facing >= 1 && p.facing <= 4 && p.level >= 0 && p.level <= 3, "facing and level in range");
    fuzz::require(p.spriteRow >= 0 && p.spriteRow <= 300 && p.spriteRow % 100 == 0, "a sprite row");
    for (int v : p.mapLevels) fuzz::require(v >= 0 && v <= 3, "every map's level in range");
    fuzz::require(safeMapName(p.map).has_value(), "the map inside the world");
    fuzz::require(p.returnMap.isEmpty() || safeMapName(p.returnMap).has_value(), "the way back inside the world");
    const auto again = progressFromJson(progressToJson(p));
    fuzz::require(std::holds_alternative<Progress>(again) && std::get<Progress>(again) == p,
                  "a progress written reads back the same");
    return 0;
}
