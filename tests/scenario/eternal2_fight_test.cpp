// The ice swordsman's fight through the whole program, in room 313 as its
// set-up builds it, the boss holding both doors: the player walks in and
// wakes it, both intro talks are
// read, the entrance shuts and the music starts; standing still he is
// caught by the coffin, the boss turns to its smash, launches it at counter
// 120, the smash strikes the wall with power 50 and the player's buttons
// come back once coffin and smash are gone. Worn down, the boss changes
// phase; felled, its finale opens the doors, writes flag 78, leaves segment
// 36 and grants record 14 only after three smashes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/eternal2/eternal2.h"
#include "bosses/eternal2/eternal2_coffin.h"
#include "bosses/eternal2/eternal2_ice.h"
#include "bosses/eternal2/eternal2_swords.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikRight = 0xCD;
constexpr int kMusicSlot = 1;
// On the long platform of row 11, nine tiles left of the boss.
constexpr int32_t kEntryTileX = 26;
constexpr int32_t kEntryTileY = 10;

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class Eternal2Room : public ::testing::TestWithParam<bool> {
 protected:
  void enter() {
    ASSERT_TRUE(program.start());
    program.enterNewGame(313, kEntryTileX, kEntryTileY);
    SaveManager.records[14] = 0;
    ASSERT_TRUE(program.stepThroughEntry());
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
    const std::vector<BOSS_ETERNAL2*> bosses = test::FindObjects<BOSS_ETERNAL2>();
    ASSERT_EQ(bosses.size(), 1u);
    boss = bosses[0];
    doors[0] = boss->entryDoor();
    doors[1] = boss->exitDoor();
    ASSERT_TRUE(doors[0].getAs<OBJ_DOOR>() && doors[1].getAs<OBJ_DOOR>());
    EXPECT_EQ(doorState(0), 1);
    EXPECT_EQ(doorState(1), 0);
  }

  int doorState(int i) const { return doors[i].getAs<OBJ_DOOR>()->state; }

  void strike() {
    ATTACK_OBJ* blow = test::SpawnAttack({kAttackSlash, boss->x, boss->y, 20, 20, 2, 100});
    ASSERT_NE(blow, nullptr);
    nobra::Sprite& circle = nobra::SpritePool[blow->mainSprite];
    circle.parent = 0;
    circle.pos = nobra::SpritePool[boss->mainSprite].pos;
  }

  test::GameProgram program;
  BOSS_ETERNAL2* boss = nullptr;
  ObjRef doors[2];
};

