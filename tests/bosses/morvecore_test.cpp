// The core fight's director and cores in an arena shaped like room 504: the
// grid as built, the wait and the intro, the cores' hit rules, the record
// watch, the rounds' ends, and what happens when the table or the pool runs
// out.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_platforms.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "objects/obj_collapse.h"
#include "objects/obj_door.h"
#include "objects/obj_orb.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/morvecore_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using morvecore::kColumns;
using morvecore::kRows;

TEST_F(MorvecoreTest, BuildsEighteenCoresInThreeRowsEachWithSixPlatforms) {
  // Both kinds of fight must build the same grid. The counts below take in the whole table, so the
  // first director's objects have to be gone before the second is made.
  for (const bool variant : {false, true}) {
    SCOPED_TRACE(variant);
    ClearWorld();
    BOSS_MORVECORE* director = Director(variant);
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(coreVariant, variant ? 1 : 0);
    EXPECT_EQ(director->life, 1000);
    EXPECT_EQ(director->fightState, 0);
    EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_CORE>(), 18);
    EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_FLOOR>(), 18 * 6);
    for (int32_t row = 0; row < kRows; ++row) {
      for (int32_t k = 0; k < kColumns; ++k) {
        const BOSS_MORVECORE_CORE* core = director->Core(row, k);
        ASSERT_NE(core, nullptr) << row << ", " << k;
        EXPECT_FLOAT_EQ(core->x, 240.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(core->y, 120.0f + 200.0f * static_cast<float>(row));
        const nobra::Sprite& picture = nobra::SpritePool[core->mainSprite];
        // Only the top row has a picture for each column, 370 to 375; the twelve cores below share
        // 377.
        EXPECT_EQ(picture.defIndex, row == 0 ? 370 + k : 377);
        EXPECT_EQ(picture.collisionWord, 0u) << "nothing can hit a core that does not lead";
        for (const ObjRef& floor : core->floorSlots) EXPECT_NE(floor.getAs<BOSS_MORVECORE_FLOOR>(), nullptr);
        // Numbers run along the rows, six to a row: row 1, column 2 is core 8.
        EXPECT_EQ(director->CoreNumber(row * 6 + k), core);
      }
    }
  }
}

TEST_F(MorvecoreTest, WaitsUntilThePlayerIsAWholeColumnAwayRoundTheRing) {
  struct Case {
    float playerX;
    bool starts;
  };
  // The distance is taken the shorter way round from x 0, and 240, the spacing of two columns, is
  // already enough. A player at the circumference less 239.9 is 239.9 away across the seam, so the
  // director goes on waiting.
  const Case cases[] = {
      {239.9f, false},
      {240, true},
      {kCoreArenaCircumference - 240, true},
      {kCoreArenaCircumference - 239.9f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerX);
    ClearWorld();
    gamePlayer.scriptedInput = 0;
    // A player in the air holds the count at 1, so three steps give exactly 1 wherever the wait
    // has ended.
    gamePlayer.jumpState = 5;
    BOSS_MORVECORE* director = Director();
    PutPlayerBody(c.playerX, kCoreStandingY);
    Step(3);
    EXPECT_EQ(director->counter, c.starts ? 1 : 0);
    EXPECT_EQ(gamePlayer.scriptedInput, c.starts ? kScriptedButtons : 0u);
  }
}

TEST_F(MorvecoreTest, TheIntroWaitsForTheStandingPlayerThenTalksShutsTheDoorAndStartsTheRedRound) {
  BOSS_MORVECORE* director = Director();
  PutPlayerBody(400, kCoreStandingY);
  gamePlayer.jumpState = 5;
  Step(30);
  EXPECT_EQ(director->counter, 1) << "held while the player is in the air";
  gamePlayer.jumpState = 0;
  gamePlayer.animState = 0;
  // Counting goes on from the held 1, so 59 steps must still leave the talk idle and the next one
  // begins it.
  Step(59);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  Step();
  EXPECT_NE(STORY_TEXT.talkState, kTalkIdle) << "the talk at count 60";
  EXPECT_EQ(entry.getAs<OBJ_DOOR>()->state, 1);
  Step();
  EXPECT_EQ(entry.getAs<OBJ_DOOR>()->state, 0) << "shut the frame after the talk began";
  EXPECT_EQ(exit.getAs<OBJ_DOOR>()->state, 0);
  Step(30);
  EXPECT_EQ(director->fightState, 10);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), director);
  EXPECT_EQ(gamePlayer.gaugeFullHp, 1000);
  // The red round's intro: the lead lights up and the gauge fills with it.
  Step(61);
  EXPECT_EQ(director->Core(0, 0)->coreState, 10);
  EXPECT_EQ(director->life, 500) << "half full at count 60";
}

