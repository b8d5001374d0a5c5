// The search keeps one visit a way into each map and decides its traps over bounds: on random
// small worlds it finds exactly the traps and map changes that searching every combination of the
// other maps' levels finds.
#include "../support/world_gen.h"
#include "check/world_check.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <set>

namespace pamuri::check {
namespace {

// Traps are decided: the same maps have them. What the bounds cannot decide is left out rather than
// said wrongly: ground never reached and maps never entered only where no state of the bounds gets
// there, map changes only where a witness tried them; so those findings are some of the others.
struct Kinds {
    std::set<std::string> traps, others;
};
Kinds kinds(const CheckResult& r) {
    Kinds k;
    for (const Finding& f : r.findings) {
        if (f.code == "stuck" || f.code == "no-way-back")
            k.traps.insert(f.code + " " + f.file);
        else if (f.code != "repeat-only")
            k.others.insert(formatFinding(f));
    }
    return k;
}

TEST(SearchExactness, RandomWorldsHaveTheTrapsOfEveryCombinationOfLevels) {
    int traps = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        QTemporaryDir dir;
        testing::writeRandomWorld(dir.path().toStdString(), seed, 2, 1);
        CheckOptions o;
        o.dir = dir.path().toStdString();
        o.start = "w/m1-1";
        const Kinds bounded = kinds(checkWorld(o, {}));
        o.everyCombination = true;
        const Kinds every = kinds(checkWorld(o, {}));
        EXPECT_EQ(bounded.traps, every.traps) << "seed " << seed;
        std::string extra;
        for (const std::string& line : bounded.others)
            if (!every.others.count(line)) extra += line + "\n";
        EXPECT_EQ(extra, "") << "seed " << seed << ": said with bounds only";
        traps += static_cast<int>(every.traps.size());
    }
    // The worlds are random: make sure that they did have traps to find.
    EXPECT_GT(traps, 10);
}

}  // namespace
}  // namespace pamuri::check
