// The eternal in its arena: the intro with its rings, the life floor and the
// second phase, the chooser, the summons of every step, and a fall whose
// summons are all gone before it is removed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "guardians/eternal/eternal.h"
#include "guardians/eternal/eternal_effects.h"
#include "guardians/eternal/eternal_rings.h"
#include "guardians/eternal/eternal_swords.h"
#include "platform/crt_random.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/eternal_arena.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

// Adds up the live objects of four summon types. The last test reads a zero here as proof that
// nothing the guardian called outlives it.
int Summons() {
  return test::CountObjects<EternalSword>() + test::CountObjects<ENE_ETERNAL_SWORD_ICE>() +
         test::CountObjects<ENE_ETERNAL_KOLTSO>() + test::CountObjects<ENE_ETERNAL_KNIGHT>();
}

using test::CountNew;

// A seed after which the next rand() % 5 is r.
uint32_t SeedForDraw(int r) {
  // Tries seeds from 1 upwards on a generator of its own, so the game's random stream is not
  // advanced. The search has no other end, so r must lie in 0 to 4; a 5 would loop for ever.
  for (uint32_t seed = 1;; ++seed) {
    platform::CrtRandom g;
    g.seed(seed);
    if (g.next() % 5 == r) return seed;
  }
}

class EternalGuardianTest : public EternalTest {
 protected:
  ENE_ETERNAL* Spawn() {
    ENE_ETERNAL* e = SpawnObject<ENE_ETERNAL>(kEternalTileX, kEternalTileY);
    EXPECT_NE(e, nullptr);
    // The doors go into the guardian's own list before the first Step, because the intro shuts
    // door 0 while it runs.
    PlaceDoors(e->doorObjects);
    return e;
  }
  // The player standing `offset` to its side, the whole intro run.
  ENE_ETERNAL* InFight(float offset = -150) {
    ENE_ETERNAL* e = Spawn();
    PutPlayer(kEternalX + offset, kEternalStandingY);
    gamePlayer.jumpState = 0;
    // The cap keeps a stuck intro from hanging the run. The talk is closed only after the loop, so
    // the intro has to count on while the talk is open.
    for (int i = 0; i < 200 && e->fightPhase == ENE_ETERNAL::kIntro; ++i) Step();
    EndStoryTalk();
    return e;
  }
  // A hit of the kind and power now, its cooldown run out afterwards.
  void Strike(ENE_ETERNAL* e, int32_t kind, int32_t power) {
    // Without this a blow that follows closely on another could be swallowed by the cooldown.
    e->hitCooldown = 0;
    // The attack sits on the guardian itself. The first Step lets it land; the second, with the
    // attack dead, gives the guardian the update in which the life floor can act.
    auto* attack = SpawnObject<TestAttack>(kind, power, 1, e->x, e->y, 40.0f);
    Step();
    attack->alive = 0;
    Step();
  }
};

