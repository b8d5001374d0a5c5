// The sound effects: the WAVE files' layout and lengths, the sets, the choice by the clock and the
// farewell sound.
#include "../support/fake_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pamuri::testing {
namespace {

std::vector<std::uint8_t> readWave(int id) {
    std::ifstream in(std::string(PAMURI_SOURCE_DIR "/assets/sounds/") + std::to_string(id) + ".wav",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return {b.begin() + at, b.begin() + at + 4};
}

TEST(SoundFiles, AreMonoEightBitWavesOfTheirLengths) {
    const std::pair<int, double> sounds[] = {{138, 0.51}, {139, 1.02}, {140, 0.74}, {141, 0.55},
                                             {142, 0.70}, {143, 0.66}, {144, 1.59}, {145, 1.83},
                                             {146, 1.32}, {147, 0.78}, {148, 1.03}, {149, 0.93}};
    for (const auto& [id, seconds] : sounds) {
        SCOPED_TRACE(id);
        const std::vector<std::uint8_t> b = readWave(id);
        ASSERT_GE(b.size(), 58u);
        EXPECT_EQ(tag(b, 0), "RIFF");
        EXPECT_EQ(u32(b, 4), b.size() - 8);
        EXPECT_EQ(tag(b, 8), "WAVE");
        EXPECT_EQ(tag(b, 12), "fmt ");
        EXPECT_EQ(u32(b, 16), 18u);
        EXPECT_EQ(u16(b, 20), 1);       // PCM
        EXPECT_EQ(u16(b, 22), 1);       // mono
        EXPECT_EQ(u32(b, 24), 22050u);  // samples per second
        EXPECT_EQ(u32(b, 28), 22050u);  // bytes per second
        EXPECT_EQ(u16(b, 32), 1);       // block alignment
        EXPECT_EQ(u16(b, 34), 8);       // bits per sample
        EXPECT_EQ(u16(b, 36), 0);       // extra format bytes
        EXPECT_EQ(tag(b, 38), "fact");
        EXPECT_EQ(u32(b, 42), 4u);
        const std::uint32_t samples = u32(b, 46);
        EXPECT_EQ(tag(b, 50), "data");
        EXPECT_EQ(u32(b, 54), samples);
        EXPECT_EQ(b.size(), 58u + samples + (samples & 1));  // an odd chunk is padded
        EXPECT_NEAR(samples, seconds * 22050, 2.0);
    }
}

// The sound file id of each sound played, 0 for bytes of no file.
std::vector<int> playedIds(const ViewFixture& f) {
    std::vector<int> ids;
    for (const auto& bytes : f.sound.played) {
        int found = 0;
        for (int id = 138; id <= 149 && !found; ++id)
            if (bytes == readWave(id)) found = id;
        ids.push_back(found);
    }
    return ids;
}

// Plays the sets one after another within one clock second, trying again when the clock ticks over
// in between; returns the ids played.
std::vector<int> playWithinOneSecond(const std::vector<int>& sets) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        ViewFixture f;
        const std::time_t start = std::time(nullptr);
        for (const int set : sets) f.view->SoundPlay(set);
        if (std::time(nullptr) == start) return playedIds(f);
    }
    ADD_FAILURE() << "the clock ticked over at every attempt";
    return {};
}

TEST(SoundPlay, EachSetPlaysOneOfItsOwnSounds) {
    const std::vector<int> ids = playWithinOneSecond({1, 2, 3, 4});
    ASSERT_EQ(ids.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(ids[i], 138 + 3 * i);
        EXPECT_LE(ids[i], 140 + 3 * i);
    }
}

TEST(SoundPlay, CallsWithinOneSecondPickTheSamePositionInEverySet) {
    const std::vector<int> ids = playWithinOneSecond({2, 2, 1, 3, 4});
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids[0], ids[1]);
    const int position = (ids[0] - 138) % 3;
    for (const int id : ids) EXPECT_EQ((id - 138) % 3, position);
}

TEST(SoundPlay, SetsOutsideOneToFourPlaySetOne) {
    const std::vector<int> ids = playWithinOneSecond({1, 0, 5, -1});
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_GE(ids[0], 138);
    EXPECT_LE(ids[0], 140);
    for (const int id : ids) EXPECT_EQ(id, ids[0]);
}

TEST(SoundPlay, DestroyingTheViewPlaysAFarewellSound) {
    ViewFixture f;
    f.view->OnDestroy();
    const std::vector<int> ids = playedIds(f);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_GE(ids[0], 147);
    EXPECT_LE(ids[0], 149);
}

}  // namespace
}  // namespace pamuri::testing