TEST_F(MorvecoreTest, ACoreIsHitOnlyFromItsLightingOnAndThenNotForItsFirst120Passes) {
  BOSS_MORVECORE* director = Director();
  BOSS_MORVECORE_CORE& lead = *director->Core(0, 0);
  BOSS_MORVECORE_CORE& grey = *director->Core(1, 0);
  EXPECT_EQ(Strike(lead, kAttackSlash, 100), 0);
  // The orders go straight to the cores, so their counts can be followed without running a round.
  // The grey core gets one too, to show that being under orders is not enough to be hit.
  lead.Order(10);
  grey.Order(29);
  Step(179);
  EXPECT_EQ(Strike(lead, kAttackSlash, 100), 0) << "its count 179";
  EXPECT_EQ(nobra::SpritePool[lead.mainSprite].collisionWord, 0u);
  Step();
  EXPECT_EQ(nobra::SpritePool[lead.mainSprite].collisionWord, 0x20004u) << "lit at its count 180";
  EXPECT_EQ(lead.hitCooldown, 119);
  // Each strike that costs nothing uses up one pass of the cooldown, so the number of them equals
  // the 119 left after the lighting frame. The limit of 200 ends the loop should no strike ever
  // land.
  int passes = 0;
  while (Strike(lead, kAttackSlash, 100) == 0 && passes < 200) ++passes;
  EXPECT_EQ(passes, 119) << "120 passes in all, the lighting frame's own included";
  EXPECT_EQ(lead.flashFrames, 30);
  EXPECT_EQ(Strike(grey, kAttackSlash, 100), 0);

  // In the seventh round it can be hit at once.
  BOSS_MORVECORE_CORE& seventh = *director->Core(0, 3);
  // State 73 is the seventh round's 70 plus the core's column, 3.
  seventh.Order(73);
  Step(180);
  EXPECT_EQ(seventh.hitCooldown, 0);
  EXPECT_EQ(Strike(seventh, kAttackSlash, 100), 100);
}

TEST_F(MorvecoreTest, WhatAnAttackCostsALeadByKindAndFight) {
  struct Case {
    int32_t kind;
    int32_t power;
    int32_t plain;
    int32_t variant;
  };
  // The stamp and the sun blast cost nothing in either fight. The variant halves the seal breaker
  // alone, rounding down: 75 becomes 37 and 80 becomes 40.
  const Case cases[] = {
      {kAttackSlash, 100, 100, 100},    {kAttackKnife, 33, 33, 33},       {kAttackStamp, 100, 0, 0},
      {kAttackSunBlast, 500, 0, 0},     {kAttackSealBreaker, 75, 75, 37}, {kAttackSealBreaker, 80, 80, 40},
      {kAttackPlasmaBurst, 12, 12, 12},
  };
  for (const bool variant : {false, true}) {
    ClearWorld();
    BOSS_MORVECORE* director = Director(variant);
    BOSS_MORVECORE_CORE& lead = *director->Core(0, 2);
    lead.Order(30);
    // The lead lights up at its count 180, so 181 steps put it past the point where it begins to
    // take hits.
    Step(181);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " power " << c.power << " variant " << variant);
      // A hit that lands leaves a cooldown, which would make the next case read 0, and full life
      // keeps the costs of earlier cases from adding up.
      lead.hitCooldown = 0;
      lead.life = 1000;
      EXPECT_EQ(Strike(lead, c.kind, c.power), variant ? c.variant : c.plain);
    }
  }
}

TEST_F(MorvecoreTest, TheFirstHitOfAPassIsTheOnlyOne) {
  BOSS_MORVECORE* director = Director();
  BOSS_MORVECORE_CORE& lead = *director->Core(0, 4);
  lead.Order(50);
  Step(181);
  lead.hitCooldown = 0;
  // Both attacks lie on the core in the same pass. The first takes 100 and sets the cooldown,
  // which turns the second away; had both counted, the life would be 893.
  auto* first = SpawnObject<enemytest::TestAttack>(kAttackSlash, 100, 10, lead.x, lead.y);
  auto* second = SpawnObject<enemytest::TestAttack>(kAttackSlash, 7, 10, lead.x, lead.y);
  ASSERT_TRUE(first && second);
  Step();
  EXPECT_EQ(lead.life, 900);
  EXPECT_EQ(lead.hitCooldown, 10);
}

