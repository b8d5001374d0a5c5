// The bundled world passes the map lints: no error and no warning on any of its maps.
#include "check/lint.h"
#include "world/picture_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pamuri::check {
namespace {

TEST(BundledWorldLints, FindNoErrorOrWarningOnAnyMap) {
    const std::filesystem::path world = PAMURI_SOURCE_DIR "/world";
    int maps = 0;
    std::vector<Finding> all;
    for (const auto& entry : std::filesystem::directory_iterator(world / "tekku")) {
        if (entry.path().extension() != ".bmp") continue;
        ++maps;
        const std::string name = "tekku/" + entry.path().stem().string();
        const std::optional<Bitmap> picture = readPicture(entry.path().string());
        ASSERT_TRUE(picture) << name;
        const std::vector<Finding> found = lintMap(world, name, &*picture);
        all.insert(all.end(), found.begin(), found.end());
    }
    EXPECT_EQ(maps, 6);
    // Notes may stay: the world has a riddle without an answer on purpose.
    for (const Finding& f : all)
        if (f.severity != Severity::Note) ADD_FAILURE() << formatFinding(f);
}

}  // namespace
}  // namespace pamuri::check
