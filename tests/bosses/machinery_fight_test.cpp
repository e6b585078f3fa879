// The machinery in its arena: the wake at under 80, the introduction with
// the player's leap, the schedule of phases 2 and 3 with the jumps at 330
// and 2241, the turn to the Life grid once both guardians are down, the
// death, the wreck that waits for the player and record 13's rule; and the
// remains that only the whole-screen attack searches.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bosses/machinery/machinery.h"
#include "bosses/machinery/machinery_blocks.h"
#include "bosses/machinery/machinery_grid.h"
#include "bosses/machinery/machinery_guardians.h"
#include "bosses/machinery/machinery_parts.h"
#include "bosses/machinery/machinery_remains.h"
#include "bosses/machinery/machinery_swords.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/bosses/machinery_arena.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

class MachineryFightTest : public MachineryTest {
 protected:
  // The doors are put into the boss's own array after it is made, as the fight opens and shuts
  // them through it.
  BOSS_MACHINERY* Spawn() {
    auto* boss = SpawnObject<BOSS_MACHINERY>(kMachineryTileX, kMachineryTileY);
    EXPECT_NE(boss, nullptr);
    PlaceDoors(boss->doorObjects);
    return boss;
  }
  // The player standing `offset` to its side, the whole intro run.
  BOSS_MACHINERY* InFight(float offset = -60) {
    // 60 pixels is inside the waking distance, and a player who stands lets the first talk begin.
    // The loop ends on the frame phase 2 opens, so tests start from a count of 0.
    BOSS_MACHINERY* boss = Spawn();
    PutPlayer(kMachineryX + offset, kMachineryStandingY);
    gamePlayer.jumpState = 0;
    gamePlayer.animState = 0;
    for (int i = 0; i < 400 && boss->fightPhase < kMachineryBlocks; ++i) Step();
    EndStoryTalk();
    EXPECT_EQ(boss->fightPhase, kMachineryBlocks);
    return boss;
  }
  void FellGuardians(BOSS_MACHINERY* boss, bool sword, bool shield) {
    // Written straight into the state, which skips the guardian's own defeat; the boss reads
    // kSpent as fallen.
    if (sword) boss->swordman.get()->state = kSpent;
    if (shield) boss->guardman.get()->state = kSpent;
  }
};

TEST_F(MachineryFightTest, ItWakesOnlyWhenThePlayerIsStrictlyNearerThan80) {
  for (const float offset : {80.0f, -80.0f, 79.9f, -79.9f}) {
    SCOPED_TRACE(offset);
    ClearWorld();
    BOSS_MACHINERY* boss = Spawn();
    PutPlayer(kMachineryX + offset, kMachineryStandingY);
    Step(3);
    EXPECT_EQ(boss->fightPhase, std::fabs(offset) < 80 ? kMachineryIntro : kMachineryWaiting);
  }
}

TEST_F(MachineryFightTest, TheIntroThrowsASwordMakesThePlayerLeapAwayWakesTheGuardiansAndShutsTheDoors) {
  BOSS_MACHINERY* boss = Spawn();
  PutPlayer(kMachineryX - 60, kMachineryStandingY);
  // In the air: the introduction begins, but its count holds at 1 until jumpState is back to 0.
  // The test writes jumpState by hand to play the player's part.
  gamePlayer.jumpState = 1;
  Step();
  EXPECT_EQ(boss->fightPhase, kMachineryIntro);
  Step(3);
  EXPECT_EQ(boss->counter, 1) << "the first talk waits until he stands";
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  gamePlayer.jumpState = 0;
  Step();
  EXPECT_EQ(boss->counter, 2);
  EXPECT_NE(std::string(STORY_TEXT.path).find("b41.sty"), std::string::npos);
  Step(2);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons | 0x20) << "jump held";
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_S_SWORD>(), 1);
  // His jump carries him away from it, to the left.
  gamePlayer.jumpState = 5;
  Step();
  // He stands 60 to the left of the machinery, so the push is negative, and the jump button is let
  // go once he is in the air.
  EXPECT_EQ(gamePlayer.pushX, -4);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  Step(3);
  // Six steps from a count of 2 would give 8. It is held at 7 while jumpState is not 0.
  EXPECT_EQ(boss->counter, 7) << "it waits for the landing";
  gamePlayer.jumpState = 0;
  for (int i = 0; i < 300 && boss->fightPhase == kMachineryIntro; ++i) {
    Step();
    // Looked at in the middle of the loop because the open doors cannot be seen afterwards: they
    // are shut by the time phase 2 opens.
    if (boss->counter == 104) {
      EXPECT_EQ(boss->swordman.get()->state, kGuardianAppearing);
      EXPECT_EQ(doorState(0), 1) << "the doors stand open through the talks";
    }
  }
  EXPECT_EQ(boss->fightPhase, kMachineryBlocks);
  EXPECT_EQ(boss->state, 1);
  EXPECT_EQ(doorState(0), 0);
  EXPECT_EQ(doorState(1), 0);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), boss);
  EXPECT_EQ(gamePlayer.gaugeFullHp, 3000);
  EXPECT_EQ(sounds.events(1).size(), 1u) << "its music";
  for (auto* g :
       {static_cast<MachineryGuardian*>(boss->swordBearer()), static_cast<MachineryGuardian*>(boss->shieldBearer())})
    EXPECT_EQ(g->action, 1);
}

