// The machinery's guardians and the sword: the action scripts as the
// commands they write by counter, the turn to the harder script once alone,
// the appearance and the fall, and the sword's sweeps, throws and poses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/machinery/machinery_guardians.h"
#include "bosses/machinery/machinery_parts.h"
#include "bosses/machinery/machinery_shield.h"
#include "bosses/machinery/machinery_sword.h"
#include "bosses/machinery/machinery_swords.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/machinery_arena.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

// A command written into a weapon, at the guardian's counter.
struct Order {
  // The guardian's counter as it stood before the Update that wrote the command.
  int at;
  int command;
  // The value written into the weapon's counter. 0 starts the command at its beginning, -60 sets
  // it sixty frames before that, and 56 leaves a sword swing four frames of wind-up.
  int counter;
  bool operator==(const Order&) const = default;
};

// Lets gtest print an Order readably when two lists differ. It has to be in the namespace of Order
// to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Order& o) {
  return os << "{" << o.at << ", " << o.command << ", " << o.counter << "}";
}

class MachineryGuardiansTest : public MachineryTest {
 protected:
  // A guardian at (900, 400), woken and through its appearance.
  template <class T>
  T* Appeared() {
    T* g = SpawnObject<T>(900.0f, 400.0f);
    EXPECT_NE(g, nullptr);
    g->state = kGuardianAppearing;
    // Long enough for the whole appearance; the state check on the next line fails if the
    // appearance is made longer than this.
    Step(32);
    EXPECT_EQ(g->state, kGuardianFighting);
    return g;
  }
};

