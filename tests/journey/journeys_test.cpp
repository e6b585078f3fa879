// Whole journeys through the game: from a new game through every fight of
// the first four stages, and from the archives a player would have to each
// ending.
#include <gtest/gtest.h>

#include <ostream>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "tests/journey/journey_fixture.h"

namespace {

// Every line the observer says in the collapse heard.
constexpr int kRecordObserverHeard = 17;

TEST(Journeys, FromANewGameThroughEveryFightOfTheFirstFourStages) {
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, test::JourneyScript("stages.journey"));
  ASSERT_TRUE(outcome.done) << outcome.error;

  SAVE_MANAGER saved;
  ASSERT_TRUE(test::ReadBackSaves(saved, {0}));
  const SAVE_DATA& archive = saved.slots[0];
  EXPECT_EQ(archive.roomId, 401);
  for (int defeat : {kSaveByteShadowGateBeaten, kSaveByteEyeKingBeaten, kSaveByteEternalBeaten, kSaveByteGenntouBeaten,
                     kSaveByteEternal2Beaten, kSaveByteTzsBeaten, kSaveByteDivideGateBeaten, kSaveByteFlowerBeaten,
                     kSaveByteEaterBeaten, kSaveByteSnakeBeaten, kSaveByteMachineryBeaten,
                     kSaveByteMachineryRemainsSearched, kSaveByteOracleTouched, kSaveByteDeamonTouched})
    EXPECT_EQ(archive.byte(defeat), 1) << "byte " << defeat;
  for (int segment : {36, 37, 38, 39, 40, 41, 42, 44, 47, 49})
    EXPECT_EQ(archive.pickupTaken[segment], 1) << "segment " << segment;
  EXPECT_EQ(archive.pickupTaken[32], 1) << "SONNENSTRAHL";
  EXPECT_EQ(archive.lifeMaxHundreds, 3) << "one LIFE taken";
}

TEST(Journeys, FromStoppedTimeThroughTheLifeBoardsEventAndTheOneWayAreaToTheLastEnding) {
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, test::JourneyScript("final_area.journey"));
  ASSERT_TRUE(outcome.done) << outcome.error;

  SAVE_MANAGER saved;
  ASSERT_TRUE(test::ReadBackSaves(saved, {0}));
  const SAVE_DATA& archive = saved.slots[0];
  EXPECT_EQ(archive.roomId, 700) << "saved at the area's entry";
  EXPECT_EQ(archive.byte(kSaveByteOneWayState), kOneWayCautionShown | kOneWaySavedInArea);
  EXPECT_EQ(archive.byte(kSaveByteLifegame2Done), 1);
  EXPECT_EQ(archive.byte(kSaveByteEquipMorvetalna), 1);
  EXPECT_EQ(archive.byte(kSaveByteTimeStop), 0) << "time runs again";
  EXPECT_EQ(archive.byte(kSaveByteCollapseActive), 0);
  EXPECT_EQ(archive.byte(kSaveByteGameCleared), 1) << "the ending writes it into the archive";
  EXPECT_EQ(saved.records[5], 1) << "ending 6 read";
}

TEST(Journeys, FromStoppedTimeOutThroughTheEndWarpToEnding5) {
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, test::JourneyScript("stopped_time_exit.journey"));
  ASSERT_TRUE(outcome.done) << outcome.error;

  SAVE_MANAGER saved;
  ASSERT_TRUE(test::ReadBackSaves(saved, {0}));
  EXPECT_EQ(saved.records[4], 1) << "ending 5 read";
  EXPECT_EQ(saved.records[5], 0);
  EXPECT_EQ(saved.slots[0].byte(kSaveByteTimeStop), 1) << "the archive is as it was saved";
}

// The core fight and the escape, plain and with the power on: the flight's
// end writes the escape into the archive and the records. Or the collapse's
// time running out on the way, which records its ending alone; or the
// observer's farewell in the collapse to the clock room, where the time runs
// out (ending 4) or SONNENSTRAHL stops it (ending 5). Only the farewell's
// listeners hear every line it says in the collapse (record 17).
struct CollapseEnding {
  const char* journey;
  const char* name;
  int ending;
  bool escaped;
  bool heardTheObserver;
};

void PrintTo(const CollapseEnding& c, std::ostream* os) { *os << c.journey; }

class CollapseJourney : public ::testing::TestWithParam<CollapseEnding> {};

TEST_P(CollapseJourney, FromTheTopOfTheTowerThroughTheCoreFightIntoTheCollapseToItsEnding) {
  const CollapseEnding& c = GetParam();
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, test::JourneyScript(c.journey));
  ASSERT_TRUE(outcome.done) << outcome.error;

  SAVE_MANAGER saved;
  ASSERT_TRUE(test::ReadBackSaves(saved, {0}));
  for (int ending = 1; ending <= 6; ++ending)
    EXPECT_EQ(saved.records[ending - 1], ending == c.ending ? 1 : 0) << "ending " << ending;
  EXPECT_EQ(saved.records[kRecordObserverHeard], c.heardTheObserver ? 1 : 0);
  const SAVE_DATA& archive = saved.slots[0];
  EXPECT_EQ(archive.byte(kSaveByteCollapseSurvived), c.escaped ? 1 : 0);
  EXPECT_EQ(archive.byte(kSaveByteCollapseActive), 0);
  EXPECT_EQ(archive.byte(kSaveByteTimeStop), 0) << "stopped after the save";
  EXPECT_EQ(archive.roomId, 503) << "the ending is written into the archive saved before it, if at all";
}

INSTANTIATE_TEST_SUITE_P(
    Collapse, CollapseJourney,
    ::testing::Values(CollapseEnding{"escape.journey", "Ending2", 2, true, false},
                      CollapseEnding{"escape_power_on.journey", "Ending3", 3, true, false},
                      CollapseEnding{"collapse_failure.journey", "Ending1", 1, false, false},
                      CollapseEnding{"observer_farewell.journey", "Ending4", 4, false, true},
                      CollapseEnding{"clock_time_stop.journey", "Ending5ByTheClock", 5, false, true}),
    [](const ::testing::TestParamInfo<CollapseEnding>& info) { return std::string(info.param.name); });

}  // namespace
