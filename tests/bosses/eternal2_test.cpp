// The ice swordsman in its arena: the wait and the intro, the fixed attack
// cycle, the life floor with the phase change it leads to, and the fall with
// its flag, doors, segment and record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/eternal2/eternal2.h"
#include "bosses/eternal2/eternal2_coffin.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/eternal2_arena.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using B = BOSS_ETERNAL2;

// Nothing reaches the player's body: the coffin never catches him.
void Untouchable() { nobra::SpritePool[kPlayerBody].collisionWord = 0; }

TEST_F(Eternal2Test, WaitsForThePlayerThenTalksShutsTheEntranceAndFights) {
  B* boss = SpawnBoss();
  Step(120);
  EXPECT_EQ(boss->fightPhase, B::kWaiting) << "600 pixels away it waits";
  EXPECT_EQ(boss->counter, 0);

  // Near, but still in the air: the buttons are taken, the talks wait.
  PutPlayer(kE2X - 190, kE2StandingY);
  gamePlayer.jumpState = kJumpAirborne;
  Step(30);
  EXPECT_EQ(boss->fightPhase, B::kIntro);
  // The counter stays at 1 while he is airborne, although 30 frames have passed.
  EXPECT_EQ(boss->counter, 1);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);

  gamePlayer.jumpState = 0;
  gamePlayer.animState = 0;
  std::vector<std::string> scripts;
  int doorShutAt = -1;
  int frames = 0;
  while (boss->state != kEternal2Fighting && frames < 300) {
    // Read before the step, so doorShutAt is the counter value the closing frame started from.
    const int32_t c = boss->counter;
    Step();
    ++frames;
    // Each talk is noted by its bare file name and ended at once, so the intro is not held up
    // waiting for it.
    if (STORY_TEXT.talkState != kTalkIdle) {
      const std::string path(STORY_TEXT.path);
      scripts.push_back(path.substr(path.find_last_of('/') + 1));
      EndStoryTalk();
    }
    if (doorShutAt < 0 && doorState(0) == 0) doorShutAt = c;
  }
  ASSERT_EQ(boss->state, kEternal2Fighting);
  EXPECT_EQ(scripts, (std::vector<std::string>{"b5.sty", "b52.sty"}));
  EXPECT_EQ(doorShutAt, 121);
  EXPECT_EQ(doorState(1), 1) << "only the entrance shuts";
  EXPECT_EQ(boss->fightPhase, B::kSwordCircle);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), boss);
  EXPECT_EQ(gamePlayer.gaugeFullHp, B::kFullLife);
}

TEST_F(Eternal2Test, RunsItsFirstCycleInItsFixedOrder) {
  B* boss = InFight();
  // A caught player would send the coffin phase into the smash and change the order expected
  // below.
  Untouchable();
  // Repeats are folded: a phase is added only when it differs from the last. The list opens with
  // the running phase, and its return at the end shows the cycle closing.
  std::vector<uint8_t> phases{boss->fightPhase};
  for (int i = 0; i < 1100; ++i) {
    Step();
    if (phases.back() != boss->fightPhase) phases.push_back(boss->fightPhase);
    // Its drift keeps it between the heights it floats at.
    ASSERT_GE(boss->y, 200);
    ASSERT_LE(boss->y, 440);
  }
  EXPECT_EQ(phases, (std::vector<uint8_t>{5, 6, 9, 7, 8, 10, 4, 5}));
  EXPECT_EQ(test::CountObjects<BOSS_ETERNAL2_KOLTSO>(), 0) << "the missed coffin is gone";
}

