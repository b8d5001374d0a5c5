// The game's rules played with nothing but the core: a host of small pictures held in memory
// plays the keys, and what the rules hand it is recorded.
#include "core/game_rules.h"
#include "core/keys.h"
#include "core/zones.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "grid_picture.h"

#include <map>
#include <memory>
#include <utility>

namespace pamuri {
namespace {

// Keys are fed to GameRules, which changes a PlayState and calls back into World for pictures,
// timers, sounds and messages. World serves pictures from memory but keeps scripts as real files
// in a temporary directory, and it records the calls the tests look at. Maps have to be added
// before start, which names the first map and draws it; only then do key presses have a scene to
// act on.
constexpr COLORREF kPath = terrain::kOlive;

using testing::Grid;

// The maps of a world in memory. The edges look for picture files, so each map also has a file of
// its name (its bytes are never read: the pictures come from here).
struct World final : RulesHost {
    QTemporaryDir dir;
    std::map<std::string, std::shared_ptr<const PixelView>> pictures;
    // scene() dereferences this pointer, so it holds a black picture until the rules set one.
    std::shared_ptr<const PixelView> shown = std::make_shared<Grid>(300, 300, 0);
    std::vector<std::pair<unsigned, unsigned>> timers;
    std::vector<int> sounds;
    int messages = 0;

    std::string map(const std::string& cell) const { return (dir.path() + "/m").toStdString() + cell; }
    // The script is written to disk because the rules read it from there; an empty script creates
    // no .txt at all. Both files are closed when their QFile objects are destroyed, before any
    // rule runs.
    void add(const std::string& cell, std::shared_ptr<Grid> picture, const std::string& script = {}) {
        QFile(QString::fromStdString(map(cell) + ".bmp")).open(QIODevice::WriteOnly);
        if (!script.empty()) {
            QFile f(QString::fromStdString(map(cell) + ".txt"));
            f.open(QIODevice::WriteOnly);
            f.write(script.data(), static_cast<qint64>(script.size()));
        }
        pictures[map(cell) + ".bmp"] = std::move(picture);
    }

    const PixelView& scene() const override { return *shown; }
    std::shared_ptr<const PixelView> readPicture(const std::string& path) override {
        const auto it = pictures.find(path);
        return it == pictures.end() ? nullptr : it->second;
    }
    void setScene(std::shared_ptr<const PixelView> picture) override { shown = std::move(picture); }
    void setTimer(unsigned id, unsigned ms) override { timers.emplace_back(id, ms); }
    // A kill is recorded as an interval of 0, keeping it in order with the starts in one list.
    void killTimer(unsigned id) override { timers.emplace_back(id, 0); }
    void soundPlay(int set) override { sounds.push_back(set); }
    void messageChanged() override { ++messages; }
};

// Where a load places her on a 300 by 300 picture, and the foot point her next step right reads.
constexpr int kPlacedX = 126, kPlacedY = 180;
constexpr QPoint kAheadRight(kPlacedX + kStepX + kCharWidth, kPlacedY + kFootRow);

// rules is built from state and world, so it must stay declared after them; it is then also
// destroyed before them.
struct Played {
    World world;
    PlayState state;
    GameRules rules{state, world};
    void start(const std::string& cell) {
        // firstDraw loads the map named here, so the name has to be set first.
        state.mapBaseName = world.map(cell);
        rules.firstDraw();
    }
};

TEST(GameRules, AStepOnThePathMovesHerAndRestartsTheIdleTimer) {
    Played p;
    p.world.add("1-1", std::make_shared<Grid>(300, 300, kPath));
    p.start("1-1");
    // The column follows from the width: 18 * ((300 / 2 - 24) / 18) = 126. The red pixel in the
    // next test relies on this placement.
    ASSERT_EQ(QPoint(p.state.charX, p.state.charY), QPoint(kPlacedX, kPlacedY));
    p.rules.keyDown(VK_RIGHT);
    EXPECT_EQ(p.state.charX, kPlacedX + kStepX);
    EXPECT_EQ(p.state.facing, kRight);
    EXPECT_EQ(p.world.timers.back(), std::pair(kIdleTimer, 20000u));
}

TEST(GameRules, ARefusedStepIntoAZoneSpeaksItsLineAndTheRightAnswerRaisesTheLevel) {
    Played p;
    auto map = std::make_shared<Grid>(300, 300, kPath);
    map->set(kAheadRight.x(), kAheadRight.y(), terrain::kRed);
    p.world.add("1-1", map, mb("赤：問題です\n問：一足す一は？\n答：２\n"));
    p.start("1-1");

    p.rules.keyDown(VK_RIGHT);
    EXPECT_EQ(p.state.charX, kPlacedX);
    EXPECT_EQ(p.state.terrainCode, kRedCode);
    EXPECT_EQ(p.state.messageText, mb("問題です\n"));
    EXPECT_EQ(p.state.speakerTag, mb("赤"));

    p.rules.keyDown(VK_RETURN);
    ASSERT_EQ(p.state.answerMode, 1);
    // The stored answer is the half-width form of the script's full-width digit, so this plain key
    // matches it. The answer is settled by this one key, with no second Return.
    p.rules.keyDown('2');
    EXPECT_EQ(p.world.sounds, std::vector<int>{1});
    EXPECT_EQ(p.state.level, 1);
    EXPECT_EQ(p.state.answerMark, 1);
    EXPECT_EQ(p.state.answerMode, 0);
}

TEST(GameRules, AnEdgeLeadsToTheNeighbourAndItsScriptBeginsItsTalk) {
    Played p;
    p.world.add("1-1", std::make_shared<Grid>(300, 300, kPath));
    p.world.add("2-1", std::make_shared<Grid>(200, 300, kPath), mb("君：やあ\n"));
    p.start("1-1");
    // Steps of 18 from 126 bring the right side of her 48-wide box to 300 on the seventh press, so
    // ten are enough. The loop ends as soon as the map changes, or further presses would move her
    // off column 0.
    for (int i = 0; i < 10 && p.state.mapBaseName == p.world.map("1-1"); ++i) p.rules.keyDown(VK_RIGHT);
    ASSERT_EQ(p.state.mapBaseName, p.world.map("2-1"));
    EXPECT_EQ(p.state.sceneWidth, 200);
    EXPECT_EQ(p.world.shown->width(), 200);
    EXPECT_EQ(p.state.charX, 0);
    EXPECT_EQ(p.state.terrainCode, kTalkCode);
    EXPECT_EQ(p.state.messageText, mb("やあ\n"));
    // The first talk line is already spoken on arrival, without a Return.
    EXPECT_EQ(p.state.talkCursor, 1);
}

TEST(GameRules, AWallAtTheNeighboursEntryIsADeadEndAndSheStays) {
    Played p;
    p.world.add("1-1", std::make_shared<Grid>(300, 300, kPath));
    p.world.add("2-1", std::make_shared<Grid>(300, 300, terrain::kWhite));  // closed until level 3
    p.start("1-1");
    for (int i = 0; i < 10 && p.state.messageText != mb("行き止まりです。→"); ++i) p.rules.keyDown(VK_RIGHT);
    EXPECT_EQ(p.state.messageText, mb("行き止まりです。→"));
    EXPECT_EQ(p.state.mapBaseName, p.world.map("1-1"));
    EXPECT_EQ(p.world.shown->width(), 300);
}

}  // namespace
}  // namespace pamuri
