// The level commands of the menu: the level they set, their check marks, and the panel redraw.
#include "../support/fake_services.h"

#include <gtest/gtest.h>

namespace pamuri::testing {
namespace {

struct Checks {
    bool one, two, three;
    bool operator==(const Checks&) const = default;
};

Checks checks(const CPamuriView& v) { return {v.OnUpdateLevel1(), v.OnUpdateLevel2(), v.OnUpdateLevel3()}; }

TEST(LevelCommands, SetTheLevelAndMarkOnlyTheItemThatEqualsIt) {
    ViewFixture f;
    EXPECT_EQ(checks(*f.view), (Checks{false, false, false}));  // level 0: no mark
    f.view->OnLevel2();
    EXPECT_EQ(f.state.level, 2);
    EXPECT_EQ(checks(*f.view), (Checks{false, true, false}));
    f.view->OnLevel3();
    EXPECT_EQ(checks(*f.view), (Checks{false, false, true}));
    f.view->OnLevel1();
    EXPECT_EQ(checks(*f.view), (Checks{true, false, false}));
    // A level raised elsewhere shows at the next look at the menu.
    f.state.level = 2;
    EXPECT_EQ(checks(*f.view), (Checks{false, true, false}));
}

TEST(LevelCommands, RedrawThePanelEvenForTheSameLevelAndTouchNothingElse) {
    ViewFixture f;
    f.state.mapBaseName = "tekku/tekku1-1";
    f.state.level = 3;
    f.state.speakerTag.clear();  // the current-location display with its stars
    f.state.talkCursor = 4;
    f.state.mapLevels[11] = 1;
    const int starY = f.state.sceneHeight + 110;
    // Wipe the panel, then choose the level it already is: the stars are drawn again.
    f.view->windowDc().fillRect(Rect{0, f.state.sceneHeight + 10, 95, f.state.sceneHeight + 160}, 0);
    f.view->OnLevel3();
    bool drawn = false;
    for (int y = starY; y < starY + 20; ++y)
        for (int x = 10; x < 30; ++x) drawn |= f.view->surface().pixel(x, y) == RGB(255, 0, 0);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(f.state.talkCursor, 4);
    EXPECT_EQ(f.state.mapLevels[11], 1);  // the map keeps the new level only when it is left
}

TEST(LevelCommands, LevelOneClosesTheGroundOpenedAtTwoAndThree) {
    ViewFixture f;
    f.view->OnLevel3();
    EXPECT_EQ(f.view->TerrainCheck(RGB(255, 0, 255)), 1);
    EXPECT_EQ(f.view->TerrainCheck(RGB(0, 0, 0)), 1);
    f.view->OnLevel1();
    for (COLORREF closed : {RGB(255, 0, 255), RGB(0, 0, 0), RGB(255, 255, 255)})
        EXPECT_EQ(f.view->TerrainCheck(closed), 0) << closed;
    EXPECT_EQ(f.view->TerrainCheck(RGB(0, 255, 0)), 1);
}

}  // namespace
}  // namespace pamuri::testing