TEST_F(EternalGuardianTest, TheIntroRingsThePlayerTalksShutsOneDoorAndClearsTheRingsAtFrame80) {
  ENE_ETERNAL* e = Spawn();
  PutPlayer(kEternalX - 150, kEternalStandingY);
  gamePlayer.jumpState = 0;
  const float x = e->x;
  Step(3);
  ASSERT_EQ(e->counter, 3);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  // The camera aims halfway between the two: the player stands 150 to the left, so the middle is
  // 75 left of the guardian.
  EXPECT_FLOAT_EQ(CAMERA_TARGET.targetX, kEternalX - 75);
  EXPECT_FLOAT_EQ(CAMERA_TARGET.targetY, 440);
  const auto rings = test::FindObjects<ENE_ETERNAL_KOLTSO>();
  ASSERT_EQ(rings.size(), 4u);
  for (const ENE_ETERNAL_KOLTSO* r : rings) {
    EXPECT_FLOAT_EQ(r->centreX, gamePlayer.x);
    EXPECT_FLOAT_EQ(r->centreY, gamePlayer.y);
    // One update after its start at 60 the counter reads 61, so the rings appeared during these
    // three steps and not before.
    EXPECT_EQ(r->counter, 61) << "started 60 out";
  }
  EXPECT_EQ(sounds.starts(27), 1);
  while (e->counter < 61) Step();
  // The talk is recognised by the end of its path alone, so the folder in front of it does not
  // matter.
  EXPECT_NE(std::string(STORY_TEXT.path).find("/b2.sty"), std::string::npos);
  EXPECT_EQ(doorState(0), 1);
  Step();
  EXPECT_EQ(doorState(0), 0) << "door 0 shut the frame after the talk";
  EXPECT_EQ(doorState(1), 1);
  EndStoryTalk();
  while (e->counter < 80) Step();
  // A counter of 80 means that frame 80 is the next to be handled, so the rings must still be
  // whole here and go in the following Step.
  EXPECT_EQ(test::CountObjects<ENE_ETERNAL_KOLTSO>(), 4);
  Step();
  EXPECT_EQ(test::CountObjects<ENE_ETERNAL_KOLTSO>(), 0) << "removed by the signal of frame 80";
  Step();
  EXPECT_FALSE(e->state & kEternalClearSignal) << "which lasts one frame";
  while (e->fightPhase == ENE_ETERNAL::kIntro) Step();
  EXPECT_EQ(e->counter, 1);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), e);
  EXPECT_EQ(gamePlayer.gaugeFullHp, 2600);
  EXPECT_EQ(e->x, x) << "it never moved";
  Step(59);
  EXPECT_EQ(e->x, x) << "nor in its first sword circle";
}

// Below 1300 the life comes back to 1300 at the next update until the
// chooser has entered the second phase; the dying test runs first, so one
// blow from 1300 or more to below 1 still fells it.
TEST_F(EternalGuardianTest, TheLifeFloorHolds1300UntilTheChooserEntersTheSecondPhase) {
  // Traced: 1400 - 500 leaves 900, which the floor lifts to 1300. 1300 - 1300 leaves 0, so dying
  // is chosen first and the floor still puts the life back, which is why that row expects 1300 and
  // dying together.
  struct Case {
    int32_t life;
    int32_t blow;
    bool secondPhase;
    int32_t after;
    bool dying;
  } cases[] = {
      {2600, 1000, false, 1600, false},
      {1400, 500, false, 1300, false},
      {1300, 1300, false, 1300, true},
      {1400, 500, true, 900, false},
  };
  for (const Case& c : cases) {
    ENE_ETERNAL* e = InFight();
    e->life = c.life;
    // Setting the bit by hand shows that the flag alone lifts the floor, whichever phase the
    // guardian is in.
    if (c.secondPhase) e->state |= ENE_ETERNAL::kStateSecondPhase;
    Strike(e, kAttackKnife, c.blow);
    EXPECT_EQ(e->life, c.after) << c.life << " - " << c.blow;
    EXPECT_EQ(e->fightPhase == ENE_ETERNAL::kDying, c.dying) << c.life << " - " << c.blow;
    ClearWorld();
  }

  // At 1500 or less the chooser calls the knights, once.
  ENE_ETERNAL* e = InFight();
  // 1300 is under the chooser's limit of 1500, so the next update must pick the knights instead of
  // drawing a pattern.
  e->life = 1300;
  e->fightPhase = ENE_ETERNAL::kChooser;
  e->counter = 0;
  Step();
  EXPECT_EQ(e->fightPhase, ENE_ETERNAL::kSecondPhase);
  EXPECT_TRUE(e->state & ENE_ETERNAL::kStateSecondPhase);
  Strike(e, kAttackKnife, 500);
  // The floor cannot explain this 1300, as the second phase flag is already set; a blow that
  // landed would have left 800.
  EXPECT_EQ(e->life, 1300) << "the second phase holds attacks off";
  while (e->fightPhase == ENE_ETERNAL::kSecondPhase) Step();
  // The life is still 1300 and meets the limit again, so only the flag keeps the knights from
  // being called a second time.
  e->fightPhase = ENE_ETERNAL::kChooser;
  Step();
  EXPECT_NE(e->fightPhase, ENE_ETERNAL::kSecondPhase);
  Strike(e, kAttackKnife, 500);
  EXPECT_EQ(e->life, 800) << "no floor any more";
}

