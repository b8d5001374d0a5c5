// The game played with nothing shown or heard: a step, a refused step that speaks, an answer and a
// map change through an edge change the state as the key handler does, and report sounds and timers.
#include "../support/map_pictures.h"

#include "core/keys.h"
#include "view/headless_play.h"
#include "world/picture_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pamuri {
namespace {

using testing::MapFolder;

struct FilePictures final : PictureSource {
    int reads = 0;
    std::optional<Bitmap> read(const std::string& path) override {
        ++reads;
        return readPicture(path);
    }
};

// Where a load places her on a 300 by 300 picture, and the foot point her next step right reads.
constexpr int kPlacedX = 126, kPlacedY = 180;
constexpr int kRightProbeX = kPlacedX + 18 + 48, kFootY = kPlacedY + 71;

struct Played {
    MapFolder maps;
    GameState state;
    FilePictures pictures;
    std::unique_ptr<HeadlessPlay> play;
    void start() {
        state.mapBaseName = maps.map("1-1");
        play = std::make_unique<HeadlessPlay>(state, pictures);
        play->loadFirstMap();
    }
};

bool sets(const PlayEffects& e, unsigned id, unsigned period) {
    return std::count(e.timers.begin(), e.timers.end(), TimerRequest{id, period}) > 0;
}

TEST(HeadlessPlay, AStepMovesHerAndRestartsTheIdleTimer) {
    Played p;
    p.maps.picture("1-1", 300, 300, testing::kOlive);
    p.start();
    ASSERT_EQ(p.state.charX, kPlacedX);
    const PlayEffects e = p.play->pressKey(VK_RIGHT);
    EXPECT_EQ(p.state.charX, kPlacedX + 18);
    EXPECT_EQ(p.state.facing, kRight);
    EXPECT_TRUE(sets(e, kIdleTimer, 20000));
    EXPECT_TRUE(e.sounds.empty());
}

TEST(HeadlessPlay, ARefusedStepIntoAZoneSpeaksAndTheRightAnswerRaisesTheLevelWithItsSound) {
    Played p;
    p.maps.picture("1-1", 300, 300, testing::kOlive, {{kRightProbeX, kFootY, testing::kRed}});
    testing::writeBytes(p.maps.map("1-1") + ".txt", mb("赤：こんにちは\n問：一足す一は？\n答：２\n"));
    p.start();

    const PlayEffects spoke = p.play->pressKey(VK_RIGHT);
    EXPECT_EQ(p.state.charX, kPlacedX);
    EXPECT_EQ(p.state.terrainCode, 'R');
    EXPECT_EQ(p.state.messageText, mb("こんにちは\n"));
    EXPECT_EQ(p.state.speakerTag, mb("赤"));
    EXPECT_TRUE(sets(spoke, kBlinkTimer, 500));

    p.play->pressKey(VK_RETURN);
    ASSERT_EQ(p.state.answerMode, 1);
    const PlayEffects answered = p.play->pressKey('2');
    EXPECT_EQ(answered.sounds, std::vector<int>{1});
    EXPECT_EQ(p.state.level, 1);
    EXPECT_EQ(p.state.answerMark, 1);
    EXPECT_EQ(p.state.answerMode, 0);
}

TEST(HeadlessPlay, AnEdgeLeadsToTheNeighbourWhoseScriptBeginsItsTalk) {
    Played p;
    p.maps.picture("1-1", 300, 300, testing::kOlive);
    p.maps.picture("2-1", 300, 300, testing::kOlive);
    testing::writeBytes(p.maps.map("2-1") + ".txt", mb("君：やあ\n"));
    p.start();
    for (int i = 0; i < 10 && p.state.mapBaseName == p.maps.map("1-1"); ++i) p.play->pressKey(VK_RIGHT);
    ASSERT_EQ(p.state.mapBaseName, p.maps.map("2-1"));
    EXPECT_EQ(p.state.charX, 0);
    EXPECT_EQ(p.state.terrainCode, 'y');
    EXPECT_EQ(p.state.messageText, mb("やあ\n"));
    EXPECT_EQ(p.state.talkCursor, 1);
    // Each picture is read from the source once: the entry check and the load share it.
    EXPECT_EQ(p.pictures.reads, 2);
}

}  // namespace
}  // namespace pamuri
