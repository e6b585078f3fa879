// The final battle in the running program, from the entry into room 712:
// the floors rising to 4200, the lift onto the battle map, the tree boss and
// its talk answered with ATTACK, and, once the core falls, the ring widened
// by 600 pixels around the second talk before the final boss comes.
#include <gtest/gtest.h>

#include <string>

#include "bosses/morve/morve.h"
#include "bosses/nem/nem.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "objects/obj_exfloor.h"
#include "player/my_status.h"
#include "rooms/final/final_battle.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

uint8_t Stage() { return SaveData.byte(kSaveByteFinalFightStage); }

// Room 711's warps bring the player in at tile row 123 keeping his x, which
// its floors hold at the column of one of room 712's floors.
TEST(FinalBattle, FromRoom712ThroughTheTreeBossToTheWidenedRing) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(711, 8, 123);
  ASSERT_TRUE(program.stepThroughEntry());
  ROOM_CHANGE = {kRoomChangeFrames, 712, 340, 123 * 40 + 6};
  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 712; }, 20));
  program.stepFrames(1);
  ASSERT_EQ(sceneId, kSceneGameFrame);
  const std::vector<OBJ_EXFLOOR*> floors = test::FindObjects<OBJ_EXFLOOR>();
  ASSERT_EQ(floors.size(), 6u);
  ASSERT_EQ(test::CountObjects<CTLSTAGE_712>(), 1);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  EXPECT_EQ(SaveData.byte(kSaveByteRingBackground), 1);

  // Stage 0: the first floor seen at 4220 stops them all one step later.
  ASSERT_TRUE(program.stepUntil([] { return Stage() == 1; }, 60));
  program.stepFrames(2);
  for (const OBJ_EXFLOOR* f : floors) EXPECT_FLOAT_EQ(f->y, 4200);
  EXPECT_LT(gamePlayer.y, 4200) << "carried up on his floor";

  // Stage 1: the lift, then the battle map in place.
  ASSERT_TRUE(program.stepUntil([] { return gameMap.columns == 50; }, 310));
  EXPECT_NEAR(gamePlayer.y, 4126 - 3010, 30) << "lifted by some 3010 pixels, flying";

  EXPECT_EQ(gameMap.circumference, 2000);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons) << "still held";
  const float lead = (gamePlayer.moveFlags & kMoveFacingLeft) ? -100 : 100;
  EXPECT_FLOAT_EQ(CAMERA_TARGET.targetX, gamePlayer.x + lead);
  program.stepFrames(1);
  EXPECT_EQ(test::CountObjects<OBJ_EXFLOOR>(), 0) << "the floors went with the room's map";
  ASSERT_TRUE(program.stepUntil([] { return test::CountObjects<BOSS_NEM>() == 1; }, 70));
  BOSS_NEM* nem = test::FindObjects<BOSS_NEM>()[0];
  EXPECT_FLOAT_EQ(nem->y, gamePlayer.y);

  // Its talk holds the world until ATTACK has answered every block.
  ASSERT_TRUE(program.stepUntil([] { return STORY_TEXT.talkState != kTalkIdle; }, 90));
  ASSERT_EQ(program.talks().size(), 1u);
  EXPECT_NE(program.talks()[0].script.find("b71.sty"), std::string::npos);
  program.setAutoCloseTalks(true);
  ASSERT_TRUE(program.stepUntil([] { return Stage() == 2; }, 600));
  program.setAutoCloseTalks(false);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u) << "his hands are free for the fight";

  // Stage 2: the core, once it fights, struck down from life 1.
  ASSERT_TRUE(program.stepUntil([nem] { return nem->fightPhase == kNemFighting; }, 200));
  nem->life = 1;
  gamePlayer.life = gamePlayer.lifeMax;
  ASSERT_NE(test::SpawnAttack({.kind = kAttackSlash, .x = nem->x, .y = nem->y, .power = 10}), nullptr);
  ASSERT_TRUE(program.stepUntil([] { return Stage() == 3; }, 120));
  EXPECT_EQ(test::CountObjects<BOSS_NEM>(), 0);

  // Stage 3: 300 steps of 2 pixels, the second talk after the 181st.
  program.setAutoCloseTalks(true);
  ASSERT_TRUE(program.stepUntil([] { return test::CountObjects<BOSS_MORVE>() == 1; }, 900));
  ASSERT_EQ(program.talks().size(), 2u);
  EXPECT_NE(program.talks()[1].script.find("b72.sty"), std::string::npos);
  EXPECT_EQ(gameMap.circumference, 2600);
  EXPECT_FLOAT_EQ(gameMap.radius, 2600 / 6.2831855f);
  EXPECT_EQ(gameMap.columns, 50) << "only the ring's size grows";
}

}  // namespace
