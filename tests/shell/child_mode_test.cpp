// The parent's question of child mode: the number as kanji numerals, and what a parent types.
#include "shell/child_mode.h"

#include <gtest/gtest.h>

namespace pamuri {
namespace {

TEST(ChildModeQuestion, WritesNumbersInKanjiNumeralsAndReadsTypedDigits) {
    const struct {
        int number;
        const char* kanji;
    } cases[] = {{1000, "千"}, {1111, "千百十一"}, {4721, "四千七百二十一"}, {9009, "九千九"}, {2010, "二千十"},
                 {3400, "三千四百"}};
    for (const auto& c : cases) EXPECT_EQ(kanjiNumeral(c.number), QString::fromUtf8(c.kanji)) << c.number;
    EXPECT_EQ(typedDigits(QStringLiteral(" ４７２１ ")), QStringLiteral("4721"));
    EXPECT_EQ(typedDigits(QStringLiteral("47 21")), QStringLiteral("47 21"));
}

}  // namespace
}  // namespace pamuri
