// The eye king's fight in the upper part of the stand-in room 118, played
// through the whole program: the player walks up and wakes it, the intro
// talk is read, doors shut and the music starts; brought down to 1 life and
// struck, it falls, and its finale opens the doors and writes flag 55 and
// record 10 (only once the eternal has been beaten). The king and the three
// doors written into it are the room's own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "guardians/eye_king/eye_king.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikRight = 0xCD;
constexpr int kDikLeft = 0xCB;
constexpr int kMusicSlot = 1;
// Entered on the floor of row 12, eight tiles left of the king's column.
constexpr int32_t kEntryTileX = 20;
constexpr int32_t kEntryTileY = 11;

class EyeKingRoom : public ::testing::Test {
 protected:
  void enter(bool eternalBeaten) {
    ASSERT_TRUE(program.start());
    program.enterNewGame(118, kEntryTileX, kEntryTileY);
    SaveData.byte(kSaveByteEternalBeaten) = eternalBeaten ? 1 : 0;
    SaveManager.records[10] = 0;
    ASSERT_TRUE(program.stepThroughEntry());
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
    ASSERT_EQ(test::CountObjects<EYE_KING>(), 1);
    king = test::FindObjects<EYE_KING>()[0];
    for (int i = 0; i < 3; ++i) {
      doors[i] = king->doorObjects[static_cast<size_t>(i)];
      ASSERT_NE(doors[i].getAs<OBJ_DOOR>(), nullptr) << i;
    }
  }

  int doorState(int i) const { return doors[i].getAs<OBJ_DOOR>()->state; }

  // Walks right until the king wakes; true when it did.
  bool walkUntilTheKingWakes() {
    test::InputScript script;
    script.hold(program.framesRun(), 200, kDikRight);
    return program.stepUntil([this] { return king->counter != 0; }, 200, script);
  }

  test::GameProgram program;
  ObjRef doors[3];
  EYE_KING* king = nullptr;
};

class EyeKingFight : public EyeKingRoom, public ::testing::WithParamInterface<bool> {
 protected:
  bool eternalBeaten() const { return GetParam(); }
};

TEST_P(EyeKingFight, FromTheWakeThroughTheIntroToTheFinale) {
  enter(eternalBeaten());
  ASSERT_TRUE(walkUntilTheKingWakes());
  EXPECT_LE(std::fabs(gamePlayer.x - king->x), 200);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);

  program.setAutoCloseTalks(true);
  const int musicStarts = program.sounds().starts(kMusicSlot);
  ASSERT_TRUE(program.stepUntil([this] { return king->fightPhase == 1; }, 400));
  ASSERT_EQ(program.talks().size(), 1u);
  const std::string& script = program.talks()[0].script;
  const std::string expected = eternalBeaten() ? "/b11.sty" : "/b1.sty";
  EXPECT_EQ(script.substr(script.size() - expected.size()), expected);
  EXPECT_EQ(program.talks()[0].mode, 1);
  EXPECT_EQ(program.talks()[0].blocks.size(), 4u) << "read to its end";
  EXPECT_EQ(worldFrozen, 0);
  EXPECT_EQ(doorState(0), 0);
  EXPECT_EQ(doorState(1), 0) << "the way on was shut from the start";
  EXPECT_EQ(doorState(2), 0);
  EXPECT_EQ(program.sounds().starts(kMusicSlot), musicStarts + 1);
  EXPECT_TRUE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(currentStageMusic, 0);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), king);
  EXPECT_EQ(gamePlayer.gaugeFullHp, 2000);

  king->life = 1;
  // A blow placed on the king itself: the player's own do not reach that
  // high.
  ATTACK_OBJ* blow = test::SpawnAttack({kAttackSlash, king->x, king->y, 20, 20, 5, 100});
  ASSERT_NE(blow, nullptr);
  nobra::Sprite& circle = nobra::SpritePool[blow->mainSprite];
  circle.parent = 0;
  circle.pos = nobra::SpritePool[king->mainSprite].pos;
  ASSERT_TRUE(program.stepUntil([this] { return king->fightPhase == kEyeKingDying; }, 5));
  int dyingFrames = 1;
  while (test::CountObjects<EYE_KING>() > 0 && dyingFrames < 200) {
    EXPECT_EQ(SaveData.byte(kSaveByteEyeKingBeaten), 0);
    program.stepFrame();
    ++dyingFrames;
  }
  EXPECT_EQ(dyingFrames, 120) << "the finale and the removal at dying frame 120";
  EXPECT_EQ(SaveData.byte(kSaveByteEyeKingBeaten), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(doorState(i), 1) << i;
  EXPECT_FALSE(gamePlayer.gaugeTarget);
  EXPECT_FALSE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(SaveManager.records[10], eternalBeaten() ? 1 : 0);
}

TEST_F(EyeKingRoom, ARoomChangeInTheIntroGivesThePlayerBackHisButtons) {
  enter(false);
  ASSERT_TRUE(walkUntilTheKingWakes());
  ASSERT_TRUE(program.stepUntil([this] { return king->counter > 10; }, 60));
  ASSERT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  ASSERT_NE(CAMERA_TARGET.panFrames, 0);
  // As a warp or an event would.
  ROOM_CHANGE = {kRoomChangeFrames, 101, 20 * 40 + 20, 10 * 40 + 6};
  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 101; }, kRoomChangeFrames + 1));
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(CAMERA_TARGET.panFrames, 0);
  EXPECT_FALSE(gamePlayer.gaugeTarget);
  program.stepFrames(30);
  const float x = gamePlayer.x;
  test::InputScript script;
  script.hold(program.framesRun(), 20, kDikLeft);
  program.stepFrames(20, script);
  EXPECT_LT(gamePlayer.x, x - 20) << "he walks";
}

INSTANTIATE_TEST_SUITE_P(EternalBeatenOrNot, EyeKingFight, ::testing::Bool());

}  // namespace