TEST_F(MorvecoreTest, AnyRiseOfLifeDeniesTheRecordForGood) {
  BOSS_MORVECORE* director = Director();
  Enter(*director, 10);
  // The watch starts level with the player's life, so the first step sees no rise.
  gamePlayer.life = director->lowestLife = 1000;
  const int32_t lives[] = {500, 300, 300, 400, 200};
  // Falling to 300 and staying there keep the watch going, since an equal life is no rise. The
  // step up to 400 sets it to -1, and the later drop to 200 does not bring it back.
  const int32_t watched[] = {500, 300, 300, -1, -1};
  for (size_t i = 0; i < std::size(lives); ++i) {
    gamePlayer.life = lives[i];
    Step();
    EXPECT_EQ(director->lowestLife, watched[i]) << i;
  }
}

// Each fight state ends its round when its lead is spent, never before the
// intro is over; the break calls every platform in, leaves 54 orbs, makes
// the lead fall and after 180 frames starts the next round.
TEST_F(MorvecoreTest, EachRoundEndsWhenItsLeadIsSpentAndItsBreakLeadsToTheNext) {
  struct Case {
    uint8_t fight;
    int32_t lead;
    uint8_t breakState;
    uint8_t next;
    bool variant;
  };
  // Followed through the next states, the rounds run 10, 20, 30, 50, 60, 40, so the leads' columns
  // come in the order 0, 1, 2, 4, 5, 3. After the round of 40 the plain fight goes to its end at
  // 190 and the variant to the seventh round at 70.
  const Case cases[] = {
      {11, 0, 17, 20, false}, {23, 1, 27, 30, false},  {33, 2, 37, 50, false}, {51, 4, 57, 60, false},
      {62, 5, 67, 40, false}, {41, 3, 47, 190, false}, {41, 3, 47, 70, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fight));
    ClearWorld();
    BOSS_MORVECORE* director = Director(c.variant);
    Enter(*director, c.fight, 5);
    director->Core(0, c.lead)->life = 0;
    Step();
    ASSERT_EQ(director->fightState, c.breakState);
    EXPECT_EQ(director->life, 0);
    Step();
    EXPECT_EQ(director->Core(0, c.lead)->coreState, c.breakState);
    EXPECT_EQ(director->Core(2, 3)->coreState, 0) << "every platform called in";
    EXPECT_EQ(test::CountObjects<OBJ_MAL>(), 54);
    // The step above has used one of the break's 180 frames, which leaves 179.
    EXPECT_TRUE(StepUntilState(*director, c.next, 179));
    EXPECT_EQ(director->counter, 0);
  }

  ClearWorld();
  BOSS_MORVECORE* director = Director();
  Enter(*director, 10);
  Step();
  // The lead is spent while the intro still runs. State 10 must pass to 11 all the same, and only
  // there does the empty life end the round.
  director->Core(0, 0)->life = 0;
  EXPECT_TRUE(StepUntilState(*director, 11, 180)) << "the intro runs its whole course";
  Step();
  EXPECT_EQ(director->fightState, 17);
}

TEST_F(MorvecoreTest, TheSeventhRoundSpeedsUpAsItsCoresFallAndEndsWhenAllAreSpent) {
  BOSS_MORVECORE* director = Director(true);
  Enter(*director, 70);
  ASSERT_TRUE(StepUntilState(*director, 71, 301));
  // Six cores of 350 each make up the 2100.
  EXPECT_EQ(gamePlayer.gaugeFullHp, 2100);
  for (int32_t k = 0; k < kColumns; ++k) EXPECT_EQ(director->Core(0, k)->coreState, 70 + k);
  EXPECT_EQ(director->life, 2100);
  // Speeds of row 1 with four, three and one core standing.
  director->reverse = 0;
  const int32_t standing[] = {4, 3, 1};
  const float speeds[] = {-0.5f, -1.0f, -1.5f};
  for (size_t i = 0; i < std::size(standing); ++i) {
    // The -20 would spoil the sum if it were counted: with three cores standing the gauge must
    // read 3 * 350 = 1050, not 990.
    for (int32_t k = 0; k < kColumns; ++k) director->Core(0, k)->life = k < standing[i] ? 350 : -20;
    BOSS_MORVECORE_CORE& grey = *director->Core(1, 2);
    const float before = grey.x;
    Step();
    // The difference is taken round the ring, so a core that crosses the seam in this step still
    // shows its true speed.
    EXPECT_NEAR(WrapDeltaX(before, grey.x), speeds[i], 1e-3f) << standing[i];
    EXPECT_EQ(director->life, 350 * standing[i]);
    EXPECT_EQ(director->Core(0, 5)->life, 0) << "a negative life is raised to 0";
  }
  // Column 0 was the last one standing, so this leaves no core with life.
  director->Core(0, 0)->life = 0;
  Step();
  EXPECT_EQ(director->fightState, 77);
}