TEST_F(EternalGuardianTest, TheChooserNeverPutsRingsAfterRingsOrTheKnights) {
  // Draws 0 and 2 give phase 1 and draw 3 gives phase 5. Draw 4 gives phase 6, unless the last
  // pattern was 6 or 7, when it falls back to 5.
  struct Case {
    int draw;
    uint8_t last;
    uint8_t next;
  } cases[] = {
      {0, 1, 1}, {2, 5, 1}, {3, 1, 5}, {4, 1, 6}, {4, 5, 6}, {4, 6, 5}, {4, 7, 5},
  };
  // Nothing strikes the guardian in this test, so its life stays above 1500 and the second phase
  // cannot take the place of the draw.
  ENE_ETERNAL* e = InFight();
  for (const Case& c : cases) {
    e->fightPhase = ENE_ETERNAL::kChooser;
    e->lastPattern = c.last;
    // Any value but 0 would do; it makes the reset to 0 visible.
    e->counter = 7;
    // Update is called directly after seeding, without a Step, so no other object can use up the
    // prepared draw first.
    platform::crtSrand(SeedForDraw(c.draw));
    e->Update();
    EXPECT_EQ(e->fightPhase, c.next) << c.draw << " after " << int{c.last};
    EXPECT_EQ(e->lastPattern, c.next);
    EXPECT_EQ(e->counter, 0);
  }
}

// Each step with what it summons, its length and where it leads.
TEST_F(EternalGuardianTest, EveryStepSummonsItsSwordsRingsOrKnights) {
  struct StepCase {
    uint8_t phase;
    int length;
    int swords, fans, rings, knights;
  } cases[] = {
      {ENE_ETERNAL::kSwordCircle, 120, 3, 0, 0, 0},  {ENE_ETERNAL::kSwordArc, 120, 4, 0, 0, 0},
      {ENE_ETERNAL::kSwordArcBack, 120, 4, 0, 0, 0}, {ENE_ETERNAL::kSwordFans, 250, 4, 16, 0, 0},
      {ENE_ETERNAL::kRings, 220, 0, 0, 8, 0},        {ENE_ETERNAL::kSecondPhase, 241, 0, 0, 0, 8},
  };
  ENE_ETERNAL* e = InFight(-300);
  for (const StepCase& c : cases) {
    e->fightPhase = c.phase;
    e->counter = 0;
    e->y = kEternalY;
    // These first counts are thrown away. They fill the set with whatever is alive already, so the
    // loop counts only what this phase summons, each object once even though it is met on many
    // frames.
    std::set<uint64_t> seen;
    CountNew<ENE_ETERNAL_SWORD>(seen);
    CountNew<ENE_ETERNAL_SWORD2>(seen);
    CountNew<ENE_ETERNAL_KOLTSO>(seen);
    CountNew<ENE_ETERNAL_KNIGHT>(seen);
    int swords = 0, fans = 0, rings = 0, knights = 0, frames = 0;
    bool casting = false;
    // 400 is well over the longest phase of 250 frames, so a phase that never ends fails the
    // length check instead of hanging.
    while (e->fightPhase == c.phase && frames < 400) {
      Step();
      ++frames;
      swords += CountNew<ENE_ETERNAL_SWORD>(seen);
      fans += CountNew<ENE_ETERNAL_SWORD2>(seen);
      rings += CountNew<ENE_ETERNAL_KOLTSO>(seen);
      knights += CountNew<ENE_ETERNAL_KNIGHT>(seen);
      // Latched over the whole phase, because the picture is back to the ordinary one by the time
      // the phase is over.
      casting |= nobra::SpritePool[e->mainSprite].defIndex == kDefEternalCasting;
    }
    const int p = c.phase;
    EXPECT_EQ(frames, c.length) << p;
    EXPECT_EQ(swords, c.swords) << p;
    EXPECT_EQ(fans, c.fans) << p;
    EXPECT_EQ(rings, c.rings) << p;
    EXPECT_EQ(knights, c.knights) << p;
    // This leans on the order of the phase values: the circle and both arcs lie below kSwordFans
    // and do not cast, while the fans, rings and second phase do.
    EXPECT_EQ(casting, c.phase >= ENE_ETERNAL::kSwordFans) << p;
    EXPECT_EQ(nobra::SpritePool[e->mainSprite].defIndex, kDefEternal) << p;
    // The circle is the one phase here that skips the chooser and goes straight into an arc;
    // either arc is accepted.
    if (c.phase == ENE_ETERNAL::kSwordCircle) {
      EXPECT_TRUE(e->fightPhase == ENE_ETERNAL::kSwordArc || e->fightPhase == ENE_ETERNAL::kSwordArcBack);
    } else {
      EXPECT_EQ(e->fightPhase, ENE_ETERNAL::kChooser) << p;
    }
    ClearWorld();
    e = InFight(-300);
  }
}

