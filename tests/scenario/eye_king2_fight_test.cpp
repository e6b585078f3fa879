// The second eye king's fight in the lower part of the stand-in room 118,
// played through the whole program: the player walks up and wakes it, the
// intro talk is read, the fight runs its whole cycle of summons, fans,
// charge and laser while blows placed on it wear it down, and it dies: its
// eyes and beams end before it is removed, the death talk is read, the floor
// wall rises, the doors open, flag 79 is written and segment 35 is left.
// The boss, its doors and its floor wall are the room's own.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "bosses/eye_king2/eye_king2.h"
#include "bosses/eye_king2/eye_king2_shots.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_floor.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikRight = 0xCD;
constexpr int kMusicSlot = 1;
// Entered in the hall of the lower level, eight tiles left of the boss.
constexpr int32_t kEntryTileX = 20;
constexpr int32_t kEntryTileY = 23;
constexpr int32_t kSegment = 35;
// One blow every so many frames, strong enough that the boss lasts a little
// more than one whole cycle (1275 frames).
constexpr int kBlowPeriod = 60;
constexpr int32_t kBlowPower = 100;

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int Summons() {
  return test::CountObjects<BOSS_EYEKING2_BITEYE>() + test::CountObjects<BOSS_EYEKING2_LASER>() +
         test::CountObjects<BOSS_EYEKING2_BITEYE_LASER>();
}

class EyeKing2Room : public ::testing::TestWithParam<bool> {
 protected:
  void enter(bool firstKingBeaten) {
    ASSERT_TRUE(program.start());
    program.enterNewGame(118, kEntryTileX, kEntryTileY);
    SaveData.byte(kSaveByteEyeKingBeaten) = firstKingBeaten ? 1 : 0;
    SaveData.byte(kSaveByteEyeKing2Beaten) = 0;
    ASSERT_TRUE(program.stepThroughEntry());
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
    ASSERT_EQ(test::CountObjects<BOSS_EYEKING2>(), 1);
    boss = test::FindObjects<BOSS_EYEKING2>()[0];
    for (int i = 0; i < 3; ++i) {
      doors[i] = boss->doorObjects[static_cast<size_t>(i)];
      ASSERT_NE(doors[i].getAs<OBJ_DOOR>(), nullptr) << i;
    }
    floorWall = boss->floorWall;
    ASSERT_NE(floorWall.getAs<OBJ_FLOORWALL>(), nullptr);
  }

  int doorState(int i) const { return doors[i].getAs<OBJ_DOOR>()->state; }

  // A blow placed on the boss's hit circle: the player's own do not reach
  // that high.
  void strikeTheBoss() {
    ATTACK_OBJ* blow = test::SpawnAttack({kAttackSlash, boss->x, boss->y, 20, 20, 2, kBlowPower});
    ASSERT_NE(blow, nullptr);
    nobra::Sprite& circle = nobra::SpritePool[blow->mainSprite];
    circle.parent = 0;
    circle.pos = nobra::SpritePool[boss->mainSprite].pos;
  }

  test::GameProgram program;
  ObjRef doors[3];
  ObjRef floorWall;
  BOSS_EYEKING2* boss = nullptr;
};

