// The search keeps one visit a way into each map and decides its traps over bounds: on random
// small worlds it finds exactly the traps, map changes and ground only a repeated question opens
// that searching every combination of the other maps' levels finds.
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
    std::set<std::string> traps, repeatOnly, others;
};
Kinds kinds(const CheckResult& r) {
    Kinds k;
    for (const Finding& f : r.findings) {
        if (f.code == "stuck" || f.code == "no-way-back")
            k.traps.insert(f.code + " " + f.file);
        else if (f.code == "repeat-only")
            k.repeatOnly.insert(formatFinding(f));
        else
            k.others.insert(formatFinding(f));
    }
    return k;
}

// Each question once, ground may be reached only with levels and answers on the other maps that no
// single way into a map carries: repeat-only is the same as the full search's, ground for ground.
TEST(SearchExactness, RandomWorldsHaveTheTrapsAndRepeatOnlyGroundOfEveryCombinationOfLevels) {
    int traps = 0, repeatOnly = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        QTemporaryDir dir;
        testing::writeRandomWorld(dir.path().toStdString(), seed, 2, 1);
        CheckOptions o;
        o.dir = dir.path().toStdString();
        o.start = "w/m1-1";
        const Kinds bounded = kinds(checkWorld(o, {}));
        o.everyCombination = true;
        const Kinds every = kinds(checkWorld(o, {}));
        EXPECT_EQ(bounded.traps, every.traps) << "seed " << seed;
        EXPECT_EQ(bounded.repeatOnly, every.repeatOnly) << "seed " << seed;
        std::string extra;
        for (const std::string& line : bounded.others)
            if (!every.others.count(line)) extra += line + "\n";
        EXPECT_EQ(extra, "") << "seed " << seed << ": said with bounds only";
        traps += static_cast<int>(every.traps.size());
        repeatOnly += static_cast<int>(every.repeatOnly.size());
    }
    // The worlds are random: make sure that they did have traps and repeat-only ground to find.
    EXPECT_GT(traps, 10);
    EXPECT_GT(repeatOnly, 0);
}

// Where a guard stops the search over every combination before it decides some ground, repeat-only
// is not said of it, and the guard is, with the maps it did not decide; the rest stands.
TEST(SearchExactness, AGuardLeavesRepeatOnlyUntoldAndSaysWhatItDidNotProve) {
    QTemporaryDir dir;
    testing::writeRandomWorld(dir.path().toStdString(), 20, 2, 1);
    CheckOptions o;
    o.dir = dir.path().toStdString();
    o.start = "w/m1-1";
    o.stateLimit = 10'000;  // room for each question once one way into each map, not for every combination
    std::vector<std::string> said;
    for (const Finding& f : checkWorld(o, {}).findings)
        if (f.code == "repeat-only" || f.code == "search-incomplete") said.push_back(f.code + ": " + f.message);
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
    EXPECT_NE(said[0].find("search-incomplete: the search stopped after"), std::string::npos) << said[0];
    for (const char* map : {"w/m1-1", "w/m2-1"})
        EXPECT_NE(said[0].find(std::string("whether she reaches some ground on ") + map +
                               " without answering a question again"),
                  std::string::npos)
            << said[0];
}

}  // namespace
}  // namespace pamuri::check