TEST_F(MachineryFightTest, PhaseTwoJumpsAt330AndAt2241HandsOverToTheBuildersWhoHandBackAt330) {
  BOSS_MACHINERY* boss = InFight();
  // The sets remember the objects already seen, so CountNew returns just the newcomers and a ring
  // is logged once.
  std::set<uint64_t> sparks, builders;
  std::vector<std::string> log;
  uint8_t phase = boss->fightPhase;
  int32_t last = boss->counter;
  for (int frame = 0; frame < 2000 && log.size() < 7; ++frame) {
    Step();
    // Keep the guardians up: the test is about the boss's own schedule.
    for (OBJ_STATUS* g : {boss->swordman.get(), boss->guardman.get()}) g->life = 1200;
    const int n = CountNew<BOSS_MACHINERY_BLOCKBUILD>(sparks);
    // last + 1 is the count this frame would reach, noted even when a jump replaces it.
    if (n) log.push_back("ring " + std::to_string(n) + " at " + std::to_string(last + 1));
    const int b = CountNew<BOSS_MACHINERY_BUILDER>(builders);
    if (b) log.push_back("builders " + std::to_string(b) + " at " + std::to_string(last + 1));
    // A plain frame raises the count by one and logs nothing. After 329 the next count would be
    // 330, but 1000 is read, so the jump is logged.
    if (boss->fightPhase != phase || boss->counter != last + 1) {
      log.push_back(std::to_string(phase) + ":" + std::to_string(last) + " -> " + std::to_string(boss->fightPhase) +
                    ":" + std::to_string(boss->counter));
      phase = boss->fightPhase;
    }
    last = boss->counter;
  }
  // The four legs of the cycle take about 330 + 330 + 241 + 330 = 1231 frames, inside the limit of
  // 2000. Both rings come 59 frames before their jump, at 271 against 330 and at 1271 against
  // 1330.
  EXPECT_EQ(log, (std::vector<std::string>{"ring 16 at 271", "2:329 -> 2:1000", "ring 16 at 1271", "2:1329 -> 2:2000",
                                           "2:2240 -> 3:0", "builders 8 at 91", "3:329 -> 2:0"}));
}

// A blow at its picture in every frame of phase 2's first cycle (each
// with a re-hit interval of 1, so that one in two passes may land): none
// lands in the 60 frames from each teleport's start; the guardians, fighting
// beside it, lose life to blows too.
TEST_F(MachineryFightTest, BlowsCostItAndItsGuardiansLifeButNeverInTheSixtyFramesAfterATeleportBegins) {
  BOSS_MACHINERY* boss = InFight();
  ASSERT_EQ(boss->counter, 0);
  std::vector<int> landed;
  // 270 frames hold three teleports, 90 apart. In t % 90, 0 to 59 is the stretch in which no blow
  // may land and 60 to 89 the stretch in which one can.
  for (int t = 0; t < 270; ++t) {
    for (OBJ_STATUS* g : {boss->swordman.get(), boss->guardman.get()}) g->life = 1200;
    // Where it hangs: it moves only at a teleport's 30th frame.
    auto* blow = SpawnObject<TestAttack>(kAttackSlash, 10, 1, boss->x, boss->y);
    ASSERT_NE(blow, nullptr);
    const int32_t life = boss->life;
    Step();
    blow->alive = 0;
    if (boss->life < life) landed.push_back(t);
  }
  ASSERT_FALSE(landed.empty());
  for (const int t : landed) EXPECT_GE(t % 90, 60) << "a blow landed " << t % 90 << " frames after a teleport began";
  EXPECT_EQ(landed.front(), 60);
  EXPECT_EQ(boss->life, 3000 - 10 * static_cast<int32_t>(landed.size()));

  for (OBJ_STATUS* guardian : {boss->swordman.get(), boss->guardman.get()}) {
    SCOPED_TRACE(test::ClassName(*guardian));
    auto* g = static_cast<MachineryGuardian*>(guardian);
    g->action = 2;
    g->counter = 100;
    g->life = 1200;
    // The blows in the loop may have left a cooldown, which would turn this one away.
    g->hitCooldown = 0;
    auto* blow = SpawnObject<TestAttack>(kAttackSlash, 25, 10, g->x, g->y);
    ASSERT_NE(blow, nullptr);
    // The contacts run without an update after them, so the flash of 20 and the cooldown of 10,
    // taken from the blow, are read before they count down.
    RunContactPass();
    blow->alive = 0;
    EXPECT_EQ(g->life, 1175);
    EXPECT_EQ(g->flashFrames, 20);
    EXPECT_EQ(g->hitCooldown, 10);
  }
}

