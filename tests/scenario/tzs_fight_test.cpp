// The three-bit boss fought through the whole program in a stand-in arena of
// room 314, boss and door placed as the room places them (the door first,
// shut): the player walks within 200 pixels and wakes it, the thunder, the
// flights to the bits; at life 600 the second phase and its waves; at life
// 0 the fall, and 120 frames later flag 76, the open door, segment 41 and
// the two switches. A second fight loses its bits to the player's blows and
// goes to its second phase unhurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "bosses/tzs/tzs.h"
#include "bosses/tzs/tzs_attacks.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_switch.h"
#include "player/my_status.h"
#include "tests/scenario/boss_arena_room.h"
#include "tests/support/boss_arenas.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

class TzsFight : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::EnterArena(program, 314, test::TzsArena(), 18, test::kTzsArenaFloorRow - 1));
    SaveData.byte(kSaveByteTzsBeaten) = 0;
    door = ObjRef::Of(SpawnObject<OBJ_DOOR>(17.0f, static_cast<float>(test::kTzsArenaFloorRow - 1), 1, 101, 20.0f,
                                            10.0f, 0, uint8_t{0}));
    tzs = SpawnObject<BOSS_TZS>(27.0f, 13.0f);
    ASSERT_TRUE(tzs && tzs->alive);
    tzs->doorObjects[kTzsExitDoor] = door;
    boss = ObjRef::Of(tzs);
    float wokenAt = 0;
    ASSERT_TRUE(test::WalkRightUntil(
        program, [&] { return tzs->fightPhase != kTzsWaiting; }, wokenAt));
    EXPECT_LT(std::fabs(wokenAt - tzs->x), 200);
    EXPECT_GT(std::fabs(wokenAt - tzs->x), 190);
  }

  // Frames with the player's life kept full, each phase change noted.
  bool Play(
      int frames, const std::function<void()>& each = [] {}) {
    for (int i = 0; i < frames; ++i) {
      gamePlayer.life = gamePlayer.lifeMax;
      each();
      if (!program.stepFrame()) return false;
      if (boss && tzs->fightPhase != phases.back()) phases.push_back(tzs->fightPhase);
    }
    return true;
  }

  test::GameProgram program;
  BOSS_TZS* tzs = nullptr;
  ObjRef boss;
  ObjRef door;
  std::vector<uint8_t> phases{kTzsThunder};
};

TEST_F(TzsFight, FromTheThunderThroughBothPhasesToItsFall) {
  ASSERT_TRUE(Play(400));
  ASSERT_GE(phases.size(), 3u);
  EXPECT_TRUE(phases[1] == kTzsAtBit0 || phases[1] == kTzsAtBit0 + 2);
  EXPECT_GE(test::CountObjects<BOSS_TZS_HEVENSGATE>() + test::CountObjects<BOSS_TZS_HEVENSGATE_SHOT>(), 2);

  tzs->life = 600;
  ASSERT_TRUE(Play(1));
  EXPECT_EQ(phases.back(), kTzsSettling);
  ASSERT_TRUE(Play(121 + 330));
  EXPECT_EQ(phases.back(), kTzsMoonsAndLasers);
  EXPECT_GT(test::CountObjects<BOSS_TZS_MOON>(), 0);
  EXPECT_EQ(test::DoorState(door), 0);

  tzs->life = 0;
  ASSERT_TRUE(Play(1));
  EXPECT_EQ(phases.back(), kTzsFalling);
  ASSERT_TRUE(Play(118));
  EXPECT_EQ(SaveData.byte(kSaveByteTzsBeaten), 0);
  ASSERT_TRUE(Play(1));
  EXPECT_EQ(SaveData.byte(kSaveByteTzsBeaten), 1);
  EXPECT_EQ(test::DoorState(door), 1);
  const auto segments = test::FindObjects<ITEM_SEGMENT>();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->pickupIndex, 41);
  EXPECT_EQ(test::CountObjects<OBJ_SWITCH>(), 2);
  ASSERT_TRUE(Play(60));
  EXPECT_FALSE(boss);
}

TEST_F(TzsFight, LosingAllItsBitsBringsTheSecondPhaseUnhurt) {
  // The player's blows find every bit once it shows itself.
  ASSERT_TRUE(Play(600, [&] {
    for (BOSS_TZS_BIT& bit : tzs->bits)
      if (bit.alive && bit.state == 1 && bit.hitCooldown == 0) test::StrikeAtSprite(bit.mainSprite, 300);
  }));
  for (const BOSS_TZS_BIT& bit : tzs->bits) EXPECT_FALSE(bit.alive);
  EXPECT_EQ(tzs->life, 600) << "only clamped";
  EXPECT_NE(std::find(phases.begin(), phases.end(), kTzsSettling), phases.end());
  EXPECT_EQ(phases.back(), kTzsMoonsAndLasers);
}

}  // namespace
