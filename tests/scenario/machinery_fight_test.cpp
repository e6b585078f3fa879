// The machinery's fight in room 407, played through the whole program: the
// player walks up and wakes it, the introduction's three talks close as
// they are answered while a flying sword makes him leap away, the doors
// shut and the music starts; felled, it leaves its wreck, and only when he
// walks up to the wreck does the last talk run, the doors open and byte 63
// count the defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bosses/machinery/machinery.h"
#include "bosses/machinery/machinery_swords.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "engine/sound.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kMusicSlot = 1;
constexpr int32_t kEntryTileX = 20;
constexpr int32_t kEntryTileY = 13;

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The machinery as room 407 places it, with its two doors.
BOSS_MACHINERY* MachineryOfTheRoom() {
  if (BOSS_MACHINERY* placed =
          test::FindObjects<BOSS_MACHINERY>().empty() ? nullptr : test::FindObjects<BOSS_MACHINERY>().front())
    return placed;
  auto* boss = SpawnObject<BOSS_MACHINERY>(25.0f, 11.0f);
  if (!boss) return nullptr;
  boss->doorObjects[0] = ObjRef::Of(SpawnObject<OBJ_DOOR>(3.0f, 13.0f, 1, 403, 20.0f, 13.0f, 90, 1));
  boss->doorObjects[1] = ObjRef::Of(SpawnObject<OBJ_DOOR>(45.0f, 13.0f, 1, 409, 3.0f, 13.0f, 91, 1));
  return boss;
}

TEST(MachineryFight, FromTheWakeThroughTheLeapAndTheTalksToTheWreckThePlayerMustReach) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(407, kEntryTileX, kEntryTileY);
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
  BOSS_MACHINERY* boss = MachineryOfTheRoom();
  ASSERT_NE(boss, nullptr);
  const auto doors = boss->doorObjects;
  auto doorState = [&](size_t i) { return doors[i].getAs<OBJ_DOOR>()->state; };
  ASSERT_TRUE(doors[0] && doors[1]);

  test::InputScript walk;
  walk.hold(program.framesRun(), 200, test::kDikRight);
  ASSERT_TRUE(program.stepUntil([&] { return boss->fightPhase != kMachineryWaiting; }, 200, walk));
  EXPECT_LT(std::fabs(WrapDeltaX(boss->x, gamePlayer.x)), 80);

  program.setAutoCloseTalks(true);
  const float wokenAt = gamePlayer.x;
  float furthest = wokenAt;
  bool swordThrown = false;
  gamePlayer.life = 1000;
  ASSERT_TRUE(program.stepUntil(
      [&] {
        furthest = std::min(furthest, gamePlayer.x);
        swordThrown |= test::CountObjects<BOSS_MACHINERY_S_SWORD>() > 0;
        return boss->fightPhase == kMachineryBlocks;
      },
      600));
  EXPECT_TRUE(swordThrown);
  EXPECT_LT(furthest, wokenAt - 30) << "he leapt away from it";
  ASSERT_EQ(program.talks().size(), 3u);
  EXPECT_TRUE(EndsWith(program.talks()[0].script, "/b41.sty"));
  EXPECT_TRUE(EndsWith(program.talks()[1].script, "/b420.sty"));
  EXPECT_TRUE(EndsWith(program.talks()[2].script, "/b42.sty"));
  EXPECT_EQ(doorState(0), 0);
  EXPECT_EQ(doorState(1), 0);
  EXPECT_TRUE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), boss);

  // Felled at once, it dies into its wreck, which waits.
  boss->life = 0;
  ASSERT_TRUE(program.stepUntil([&] { return boss->fightPhase == kMachineryWreck; }, 200));
  EXPECT_FALSE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(boss->x, kMachineryWreckX);
  program.stepFrames(60);
  EXPECT_EQ(SaveData.byte(kSaveByteMachineryBeaten), 0);
  EXPECT_EQ(doorState(0), 0);

  // Over the step before the wreck.
  test::InputScript toWreck;
  toWreck.hold(program.framesRun(), 300, test::kDikRight).hold(program.framesRun() + 10, 12, test::kDikJump);
  ASSERT_TRUE(program.stepUntil([&] { return boss->counter != 0; }, 300, toWreck));
  ASSERT_TRUE(program.stepUntil([&] { return boss->fightPhase == kMachineryOver; }, 400));
  ASSERT_EQ(program.talks().size(), 4u);
  EXPECT_TRUE(EndsWith(program.talks()[3].script, "/b43.sty"));
  EXPECT_EQ(SaveData.byte(kSaveByteMachineryBeaten), 1);
  EXPECT_EQ(doorState(0), 1);
  EXPECT_EQ(doorState(1), 1);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_FALSE(gamePlayer.gaugeTarget);
}

}  // namespace
