// The final battle in the running program, from the entry into room 712:
// the floors rising to 4200, the lift onto the battle map, the tree boss and
// its talk answered with ATTACK, and, once the core falls, the ring widened
// by 600 pixels around the second talk before the final boss comes; then the
// whole fight against the final boss, its bars cut short, to the last
// ending with the game marked cleared and saved.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_black_hole.h"
#include "bosses/morve/morve_segment.h"
#include "bosses/nem/nem.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_file.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "objects/obj_exfloor.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "rooms/final/final_battle.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

uint8_t Stage() { return SaveData.byte(kSaveByteFinalFightStage); }

// Room 711's warps bring the player in at tile row 123 keeping his x, which
// its floors hold at the column of one of room 712's floors.
void EnterRoom712(test::GameProgram& program) {
  program.enterNewGame(711, 8, 123);
  ASSERT_TRUE(program.stepThroughEntry());
  ROOM_CHANGE = {kRoomChangeFrames, 712, 340, 123 * 40 + 6};
  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 712; }, 20));
  program.stepFrames(1);
  ASSERT_EQ(sceneId, kSceneGameFrame);
}

// Frames with the player kept alive until done() holds after one.
bool FightUntil(test::GameProgram& program, const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    gamePlayer.life = gamePlayer.lifeMax;
    if (!program.stepFrame()) return false;
    if (done()) return true;
  }
  return false;
}

// A player attack of the kind whose hit circle lies on the sprite (its
// position and size) for its few frames.
void StrikeOn(uint32_t sprite, ATTACK_KIND kind = kAttackSlash) {
  ATTACK_OBJ* blow = test::SpawnAttack({kind, 0, 0, 20, 20, 2, 50});
  ASSERT_NE(blow, nullptr);
  nobra::Sprite& circle = nobra::SpritePool[blow->mainSprite];
  const nobra::Sprite& target = nobra::SpritePool[sprite];
  circle.parent = 0;
  circle.pos = target.pos;
  circle.scale = target.scale;
}

TEST(FinalBattle, FromRoom712ThroughTheTreeBossToTheWidenedRing) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  EnterRoom712(program);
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

// Without its battle map the fight has no ground: the lift ends in the
// error scene, as entering a room whose map is missing does.
TEST(FinalBattle, ABattleMapThatCannotBeLoadedEndsInTheErrorScene) {
  test::GameProgram program;
  program.removeDataFile("map/713.maq");
  ASSERT_TRUE(program.start());
  EnterRoom712(program);
  ASSERT_TRUE(program.stepUntil([] { return Stage() == 1; }, 60));
  testing::internal::CaptureStderr();
  const bool failed = program.stepUntil([] { return sceneId == kSceneErrorBox; }, 310);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(failed) << "the battle went on over room 712's own map";
  EXPECT_NE(err.find("cannot load data/map/713.maq"), std::string::npos) << err;
  program.stepFrames(5);
  EXPECT_FALSE(program.running());
  EXPECT_EQ(program.exitCode(), kExitErrorScene);
}

// The whole battle to the last ending: every bar of the final boss cut
// short, the segments opened by hand and broken with a blow, and the three
// slashes the black hole counts.
TEST(FinalBattle, FromRoom712ToTheLastEndingWithTheGameClearedAndSaved) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  EnterRoom712(program);
  program.setAutoCloseTalks(true);
  ASSERT_TRUE(FightUntil(
      program, [] { return Stage() == 2; }, 700));

  BOSS_NEM* nem = test::FindObjects<BOSS_NEM>()[0];
  ASSERT_TRUE(FightUntil(
      program, [nem] { return nem->fightPhase == kNemFighting; }, 200));
  nem->life = 1;
  StrikeOn(nem->mainSprite);
  ASSERT_TRUE(FightUntil(
      program, [] { return test::CountObjects<BOSS_MORVE>() == 1; }, 700));
  BOSS_MORVE* boss = test::FindObjects<BOSS_MORVE>()[0];

  // The opening, then the bars: each brought down once the boss can be
  // struck, the last two by hand here (the fight with keys in
  // tests/journey/fights_test.cpp lands the player's own blows on them).
  ASSERT_TRUE(FightUntil(
      program, [boss] { return boss->phase() == 1; }, 3000));
  ASSERT_TRUE(FightUntil(
      program, [boss] { return boss->hitCooldown == 0; }, 100));
  boss->life = 1;
  StrikeOn(boss->hitSprites[0]);
  ASSERT_TRUE(FightUntil(
      program, [boss] { return boss->phase() == 3; }, 300));
  boss->life = 1;
  ASSERT_TRUE(FightUntil(
      program, [boss] { return boss->phase() == 4; }, 300));
  boss->life = 0;
  ASSERT_TRUE(FightUntil(
      program, [] { return Stage() == 5; }, 3));

  // The collapse runs its 2161 frames, whatever happens.
  ASSERT_TRUE(FightUntil(
      program, [boss] { return boss->phase() == 6; }, 2400));
  EXPECT_EQ(Stage(), 7);
  EXPECT_EQ(SaveData.byte(kSaveByteRingBackground), 0);
  for (const ObjRef& segment : boss->segments) ASSERT_TRUE(segment);

  // Each segment opened and broken by a blow.
  for (const ObjRef& ref : boss->segments) {
    OBJ_STATUS* segment = ref.get();
    ASSERT_TRUE(FightUntil(
        program, [segment] { return *segment->hitCooldown() == 0; }, 200));
    segment->state = BOSS_MORVE_SEGMENT::kOpen;
    segment->counter = 0;
    StrikeOn(segment->hitSprites[0]);
    ASSERT_TRUE(FightUntil(
        program, [segment] { return segment->state == BOSS_MORVE_SEGMENT::kBroken; }, 5));
  }
  ASSERT_TRUE(FightUntil(
      program, [] { return SaveData.byte(kSaveByteBlackHoleHits) == 2; }, 300));

  // Three counted slashes on the black hole end the fight.
  BOSS_MORVE_BLACKHOLE* hole = test::FindObjects<BOSS_MORVE_BLACKHOLE>()[0];
  for (int hit = 3; hit <= 5; ++hit) {
    ASSERT_TRUE(FightUntil(
        program, [hole] { return hole->hitCooldown == 0; }, 400))
        << hit;
    StrikeOn(hole->hitSprites[0]);
    ASSERT_TRUE(FightUntil(
        program, [hit] { return SaveData.byte(kSaveByteBlackHoleHits) == hit; }, 5))
        << hit;
  }
  EXPECT_EQ(Stage(), 10);
  ASSERT_TRUE(FightUntil(
      program, [boss] { return boss->phase() == 7; }, 3));

  // The ending: cleared, saved, and ending 6.
  ASSERT_TRUE(program.stepUntil([] { return sceneId != kSceneGameFrame; }, 900));
  EXPECT_EQ(sceneId, kSceneEndingSetup);
  EXPECT_EQ(endingRequest, 6);
  EXPECT_EQ(SaveData.byte(kSaveByteGameCleared), 1);
  EXPECT_EQ(SaveManager.slots[0].byte(kSaveByteGameCleared), 1);
  EXPECT_EQ(SaveManager.records[8], 1) << "cleared within two hours";
  SAVE_MANAGER read{};
  const uint32_t status = ReadAllSaves(read);
  EXPECT_EQ(SaveStatusOfSlot(status, 0), kReadOk);
  EXPECT_EQ(SaveStatusOfManager(status), kReadOk);
  EXPECT_EQ(read.slots[0].byte(kSaveByteGameCleared), 1);
  EXPECT_EQ(read.records[8], 1);
}

}  // namespace