TEST_F(MachineryFightTest, BothGuardiansDownItGoesAloneAtTheNextCheckPointAndSeedsTheGrid) {
  BOSS_MACHINERY* boss = InFight();
  boss->life = 2400;
  FellGuardians(boss, true, true);
  Step(100);
  EXPECT_EQ(boss->fightPhase, kMachineryBlocks) << "its attacks go on until the check point";
  while (boss->fightPhase == kMachineryBlocks) Step();
  EXPECT_EQ(boss->fightPhase, kMachineryAlone);
  Step();
  EXPECT_EQ(boss->life, 1000);
  Step(180);
  BOSS_MACHINERY_LIFEGAME* grid = boss->board();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->state, kGridSpreading);
  // A tile of 40 pixels holds two grid cells of 20. At x 1020 the tile is 25 and its left column
  // 50; the seeded cells checked are in that column and the next.
  const int column = 2 * static_cast<int>(std::floor(boss->x / 40));
  EXPECT_EQ(grid->counter, 1);
  EXPECT_EQ(grid->cell(column, 8).alive, 1);
  EXPECT_EQ(grid->cell(column + 1, 9).alive, 1);
  Step(120);
  EXPECT_EQ(boss->fightPhase, kMachinerySeeds);
  // The count is not started again for the seeds phase: it carries on from the frames spent alone,
  // and the first eight seeds come in the next frame.
  EXPECT_EQ(boss->counter, 300);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_LIFEGAME_CREATER>(), 8) << "the first seeds in its first frame";
}

TEST_F(MachineryFightTest, WhenOneGuardianFallsTheOtherIsHeldAlone) {
  BOSS_MACHINERY* boss = InFight();
  FellGuardians(boss, true, false);
  for (int i = 0; i < 5; ++i) {
    Step();
    EXPECT_EQ(boss->guardman.get()->state, kGuardianAlone);
  }
}