// Each case runs one action for its full length and records what the guardian writes into its
// weapon. The expected follow-up action and a counter back at 0 together show that the action
// ended on exactly the last frame.
TEST_F(MachineryGuardiansTest, TheActionScriptsWriteTheirCommandsAtTheirCounters) {
  struct Case {
    const char* what;
    bool swordBearer;
    uint8_t action;
    int32_t state;
    int frames;
    std::vector<Order> orders;
    uint8_t next;
  };
  // The random swing of action 1, drawn at u = 60 of each 130.
  platform::CrtRandom draws;
  // Same seed as the crtSrand call in the loop, so this generator foretells the guardian's draws.
  // Each gives 2, 3 or 4, the three swings. They are taken in the order the guardian draws them;
  // another draw in its Update before these would shift the expected commands.
  draws.seed(9);
  const int first = 2 + draws.next() % 3;
  const int second = 2 + draws.next() % 3;
  // The random swings come at 60 and 60 + 130 = 190. When the partner falls during the quick
  // swings, the orders stay the same and only the next action differs, 3 instead of 1: the action
  // is played out before the guardian turns. Once alone, the sword bearer alternates between 4 and
  // 5, while the shield bearer repeats 4.
  const Case cases[] = {
      {"sword: approach and a random swing", true, 1, kGuardianFighting, 260, {{60, first, 0}, {190, second, 0}}, 2},
      {"sword: three quick swings",
       true,
       2,
       kGuardianFighting,
       200,
       {{30, 5, 0}, {150, 2, 56}, {170, 3, 56}, {190, 4, 56}},
       1},
      {"sword: the partner fell during the swings",
       true,
       2,
       kGuardianAlone,
       200,
       {{30, 5, 0}, {150, 2, 56}, {170, 3, 56}, {190, 4, 56}},
       3},
      {"sword: turning alone", true, 3, kGuardianAlone, 260, {{0, 6, 0}}, 4},
      {"sword: alone, a random swing", true, 4, kGuardianAlone, 260, {{60, first, 0}, {190, second, 0}}, 5},
      {"sword: alone, the charge", true, 5, kGuardianAlone, 260, {{60, 7, 2}, {120, 9, 0}, {140, 8, 0}}, 4},
      {"shield: raising the shield", false, 1, kGuardianFighting, 240, {{0, 2, 0}}, 2},
      {"shield: approach", false, 2, kGuardianFighting, 240, {}, 2},
      {"shield: the partner fell", false, 2, kGuardianAlone, 240, {}, 3},
      {"shield: turning alone", false, 3, kGuardianAlone, 300, {{0, 4, -60}}, 4},
      {"shield: alone, approach and fire", false, 4, kGuardianAlone, 240, {{200, 3, 0}}, 4},
  };
  PutPlayer(600, kMachineryStandingY);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    // The first branch is cast to the base class because the two guardian types are unrelated
    // pointers to the conditional operator, which needs a common type.
    MachineryGuardian* g = c.swordBearer ? static_cast<MachineryGuardian*>(Appeared<BOSS_MACHINERY_SWORDMAN>())
                                         : Appeared<BOSS_MACHINERY_GUARDMAN>();
    // Only the guardian runs: what it wrote is read before the weapon acts.
    OBJ_STATUS* w = g->weapon.get();
    // The command is read through the weapon's own class: the first cast gives null for a shield
    // core, and the second line then reads that one.
    auto readCommand = [&] {
      if (auto* s = dynamic_cast<BOSS_MACHINERY_SWORDMAN_SWORD*>(w)) return static_cast<int>(s->command);
      return static_cast<int>(dynamic_cast<BOSS_MACHINERY_GUARDMAN_SHILEDCORE*>(w)->command);
    };
    g->action = c.action;
    g->counter = 0;
    g->state = c.state;
    // Seeded after the appearance has run, so numbers drawn up to here cannot shift the swings.
    platform::crtSrand(9);
    // A marker that no expected order uses as its counter. The weapon's own Update does not run in
    // this loop, so a changed value means the guardian wrote a command.
    w->counter = 12345;
    std::vector<Order> orders;
    for (int frame = 0; frame < c.frames; ++frame) {
      // Read before Update, which moves the counter on; a command written in the first frame is
      // thus listed at 0.
      const int at = g->counter;
      g->Update();
      if (w->counter != 12345) {
        orders.push_back({at, readCommand(), w->counter});
        // The marker is put back so that the next write shows too, even with the same value, as
        // with the three swings that all write 56.
        w->counter = 12345;
      }
    }
    EXPECT_EQ(orders, c.orders);
    EXPECT_EQ(g->action, c.next);
    EXPECT_EQ(g->counter, 0);
  }
}

TEST_F(MachineryGuardiansTest, TurningAloneTheyTakeNoHitsAndLeaveTheirWeaponAlone) {
  auto* swordBearer = Appeared<BOSS_MACHINERY_SWORDMAN>();
  auto* shieldBearer = Appeared<BOSS_MACHINERY_GUARDMAN>();
  swordBearer->action = 3;
  shieldBearer->action = 3;
  swordBearer->counter = shieldBearer->counter = 0;
  // Brings both guardians well into their turn before the attacks land.
  Step(60);
  for (MachineryGuardian* g :
       {static_cast<MachineryGuardian*>(swordBearer), static_cast<MachineryGuardian*>(shieldBearer)}) {
    SpawnObject<TestAttack>(kAttackSlash, 100, 1, g->x, g->y, 30.0f);
  }
  Step(2);
  EXPECT_EQ(swordBearer->life, 1200);
  EXPECT_EQ(shieldBearer->life, 1200);
  // 60 + 2 + 260 = 322 frames, past the end of both turns, which last 260 frames for the sword
  // bearer and 300 for the shield bearer.
  Step(260);
  EXPECT_EQ(swordBearer->sword()->state, kSwordAlone);
  EXPECT_EQ(shieldBearer->core()->state, kGuardianAlone);
}