// The fall: the collapse and the escape, the way on opened, and in the
// variant segment 34 and record 18 for a player whose LIFE never rose.
TEST_F(MorvecoreTest, TheFallStartsTheCollapseAndOpensTheWayOn) {
  for (const bool variant : {false, true}) {
    SCOPED_TRACE(variant);
    ClearWorld();
    // Record 18 is checked for both fights and must start unset in each.
    ClearSaveManager(SaveManager);
    BOSS_MORVECORE* director = Director(variant);
    gamePlayer.life = 300;
    // A watch equal to the life means no rise was seen. Both fights get it, so the segment and the
    // record depend on the variant alone.
    director->lowestLife = 300;
    gamePlayer.jumpState = 0;
    gamePlayer.animState = 0;
    Enter(*director, 200);
    // The test ends each talk itself so that the count can go on, and 400 steps bound a collapse
    // that never starts.
    for (int i = 0; i < 400 && SaveData.byte(kSaveByteCollapseActive) == 0; ++i) {
      Step();
      if (STORY_TEXT.talkState != kTalkIdle) EndStoryTalk();
    }
    EXPECT_EQ(SaveData.byte(kSaveByteCollapseSealed), 1);
    EXPECT_EQ(SaveData.byte(kSaveByteCollapseActive), 1);
    EXPECT_EQ(director->counter, 302);
    EXPECT_NEAR(escapeCountdown, 14400, 1) << "the collapse may have counted its first frame";
    EXPECT_EQ(exit.getAs<OBJ_DOOR>()->state, 1);
    EXPECT_EQ(test::CountObjects<OBJ_COLLAPSE>(), 1);
    EXPECT_EQ(test::CountObjects<ITEM_SEGMENT>(), variant ? 1 : 0);
    EXPECT_EQ(SaveManager.records[18], variant ? 1 : 0);
    EXPECT_FALSE(gamePlayer.gaugeTarget);
    EXPECT_EQ(gamePlayer.scriptedInput, 0u);
    // The loop above stops on the active byte, so the next pass has to find it at 0.
    SaveData.byte(kSaveByteCollapseSealed) = SaveData.byte(kSaveByteCollapseActive) = 0;
  }
}

// A table too full for the whole grid: the cores and platforms it had no
// room for are left out of every order, and a round whose lead is missing
// ends at once rather than never.
TEST_F(MorvecoreTest, CoresAndPlatformsTheTableHadNoRoomForAreLeftOut) {
  const int32_t room = 9;  // the director, core 0 with its six platforms, core 6
  for (int32_t i = 0; i < kObjectSlotCount - room; ++i) ASSERT_NE(SpawnObject<OBJ_STATUS>(), nullptr);
  BOSS_MORVECORE* director = SpawnObject<BOSS_MORVECORE>();
  ASSERT_NE(director, nullptr);
  ASSERT_NE(director->Core(0, 0), nullptr);
  ASSERT_NE(director->Core(1, 0), nullptr);
  // The grid is built down each column, and a core's platforms are made right after it. One
  // director, core 0, six platforms and core 6 fill the 9 slots, so core 6 stays bare and core 12
  // is the first one missing.
  EXPECT_EQ(director->Core(2, 0), nullptr);
  EXPECT_EQ(director->Core(0, 1), nullptr);
  for (const ObjRef& floor : director->Core(1, 0)->floorSlots) EXPECT_FALSE(floor);
  Enter(*director, 20);
  ASSERT_TRUE(StepUntilState(*director, 27, 200)) << "the yellow round has no lead";
  ASSERT_TRUE(StepUntilState(*director, 30, 200));
  Enter(*director, 70);
  ASSERT_TRUE(StepUntilState(*director, 71, 301));
  // The other five leads do not exist and count as spent, so emptying this one ends the round.
  director->Core(0, 0)->life = 0;
  EXPECT_TRUE(StepUntilState(*director, 77, 2));
}

TEST_F(MorvecoreTest, ADirectorWithoutASpriteHoldsNoFight) {
  // AllocSprite gives 0 once the pool is used up, which is the state the director has to meet.
  while (nobra::AllocSprite() != 0) {
    const int32_t index = nobra::AllocSprite();
    nobra::InitSpriteAt(index, 300, 0, 0);
  }
  BOSS_MORVECORE* director = SpawnObject<BOSS_MORVECORE>();
  ASSERT_NE(director, nullptr);
  // The table has room, so the spawn itself succeeds. Without a sprite the director is left dead
  // before it makes any core, and the next step takes it out of the table.
  EXPECT_EQ(director->alive, 0);
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_CORE>(), 0);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE>(), 0);
}

}  // namespace
}  // namespace bosstest