TEST_P(Eternal2Room, WalkedInCaughtSmashedChangedAndFelled) {
  const bool threeSmashes = GetParam();
  enter();
  test::InputScript walk;
  walk.hold(program.framesRun(), 200, kDikRight);
  ASSERT_TRUE(program.stepUntil([this] { return boss->fightPhase != BOSS_ETERNAL2::kWaiting; }, 200, walk));
  program.stepFrames(2);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);

  program.setAutoCloseTalks(true);
  ASSERT_TRUE(program.stepUntil([this] { return boss->state == kEternal2Fighting; }, 900));
  ASSERT_EQ(program.talks().size(), 2u);
  EXPECT_TRUE(EndsWith(program.talks()[0].script, "/b5.sty"));
  EXPECT_TRUE(EndsWith(program.talks()[1].script, "/b52.sty"));
  EXPECT_EQ(doorState(0), 0) << "the entrance shuts behind him";
  EXPECT_EQ(doorState(1), 0);
  EXPECT_TRUE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), boss);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);

  // He stands still through the first cycle; the coffin catches him. Its
  // blades may have knocked him about: they are cleared as the coffin
  // comes, so that he stands where it closes.
  std::vector<uint8_t> phases{boss->fightPhase};
  bool cleared = false;
  int launchedAt = -1;
  int strikePower = 0;
  bool heldWhileCaught = false;
  for (int n = 0; n < 1400 && !(phases.size() > 8 && boss->fightPhase == BOSS_ETERNAL2::kSwordCircle); ++n) {
    gamePlayer.life = gamePlayer.lifeMax;
    ASSERT_TRUE(program.stepFrame());
    if (phases.back() != boss->fightPhase) phases.push_back(boss->fightPhase);
    if (!cleared && boss->fightPhase == BOSS_ETERNAL2::kCoffin) {
      cleared = true;
      for (OBJ_STATUS* obj : test::FindObjects<OBJ_STATUS>())
        if (dynamic_cast<Eternal2Blade*>(obj) || dynamic_cast<BOSS_ETERNAL2_ICEHIT*>(obj)) obj->alive = 0;
    }
    if (launchedAt < 0 && test::CountObjects<BOSS_ETERNAL2_ICESMASH>() > 0) launchedAt = boss->counter - 1;
    for (auto* smash : test::FindObjects<BOSS_ETERNAL2_ICESMASH>())
      if (smash->mode == BOSS_ETERNAL2_ICESMASH::kStruck) strikePower = smash->power;
    for (auto* coffin : test::FindObjects<BOSS_ETERNAL2_KOLTSO>())
      if (coffin->holding() && coffin->counter > 0) heldWhileCaught |= gamePlayer.scriptedInput == kScriptedButtons;
  }
  EXPECT_EQ(phases, (std::vector<uint8_t>{5, 6, 9, 7, 8, 10, 4, 11, 4, 5}));
  EXPECT_EQ(launchedAt, 120);
  EXPECT_EQ(boss->smashCount, 1);
  EXPECT_EQ(strikePower, 50) << "the smash struck the wall";
  EXPECT_TRUE(heldWhileCaught);
  EXPECT_EQ(test::CountObjects<BOSS_ETERNAL2_KOLTSO>(), 0);
  EXPECT_EQ(test::CountObjects<BOSS_ETERNAL2_ICESMASH>(), 0);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u) << "his buttons are back";

  // Worn down to 1300, it changes phase once the running attack is over.
  boss->life = 1000;
  ASSERT_TRUE(program.stepUntil([this] { return boss->fightPhase == BOSS_ETERNAL2::kSwordRing; }, 600));
  EXPECT_EQ(boss->life, BOSS_ETERNAL2::kLifeFloor);

  if (threeSmashes) boss->smashCount = 3;
  boss->life = 1;
  strike();
  ASSERT_TRUE(program.stepUntil([this] { return boss->fightPhase == BOSS_ETERNAL2::kDying; }, 10))
      << "phase " << int{boss->fightPhase} << " counter " << boss->counter << " cooldown " << boss->hitCooldown
      << " life " << boss->life;
  for (int n = 0; test::CountObjects<BOSS_ETERNAL2>() > 0 && n < 600; ++n) {
    gamePlayer.life = gamePlayer.lifeMax;
    ASSERT_TRUE(program.stepFrame());
  }
  EXPECT_EQ(test::CountObjects<BOSS_ETERNAL2>(), 0);
  ASSERT_EQ(program.talks().size(), 3u);
  EXPECT_TRUE(EndsWith(program.talks()[2].script, "/b53.sty"));
  EXPECT_EQ(doorState(0), 1);
  EXPECT_EQ(doorState(1), 1);
  EXPECT_EQ(SaveData.byte(kSaveByteEternal2Beaten), 1);
  const auto segments = test::FindObjects<ITEM_SEGMENT>();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->pickupIndex, 36);
  EXPECT_EQ(SaveManager.records[14], threeSmashes ? 1 : 0);
  EXPECT_FALSE(gamePlayer.gaugeTarget);
  EXPECT_FALSE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
}

INSTANTIATE_TEST_SUITE_P(OneOrThreeSmashes, Eternal2Room, ::testing::Bool());

}  // namespace