TEST_F(Eternal2Test, HeldAt1300UntilItsAttackEndsThenChangesPhaseUntouchable) {
  B* boss = InFight();
  Untouchable();
  Step(10);
  // The blow takes the life to the floor and no further, and the phase change waits for the
  // running circle to finish.
  Strike(boss, kAttackSlash, 2000);
  EXPECT_EQ(boss->life, B::kLifeFloor);
  EXPECT_EQ(boss->fightPhase, B::kSwordCircle) << "the running attack goes on";
  while (boss->fightPhase == B::kSwordCircle) Step();
  EXPECT_EQ(boss->fightPhase, B::kPhaseChange);
  EXPECT_EQ(boss->counter, -120);

  Strike(boss, kAttackSlash, 500);
  EXPECT_EQ(boss->life, B::kLifeFloor) << "nothing hurts it while it changes";
  while (boss->fightPhase == B::kPhaseChange) Step();
  EXPECT_EQ(boss->fightPhase, B::kSwordRing);

  // The change is over, so blows count again; of these two only the knife does, taking 1300 to
  // 1200.
  Strike(boss, kAttackSunBlast, 500);
  EXPECT_EQ(boss->life, B::kLifeFloor) << "the whole-screen attack never does";
  Strike(boss, kAttackKnife, 100);
  EXPECT_EQ(boss->life, B::kLifeFloor - 100) << "below 1300 from here on";

  std::vector<uint8_t> phases{boss->fightPhase};
  for (int i = 0; i < 1200; ++i) {
    Step();
    if (phases.back() != boss->fightPhase) phases.push_back(boss->fightPhase);
  }
  // The second phase has its own cycle, closed when 28 comes round again.
  EXPECT_EQ(phases, (std::vector<uint8_t>{28, 22, 26, 29, 24, 27, 28}));
}

TEST_F(Eternal2Test, ACaughtPlayerTurnsTheCoffinPhaseIntoTheSmashAndBack) {
  // The player's body is left touchable here, since the coffin has to catch him.
  B* boss = InFight();
  // Set by hand to the start of the coffin phase, so the run does not go through the attacks
  // before it.
  boss->fightPhase = B::kCoffin3;
  boss->counter = 0;
  int smashPhaseFrames = 0;
  for (int i = 0; i < 600 && boss->fightPhase != B::kSwordRing; ++i) {
    Step();
    // Refilled each frame so that the damage he takes while caught does not end the run.
    gamePlayer.life = gamePlayer.lifeMax;
    smashPhaseFrames += boss->fightPhase == B::kSmash3;
  }
  EXPECT_EQ(boss->smashCount, 1);
  EXPECT_EQ(smashPhaseFrames, 288);
  EXPECT_EQ(boss->fightPhase, B::kSwordRing);
}

// One fall: the smashes counted before it, whether the boss still holds its doors, the save byte
// that disables records, and the value expected in record 14.
struct FallCase {
  int smashes;
  bool doors;
  uint8_t recordsDisabled;
  uint8_t record;
};

class Eternal2FallTest : public Eternal2Test, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Eternal2FallTest, OpensTheDoorsSetsTheFlagLeavesTheSegmentAndIsGoneAt210) {
  const FallCase c = GetParam();
  // Cleared first, so that a 1 found at the end was set by this fall.
  SaveManager.records[14] = 0;
  SaveData.byte(kSaveByteRecordsDisabled) = c.recordsDisabled;
  B* boss = InFight();
  Untouchable();
  // With no door handles the boss has nothing to open, so the entrance, shut before the fight,
  // stays shut.
  if (!c.doors) boss->doorObjects = {};
  boss->smashCount = c.smashes;
  // In the second phase: the first one holds its life at 1300.
  boss->fightPhase = B::kSwordRing;
  boss->counter = 0;
  boss->life = 1;
  Strike(boss, kAttackSlash, 10);
  ASSERT_EQ(boss->fightPhase, B::kDying);
  EXPECT_EQ(boss->state, kEternal2Dead);
  int frames = 1;  // the strike's second frame was its first
  int segmentAt = -1;
  while (test::CountObjects<B>() > 0 && frames < 400) {
    Step();
    // Ends a talk, if the fall has opened one, so that it does not hold up the count to 210.
    EndStoryTalk();
    ++frames;
    if (segmentAt < 0 && test::CountObjects<ITEM_SEGMENT>() > 0) segmentAt = frames;
  }
  EXPECT_EQ(frames, 210);
  EXPECT_EQ(segmentAt, 181);
  EXPECT_EQ(SaveData.byte(kSaveByteEternal2Beaten), 1);
  EXPECT_EQ(doorState(0), c.doors ? 1 : 0);
  EXPECT_EQ(doorState(1), 1);
  EXPECT_EQ(SaveManager.records[14], c.record);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_FALSE(gamePlayer.gaugeTarget);
}

// Two smashes earn no record and three do, unless records are disabled; the last case shows that
// the record does not depend on the doors.
INSTANTIATE_TEST_SUITE_P(Smashes, Eternal2FallTest,
                         ::testing::Values(FallCase{2, true, 0, 0}, FallCase{3, true, 0, 1}, FallCase{3, true, 1, 0},
                                           FallCase{3, false, 0, 1}));

}  // namespace
}  // namespace bosstest