TEST_P(EyeKing2Room, FoughtThroughItsCycleToItsDeath) {
  const bool firstKingBeaten = GetParam();
  enter(firstKingBeaten);
  test::InputScript walk;
  walk.hold(program.framesRun(), 200, kDikRight);
  ASSERT_TRUE(program.stepUntil([this] { return boss->fightPhase != 0 && boss->counter != 0; }, 200, walk));
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);

  program.setAutoCloseTalks(true);
  const int musicStarts = program.sounds().starts(kMusicSlot);
  ASSERT_TRUE(program.stepUntil([this] { return boss->state == kEyeStateFighting; }, 400));
  ASSERT_EQ(program.talks().size(), 1u);
  EXPECT_TRUE(EndsWith(program.talks()[0].script, firstKingBeaten ? "/b12.sty" : "/b15.sty"))
      << program.talks()[0].script;
  EXPECT_EQ(doorState(0), 0);
  EXPECT_EQ(doorState(1), 0) << "the way on was shut from the start";
  EXPECT_EQ(doorState(2), 0);
  EXPECT_EQ(program.sounds().starts(kMusicSlot), musicStarts + 1);
  EXPECT_TRUE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), boss);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);

  // The fight: the player is kept alive (this is about the boss), and takes
  // hits all the same.
  std::set<uint8_t> phasesSeen;
  int frames = 0;
  int playerHits = 0;
  bool sawEyes = false, sawLaser = false, sawBombs = false;
  while (boss->fightPhase != kEyeKing2Dying && frames < 3000) {
    if (frames % kBlowPeriod == 0) strikeTheBoss();
    if (gamePlayer.life < gamePlayer.lifeMax) ++playerHits;
    gamePlayer.life = gamePlayer.lifeMax;
    phasesSeen.insert(boss->fightPhase);
    sawEyes |= test::CountObjects<BOSS_EYEKING2_BITEYE>() > 0;
    sawLaser |= test::CountObjects<BOSS_EYEKING2_LASER>() > 0;
    sawBombs |= test::CountObjects<BOSS_EYEKING2_SHOT2>() > 0;
    ASSERT_TRUE(program.stepFrame());
    ++frames;
  }
  ASSERT_EQ(boss->fightPhase, kEyeKing2Dying) << "still fighting after " << frames << " frames";
  EXPECT_GT(frames, 1275) << "it lasted a whole cycle";
  EXPECT_EQ(phasesSeen, (std::set<uint8_t>{2, 3, 5, 6, 8, 9}));
  EXPECT_TRUE(sawEyes && sawLaser && sawBombs);
  EXPECT_GT(playerHits, 0) << "its attacks reach the player";
  EXPECT_EQ(SaveData.byte(kSaveByteEyeKing2Beaten), 0);

  // Dying: the summons end long before the boss is removed, the death talk
  // comes at its frame, and the finale does the rest.
  // The death talk holds the world while it is read, so the boss's own
  // counter tells its dying frames.
  const size_t talksBefore = program.talks().size();
  int32_t lastFrame = 0;
  int32_t summonsGoneAt = -1;
  for (int n = 0; test::CountObjects<BOSS_EYEKING2>() > 0 && n < 1000; ++n) {
    gamePlayer.life = gamePlayer.lifeMax;
    lastFrame = boss->counter;
    if (summonsGoneAt < 0 && Summons() == 0) summonsGoneAt = lastFrame;
    EXPECT_EQ(test::CountObjects<ITEM_SEGMENT>(), 0) << lastFrame;
    ASSERT_TRUE(program.stepFrame());
  }
  // Its counter reads 209 going into its 210th dying frame.
  EXPECT_EQ(lastFrame, 209) << "removed at dying frame 210";
  ASSERT_GE(summonsGoneAt, 0);
  EXPECT_LE(summonsGoneAt, 40) << "eyes die a frame after the boss, its beams 30 frames after";
  EXPECT_EQ(Summons(), 0);
  ASSERT_EQ(program.talks().size(), talksBefore + 1);
  EXPECT_TRUE(EndsWith(program.talks().back().script, firstKingBeaten ? "/b14.sty" : "/b13.sty"))
      << program.talks().back().script;
  EXPECT_EQ(SaveData.byte(kSaveByteEyeKing2Beaten), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(doorState(i), 1) << i;
  const auto* wall = floorWall.getAs<OBJ_FLOORWALL>();
  ASSERT_NE(wall, nullptr);
  EXPECT_FLOAT_EQ(wall->moveY, -2) << "the floor wall rises";
  const auto segments = test::FindObjects<ITEM_SEGMENT>();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->pickupIndex, kSegment);
  EXPECT_FALSE(gamePlayer.gaugeTarget);
  EXPECT_FALSE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
}

INSTANTIATE_TEST_SUITE_P(FirstKingBeatenOrNot, EyeKing2Room, ::testing::Bool());

}  // namespace
