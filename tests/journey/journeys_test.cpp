// Whole journeys through the game: from a new game through every fight of
// the first four stages, and from the archives a player would have to each
// ending.
#include <gtest/gtest.h>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "tests/journey/journey_fixture.h"

namespace {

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

TEST(Journeys, FromStoppedTimeThroughTheLifeBoardsEventAndTheOneWayAreaToRoom712) {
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
}

}  // namespace