TEST_F(MachineryFightTest, ItsDeathFellsEverythingAndTheWreckWaitsForThePlayerBeforeTheDefeatCounts) {
  struct Case {
    const char* what;
    bool swordDown, shieldDown, recordsOff;
    int record;
  };
  // The record needs both guardians standing at the death and records not disabled; the second and
  // third cases break one condition at a time.
  const Case cases[] = {
      {"both guardians standing", false, false, false, 1},
      {"one fallen", true, false, false, 0},
      {"records disabled", false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    SaveManager.records[kMachineryRecord] = 0;
    SaveData.byte(kSaveByteRecordsDisabled) = c.recordsOff;
    SaveData.byte(kSaveByteMachineryBeaten) = 0;
    BOSS_MACHINERY* boss = InFight();
    if (c.swordDown || c.shieldDown) FellGuardians(boss, c.swordDown, c.shieldDown);
    // One frame for the boss to take note of the fallen guardian before its own life runs out.
    Step();
    boss->life = 0;
    Step();
    EXPECT_EQ(boss->fightPhase, kMachineryDying);
    EXPECT_EQ(SaveManager.records[kMachineryRecord], c.record);
    EXPECT_EQ(boss->swordman.get()->state, kSpent);
    EXPECT_EQ(boss->guardman.get()->state, kSpent);
    EXPECT_EQ(boss->board()->state, kGridFrozen);
    EXPECT_FALSE(gamePlayer.gaugeTarget);
    Step(150);
    EXPECT_EQ(boss->x, kMachineryWreckX);
    EXPECT_EQ(boss->y, kMachineryWreckY);
    EXPECT_EQ(nobra::SpritePool[boss->mainSprite].defIndex, kDefMachineryWreck);
    Step(30);
    EXPECT_EQ(boss->fightPhase, kMachineryWreck);
    // Away from it, nothing more happens.
    PutPlayer(kMachineryWreckX - 200, kMachineryStandingY);
    // Longer than the 62 frames the ending needs once he is near, so the wait depends on the
    // player and not on time.
    Step(200);
    EXPECT_EQ(SaveData.byte(kSaveByteMachineryBeaten), 0);
    EXPECT_EQ(doorState(0), 0);
    PutPlayer(kMachineryWreckX - 70, kMachineryStandingY);
    // The talk is open by now, yet the defeat is written one frame later, on the 62nd, together
    // with the opening of the doors.
    Step(61);
    EXPECT_EQ(SaveData.byte(kSaveByteMachineryBeaten), 0);
    EXPECT_NE(std::string(STORY_TEXT.path).find("b43.sty"), std::string::npos);
    Step();
    EXPECT_EQ(SaveData.byte(kSaveByteMachineryBeaten), 1);
    EXPECT_EQ(doorState(0), 1);
    EXPECT_EQ(doorState(1), 1);
    Step(100);
    EXPECT_EQ(boss->fightPhase, kMachineryOver);
    EXPECT_EQ(gamePlayer.scriptedInput, 0u);
    EXPECT_TRUE(ObjRef::Of(boss)) << "the wreck stays until the room is left";
  }
}

TEST_F(MachineryFightTest, AMissingGuardianCountsAsFallenAndIsNeverUsed) {
  BOSS_MACHINERY* boss = InFight();
  OBJ_STATUS* sword = boss->swordman.get();
  sword->alive = 0;
  Step(2);
  // The reference reads as empty once the object is gone, and the other guardian is held alone
  // just as if this one had been spent.
  EXPECT_FALSE(boss->swordman);
  EXPECT_EQ(boss->guardman.get()->state, kGuardianAlone);
  // The death fells both guardians, so it has to get past the empty reference.
  boss->life = 0;
  Step(2);
  EXPECT_EQ(boss->fightPhase, kMachineryDying);
}

// ---- The remains.

using MachineryRemainsTest = MachineryTest;

TEST_F(MachineryRemainsTest, OnlyTheWholeScreenAttackSearchesTheWreckWhichLeavesSegment38) {
  SaveData.byte(kSaveByteMachineryRemainsSearched) = 0;
  auto* wreck = SpawnObject<BOSS_MACHINERY_DEAD>(28.0f, 12.0f);
  ObjRef ref = ObjRef::Of(wreck);
  for (int32_t kind : {kAttackSlash, kAttackKnife, kAttackStamp, kAttackPlasmaBeam}) {
    auto* blow = SpawnObject<TestAttack>(kind, 10, 5, wreck->x, wreck->y, 20.0f);
    Step();
    EXPECT_EQ(wreck->flashFrames, kMachineryFlashFrames) << kind;
    EXPECT_EQ(wreck->state, 0) << kind;
    blow->alive = 0;
    // Longer than the blow's re-hit interval of 5, so the next kind is not turned away by a
    // cooldown.
    Step(10);
  }
  // A sun blast while an earlier blow's cooldown runs is not taken.
  auto* slash = SpawnObject<TestAttack>(kAttackSlash, 10, 30, wreck->x, wreck->y, 20.0f);
  Step();
  slash->alive = 0;
  auto* blast = SpawnObject<TestAttack>(kAttackSunBlast, 10, 30, wreck->x, wreck->y, 20.0f);
  // The slash left a cooldown of 30. The blast stays in place meanwhile: still refused after 5
  // frames, taken within the next 30.
  Step(5);
  EXPECT_EQ(wreck->state, 0);
  Step(30);
  EXPECT_EQ(wreck->state, 255);
  blast->alive = 0;
  Step(60);
  EXPECT_EQ(SaveData.byte(kSaveByteMachineryRemainsSearched), 1);
  EXPECT_NE(std::string(STORY_TEXT.path).find("b44b.sty"), std::string::npos);
  Step(150);
  EXPECT_FALSE(ref);
  auto segments = test::FindObjects<ITEM_SEGMENT>();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->x, 28 * 40 + 20);
}

TEST_F(MachineryRemainsTest, TouchingTheWreckNeverHurts) {
  auto* wreck = SpawnObject<BOSS_MACHINERY_DEAD>(28.0f, 12.0f);
  gamePlayer.life = 100;
  // Right on its centre for ten frames, so a harmful overlap would show in his life.
  PutPlayer(wreck->x, wreck->y);
  Step(10);
  EXPECT_EQ(gamePlayer.life, 100);
}

}  // namespace
}  // namespace bosstest