TEST_F(MachineryGuardiansTest, DormantTheyNeitherShowMoveNorTakeHitsThenAppear) {
  auto* g = SpawnObject<BOSS_MACHINERY_SWORDMAN>(900.0f, 400.0f);
  PutPlayer(600, kMachineryStandingY);
  // Action 1 makes the sword bearer approach the player, so a guardian that ran its script while
  // dormant would leave x = 900 within the 40 frames.
  g->action = 1;
  SpawnObject<TestAttack>(kAttackSlash, 100, 1, g->x, g->y, 60.0f);
  Step(40);
  EXPECT_EQ(g->x, 900);
  EXPECT_EQ(g->life, 1200);
  EXPECT_EQ(nobra::SpritePool[g->mainSprite].color.a, 0);
  // Takes back the action forced above, so the appearance begins from action 0.
  g->action = 0;
  g->state = kGuardianAppearing;
  Step();
  EXPECT_EQ(nobra::SpritePool[g->mainSprite].color.a, 1);
  EXPECT_EQ(g->sword()->state, kSwordPaired) << "its weapon wakes with it";
}

TEST_F(MachineryGuardiansTest, AFallenGuardianBurstsFellsItsWeaponAndStaysUnseen) {
  auto* g = Appeared<BOSS_MACHINERY_GUARDMAN>();
  auto* core = g->core();
  g->action = 2;
  g->life = 0;
  // The count so far is subtracted later, so only the bursts of this fall are measured.
  const int bursts = sounds.starts(kSeWreckBurst);
  Step();
  EXPECT_EQ(g->action, kGuardianFalling);
  EXPECT_EQ(g->state, kSpent);
  EXPECT_EQ(core->state, kSpent);
  Step(180);
  EXPECT_EQ(g->action, kGuardianFallen);
  EXPECT_EQ(nobra::SpritePool[g->mainSprite].color.a, 0);
  // The fall has run for 1 + 180 = 181 frames; bursts at 0, 4, 8 and so on up to 180 make 180 / 4
  // + 1 = 46.
  EXPECT_EQ(sounds.starts(kSeWreckBurst) - bursts, 46) << "a burst every 4 frames";
  EXPECT_TRUE(ObjRef::Of(g)) << "it stays until the room is left";
}

// ---- The sword.

class MachinerySwordTest : public MachineryGuardiansTest {
 protected:
  void SetUp() override {
    MachineryGuardiansTest::SetUp();
    PutPlayer(600, kMachineryStandingY);
    // The wall test measures the spacing of the thrown swords by this scale, so it is set to match
    // the height the player stands at.
    gamePlayer.ringScale = RingScaleAt(kMachineryStandingY);
    bearer = Appeared<BOSS_MACHINERY_SWORDMAN>();
    sword = bearer->sword();
  }
  // The command's action frame now, with the sword's own update only.
  void ActAt(uint8_t command, int32_t counter) {
    // Jumps straight to a chosen frame of a command. As the bearer is not updated, it cannot
    // overwrite the command, and the objects the sword spawns can be counted before they move or
    // expire.
    sword->command = command;
    sword->counter = counter;
    sword->Update();
  }

  BOSS_MACHINERY_SWORDMAN* bearer = nullptr;
  BOSS_MACHINERY_SWORDMAN_SWORD* sword = nullptr;
};

TEST_F(MachinerySwordTest, ASweepLeavesSixteenHitAreasAndAPairedThrowOneSword) {
  ActAt(kSwordSwingDown, 61);
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_SWORDMAN_SWORD_SWING>(), kSwordSweepSteps);
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_S_SWORD>(), 1);
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT>(), 0);
  const SwordPose p = sword->Pose();
  EXPECT_FLOAT_EQ(p.x, 10);
  EXPECT_FLOAT_EQ(p.y, 31);
  // 0.4363323 radians are 25 degrees.
  EXPECT_NEAR(p.angle, 0.4363323f, 1e-5);
}

