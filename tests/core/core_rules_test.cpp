// The rules with no view and no picture type: a step over a small grid of colours, and a script
// parsed from bytes.
#include "core/script_parse.h"
#include "core/step_judgement.h"
#include "core/zones.h"

#include <gtest/gtest.h>

#include "grid_picture.h"

#include <map>
#include <utility>

namespace pamuri {
namespace {

// A small Grid with a few odd pixels is judged by judgeStep, whose verdict is returned and not
// applied to the state. Script bytes pass through parseScript and then storeScript, which fills a
// PlayState with section entries numbered from 1. The step tests plant their colours exactly on
// the foot points a move would read.
constexpr COLORREF kPath = terrain::kOlive;

using testing::Grid;

PlayState standingAt(int x, int y) {
    PlayState s;
    s.charX = x;
    s.charY = y;
    return s;
}

TEST(CoreStep, OnPathMovesOneStepAndReadsTheLeadingFootPoint) {
    const PlayState s = standingAt(90, 60);
    const StepJudgement j = judgeStep(s, Grid(300, 300, kPath), kRight);
    ASSERT_EQ(j.outcome, StepOutcome::Completed);
    EXPECT_EQ(j.to, QPoint(90 + kStepX, 60));
    ASSERT_EQ(j.probeCount, 1);
    // The point read is on the right side of her box after the move, not where she stands now.
    EXPECT_EQ(j.probes[0].at, QPoint(90 + kStepX + kCharWidth, 60 + kFootRow));
}

TEST(CoreStep, IntoAnAnswerColourIsRefusedSelectsItsZoneAndSpeaks) {
    const PlayState s = standingAt(90, 60);
    Grid g(300, 300, kPath);
    g.set(90 + kStepX + kCharWidth, 60 + kFootRow, terrain::kRed);
    const StepJudgement j = judgeStep(s, g, kRight);
    EXPECT_EQ(j.outcome, StepOutcome::Refused);
    EXPECT_EQ(j.code, kRedCode);
    EXPECT_EQ(zoneIndex(j.code), 2);
    EXPECT_TRUE(j.runsEnter);
    // The same zone again says nothing new.
    PlayState there = s;
    // judgeStep leaves the state as it was, so the zone just entered has to be set by hand here.
    there.terrainCode = kRedCode;
    EXPECT_FALSE(judgeStep(there, g, kRight).runsEnter);
}

TEST(CoreStep, UpIntoTwoDifferentZonesSelectsNoneAndSaysNothing) {
    const PlayState s = standingAt(90, 60);
    Grid g(300, 300, kPath);
    // A step up reads the foot row kStepY higher at both sides of her box, so each side gets its
    // own colour.
    const int row = 60 + kFootRow - kStepY;
    g.set(90, row, terrain::kRed);
    g.set(90 + kCharWidth, row, terrain::kBlue);
    const StepJudgement j = judgeStep(s, g, kUp);
    EXPECT_EQ(j.outcome, StepOutcome::Refused);
    EXPECT_TRUE(j.mixed);
    EXPECT_EQ(j.code, 0);
    EXPECT_FALSE(j.runsEnter);
}

TEST(CoreScript, SectionsTagsAndSourceLinesAndTheTalkThatStartsItself) {
    const std::string bytes = mb("君：やあ\n赤：こんにちは\n問：一足す一は？\n答：２\n");
    const ParsedScript script = parseScript(bytes);
    ASSERT_EQ(script.reading.pieces.size(), 4u);
    PlayState s;
    std::vector<bool> starts;
    storeScript(s, script, [&](bool first) { starts.push_back(first); });
    EXPECT_EQ(starts, std::vector<bool>{true});
    EXPECT_EQ(s.terrainCode, kTalkCode);
    EXPECT_EQ(s.talkCount, 1);
    EXPECT_EQ(s.talkText[1], mb("やあ\n"));  // a line keeps its newline
    ASSERT_EQ(s.redCount, 3);
    EXPECT_EQ(s.redTag[1], mb("赤"));
    EXPECT_EQ(s.redTag[2], mb("問"));
    EXPECT_EQ(s.redText[3], "2\n");  // an answer is kept in half-width form
    EXPECT_EQ(s.redLine[3], 4);
    EXPECT_EQ(s.scriptStopLine, 0);
}

TEST(CoreScript, AHundredthLineInASectionStopsTheReadThereWithTheFrogsMessage) {
    std::string bytes;
    for (int i = 0; i < 101; ++i) bytes += "line\n";
    const ParsedScript script = parseScript(bytes);
    EXPECT_EQ(script.stopLine, 100);
    EXPECT_EQ(script.reading.pieces.back().entry, 0);
    PlayState s;
    storeScript(s, script, [](bool) {});
    EXPECT_EQ(s.talkCount, 99);
    EXPECT_EQ(s.scriptStopLine, 100);
    EXPECT_EQ(s.speakerTag, mb("蛙"));
}

TEST(CoreScript, ALongLineIsReadInPiecesOf999Bytes) {
    const ParsedScript script = parseScript(std::string(1500, 'a') + "\n");
    ASSERT_EQ(script.reading.pieces.size(), 2u);
    EXPECT_EQ(script.reading.pieces[0].bytes, 999u);
    EXPECT_FALSE(script.reading.pieces[0].endsLine);
    EXPECT_EQ(script.reading.pieces[1].line, 1);
    EXPECT_TRUE(script.reading.pieces[1].endsLine);
}

}  // namespace
}  // namespace pamuri