// A fight won with knives alone grants record 11; one slash, even one the
// life floor takes back, denies it. The knights and every other summon are
// gone long before the guardian is removed at dying frame 150.
TEST_F(EternalGuardianTest, AKnivesOnlyRunGrantsRecord11AndEverySummonIsGoneBeforeTheRemoval) {
  struct Case {
    bool slash;
    uint8_t recordsDisabled;
    uint8_t record;
  } cases[] = {{false, 0, 1}, {true, 0, 0}, {false, 1, 0}};
  for (const Case& c : cases) {
    // Records and save bytes are not part of the world that ClearWorld empties, so each case sets
    // its own starting values.
    SaveManager.records[11] = 0;
    SaveData.byte(kSaveByteRecordsDisabled) = c.recordsDisabled;
    SaveData.byte(kSaveByteEternalBeaten) = 0;
    ENE_ETERNAL* e = InFight();
    if (c.slash) Strike(e, kAttackSlash, 1);
    while (e->life > 1300) Strike(e, kAttackKnife, 400);
    // Knives alone go 2600, 2200, 1800, 1400, then 1000, which the floor lifts to 1300. After a
    // slash of 1 the same blows end at 999 and are lifted to 1300 too, so both runs meet here.
    EXPECT_EQ(e->life, 1300);
    e->fightPhase = ENE_ETERNAL::kChooser;
    Step();
    while (e->fightPhase == ENE_ETERNAL::kSecondPhase) Step();
    ASSERT_EQ(test::CountObjects<ENE_ETERNAL_KNIGHT>(), 8);
    // Some of every kind alive as it falls.
    SpawnObject<ENE_ETERNAL_SWORD>(kEternalX, 300.0f, ObjRef::Of(e), -100);
    SpawnObject<ENE_ETERNAL_SWORD_ICE>(kEternalX + 100, 600.0f, ObjRef::Of(e));
    SpawnObject<ENE_ETERNAL_KOLTSO>(kEternalX, kEternalY, ObjRef::Of(e), 0.0f, 0);
    while (e->life > 0) Strike(e, kAttackKnife, 400);
    // With the floor gone, four knives take 1300 to 900, 500, 100 and -300.
    ASSERT_EQ(e->fightPhase, ENE_ETERNAL::kDying);
    // The guardian is removed inside the loop below. The handle then turns false, whereas the
    // plain pointer would give no sign of it, so e is read only while the handle holds.
    const ObjRef guardian = ObjRef::Of(e);
    int lastWithSummons = e->counter;
    while (guardian) {
      if (Summons() > 0) lastWithSummons = e->counter;
      // Thirty frames before the removal neither the doors nor the save byte may have changed yet.
      if (e->counter == 120) {
        EXPECT_EQ(doorState(0), 0) << "shut until the finale";
        EXPECT_EQ(SaveData.byte(kSaveByteEternalBeaten), 0);
      }
      Step();
    }
    EXPECT_LE(lastWithSummons, 31) << "swords and knights burst over 30 frames";
    EXPECT_EQ(Summons(), 0);
    EXPECT_EQ(doorState(0), 1);
    EXPECT_EQ(doorState(1), 1);
    EXPECT_EQ(SaveData.byte(kSaveByteEternalBeaten), 1);
    EXPECT_EQ(SaveManager.records[11], c.record) << c.slash << int{c.recordsDisabled};
    EXPECT_FALSE(gamePlayer.gaugeTarget);
    EXPECT_EQ(gamePlayer.scriptedInput, 0u);
    EndStoryTalk();
    ClearWorld();
  }
}

}  // namespace
}  // namespace bosstest