TEST_F(MachinerySwordTest, AloneEveryThrowIsAWallOfSevenSixtyRingScalesApart) {
  // Set by hand: the same throw that gives one sword while paired gives seven in this state.
  sword->state = kSwordAlone;
  ActAt(kSwordThrust, 61);
  std::vector<BOSS_MACHINERY_S_SWORD*> wall = test::FindObjects<BOSS_MACHINERY_S_SWORD>();
  ASSERT_EQ(wall.size(), 7u);
  const float spacing = 60 * gamePlayer.ringScale;
  // Compares neighbours in the list, so it also needs the swords to be found in their order along
  // the wall.
  for (size_t i = 1; i < wall.size(); ++i) {
    EXPECT_NEAR(std::hypot(wall[i]->startX - wall[i - 1]->startX, wall[i]->startY - wall[i - 1]->startY), spacing,
                1e-2);
    EXPECT_EQ(nobra::SpritePool[wall[i]->mainSprite].angle, nobra::SpritePool[wall[0]->mainSprite].angle);
  }
}

TEST_F(MachinerySwordTest, PosesAfterTheSweepsAndTheShotsOfTheAloneSwings) {
  struct Case {
    uint8_t command;
    int32_t actionFrame;
    float x, y;
    int shots;
  };
  // The world is not cleared between the cases, so what earlier ones spawned is still there; the
  // counts are therefore taken as differences. The rising swing and the dash cut act on frame 0,
  // without the wind-up that precedes the other two.
  for (const Case c : {Case{kSwordSwingUp, 61, 20, -50, 0}, Case{kSwordTurnAlone, 161, 10, 31, 0},
                       Case{kSwordRisingSwing, 0, 10, -50, 8}, Case{kSwordDashCut, 0, 35, 10, 0}}) {
    SCOPED_TRACE(c.command);
    const int before = test::CountObjects<BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT>();
    const int swings = test::CountObjects<BOSS_MACHINERY_SWORDMAN_SWORD_SWING>();
    ActAt(c.command, c.actionFrame);
    EXPECT_FLOAT_EQ(sword->Pose().x, c.x);
    EXPECT_FLOAT_EQ(sword->Pose().y, c.y);
    EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT>() - before, c.shots);
    EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_SWORDMAN_SWORD_SWING>() - swings, kSwordSweepSteps);
  }
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_S_DSLASH>(), 1) << "the turn alone cuts the screen";
}

TEST_F(MachinerySwordTest, AWindUpEasesFromWhereverTheSwordIsAndAQuickOneTakesFourFrames) {
  ActAt(kSwordThrust, 0);
  // With the update inside ActAt this makes 30, about half of the wind-up before the thrust acts
  // at 61.
  for (int i = 0; i < 29; ++i) sword->Update();
  const SwordPose midway = sword->Pose();
  EXPECT_GT(midway.x, -65);
  EXPECT_LT(midway.x, 28);
  // Restarted mid-way as a quick swing down: four frames to its pose.
  sword->command = kSwordSwingDown;
  // The value the bearer writes for its quick swings. Three updates must leave the sword short of
  // the pose and the fourth must bring it there exactly.
  sword->counter = 56;
  for (int i = 0; i < 3; ++i) {
    sword->Update();
    EXPECT_NE(sword->Pose().y, -55) << i;
  }
  sword->Update();
  EXPECT_FLOAT_EQ(sword->Pose().x, 0);
  EXPECT_FLOAT_EQ(sword->Pose().y, -55);
  // 3.490659 radians are 200 degrees.
  EXPECT_NEAR(sword->Pose().angle, 3.490659f, 1e-5);
}

TEST_F(MachinerySwordTest, ItFallsWithItsBearerAndStaysUnseen) {
  // The sword has to notice the change in its bearer by itself, within the next frame.
  bearer->state = kSpent;
  Step();
  EXPECT_EQ(sword->state, kSpent);
  Step(181);
  EXPECT_EQ(sword->command, kSwordFallen);
  EXPECT_EQ(nobra::SpritePool[sword->mainSprite].color.a, 0);
}

}  // namespace
}  // namespace bosstest
