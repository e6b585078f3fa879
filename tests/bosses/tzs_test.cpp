// The three-bit boss and its bits in the stand-in arena of room 314: the
// wake and the thunder, the flights from bit to bit and their gates, the
// second phase by life or by the bits' loss, the waves of moons and lasers,
// what hurts it, and its fall.
#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/tzs/tzs.h"
#include "bosses/tzs/tzs_attacks.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/screen_fade.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_switch.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/arena_fixture.h"
#include "tests/support/boss_arenas.h"
#include "tests/support/object_probe.h"

namespace {

using test::CountNew;

constexpr float kStandingY = test::kTzsArenaFloorRow * 40 - 34;

// Each test starts with the boss asleep and its exit door shut. Begin can be called again in
// mid-test for a fresh fight, which the tests that loop over cases rely on.
class TzsTest : public bosstest::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    Begin();
  }

  // A fresh arena with the boss and its shut door.
  void Begin() {
    // Clears what an earlier case left behind, the old boss included.
    ClearWorld();
    LoadArena(test::TzsArena());
    std::array<ObjRef, 4> door;
    PlaceDoors(door, test::kTzsArenaFloorRow - 1, {20});
    CloseDoor(door[0]);
    tzs = SpawnObject<BOSS_TZS>(27.0f, 13.0f);
    ASSERT_TRUE(tzs && tzs->alive);
    // The boss holds the reference to its door and opens it through this slot when it falls.
    tzs->doorObjects[kTzsExitDoor] = door[0];
    ref = ObjRef::Of(tzs);
  }

  // Wakes it with the player 190 to its right, then takes him out of the
  // way, and runs the thunder to the first flight.
  void WakeAndThunder() {
    // 190 is just inside the waking distance of 200.
    PutPlayer(tzs->x + 190, kStandingY);
    Step(1);
    ASSERT_EQ(tzs->fightPhase, kTzsThunder);
    // High above the arena, where the thunder cannot reach the player while the fight goes on.
    PutPlayer(tzs->x + 190, -400);
    // The thunder lasts 31 frames, so 40 is enough; callers that need the flight check the phase
    // themselves.
    for (int i = 0; i < 40 && tzs->fightPhase == kTzsThunder; ++i) Step(1);
  }

  // The flight phases are consecutive, one for each bit, so the phase less kTzsAtBit0 is the index
  // of the bit being flown to.
  bool Flying() const { return tzs->fightPhase >= kTzsAtBit0 && tzs->fightPhase < kTzsAtBit0 + kTzsBits; }

  BOSS_TZS* tzs = nullptr;
  ObjRef ref;
};

TEST_F(TzsTest, WakesWithin200WithThunderThenFliesFirstToABottomBit) {
  PutPlayer(tzs->x + 210, kStandingY);
  Step(20);
  EXPECT_EQ(tzs->fightPhase, kTzsWaiting);
  PutPlayer(tzs->x + 190, kStandingY);
  Step(1);
  ASSERT_EQ(tzs->fightPhase, kTzsThunder);
  for (const BOSS_TZS_BIT& bit : tzs->bits) EXPECT_EQ(bit.phase(), kTzsBitShow);
  EXPECT_EQ(tzs->bits[1].command, 101);
  PutPlayer(tzs->x + 190, -400);
  Step(1);
  EXPECT_EQ(test::CountObjects<BOSS_TZS_THUNDER>(), 1);
  EXPECT_EQ(tzs->state, kTzsFighting);
  EXPECT_EQ(SCREEN_FADE.fadeFrom, 0x80FFFFFFu);
  for (const BOSS_TZS_BIT& bit : tzs->bits) EXPECT_EQ(bit.state, 1) << "shown";
  // Starts at 1 because the step above already ran the first thunder frame.
  int frames = 1;
  while (tzs->fightPhase == kTzsThunder && frames < 60) {
    Step(1);
    ++frames;
  }
  EXPECT_EQ(frames, 31);
  // Bits 0 and 2 are the bottom ones and bit 1 is the top one, so either bottom bit may come first
  // but not the top.
  EXPECT_TRUE(tzs->fightPhase == kTzsAtBit0 || tzs->fightPhase == kTzsAtBit0 + 2) << int{tzs->fightPhase};
}

TEST_F(TzsTest, EachArrivalFiresTwoGatesAndTheFlightsKeepToTheBitsStillThere) {
  WakeAndThunder();
  std::set<uint64_t> gates;
  std::vector<int32_t> visits;
  auto fly = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // Read before the step, since the arrival that fires the gates may also choose the next
      // flight and change the phase.
      const int32_t bit = tzs->fightPhase - kTzsAtBit0;
      Step(1);
      const int n = CountNew<BOSS_TZS_HEVENSGATE>(gates);
      if (n == 0) continue;
      // Both gates of an arrival appear in the same frame, so one arrival adds one visit to the
      // list.
      EXPECT_EQ(n, 2);
      visits.push_back(bit);
      for (BOSS_TZS_HEVENSGATE* g : test::FindObjects<BOSS_TZS_HEVENSGATE>())
        if (g->counter == 1) {
          EXPECT_EQ(g->state, bit) << "the bit's own variant";
        }
    }
  };
  fly(1200);
  ASSERT_GE(visits.size(), 5u);
  // The boss does not fly to the same bit twice running while others remain.
  for (size_t i = 1; i < visits.size(); ++i) EXPECT_NE(visits[i], visits[i - 1]) << i;
  // With the two bottom bits gone every flight goes to the top one.
  tzs->bits[0].life = 0;
  tzs->bits[2].life = 0;
  // Lets a flight already bound for a lost bit end before the visits are recorded afresh.
  Step(200);
  visits.clear();
  fly(1000);
  ASSERT_GE(visits.size(), 3u);
  for (const int32_t v : visits) EXPECT_EQ(v, 1);
  EXPECT_TRUE(Flying());
}

TEST_F(TzsTest, LifeAt600ReleasesTheBitsAndSettlesTheBody) {
  WakeAndThunder();
  ASSERT_TRUE(Flying());
  // Setting the life directly stands for the blows that would bring it to the threshold; the next
  // step reacts to it.
  tzs->life = 600;
  Step(1);
  ASSERT_EQ(tzs->fightPhase, kTzsSettling);
  for (const BOSS_TZS_BIT& bit : tzs->bits) EXPECT_EQ(bit.phase(), kTzsBitRelease);
  std::set<uint64_t> shots;
  // Records the gate shots already in the air, so that the later counts hold only those the bits
  // release.
  CountNew<BOSS_TZS_HEVENSGATE_SHOT>(shots);
  // 30 frames from the order, the order's own frame the first.
  Step(28);
  EXPECT_EQ(CountNew<BOSS_TZS_HEVENSGATE_SHOT>(shots), 0);
  Step(1);
  // Each of the three bits releases a ring of 32 shots, 96 in all, on the 30th frame.
  EXPECT_EQ(CountNew<BOSS_TZS_HEVENSGATE_SHOT>(shots), 3 * 32);
  // The bits are part of the boss object, so their fields can still be read after they are gone.
  for (const BOSS_TZS_BIT& bit : tzs->bits) {
    EXPECT_FALSE(bit.alive);
    EXPECT_EQ(bit.phase(), kTzsBitGone);
    EXPECT_EQ(nobra::SpritePool[bit.glowSprite].color.a, 1) << "its glow stays lit";
  }
  // 30 frames have passed since the order, so this is frame 121, with the body at its resting
  // place; the next frame begins the waves.
  Step(91);
  EXPECT_EQ(tzs->fightPhase, kTzsSettling);
  EXPECT_NEAR(tzs->x, kTzsSettleX, 0.01);
  EXPECT_NEAR(tzs->y, kTzsSettleY, 0.01);
  Step(1);
  EXPECT_EQ(tzs->fightPhase, kTzsMoonsAndLasers);
}

TEST_F(TzsTest, WithEveryBitDestroyedTheNextChoiceClampsLifeTo600) {
  WakeAndThunder();
  for (BOSS_TZS_BIT& bit : tzs->bits) bit.life = 0;
  Step(1);
  for (const BOSS_TZS_BIT& bit : tzs->bits) EXPECT_FALSE(bit.alive);
  // Losing the bits does not break off the flight under way. The change of phase waits until the
  // boss next chooses where to fly.
  EXPECT_TRUE(Flying());
  int frames = 0;
  while (Flying() && frames < 200) {
    Step(1);
    ++frames;
  }
  EXPECT_EQ(tzs->fightPhase, kTzsSettling);
  EXPECT_EQ(tzs->life, 600) << "clamped, never hit";
  EXPECT_EQ(test::CountObjects<BOSS_TZS_HEVENSGATE_SHOT>(), 0) << "destroyed bits release nothing";
}

TEST_F(TzsTest, TheSecondPhaseSendsMoonsAndLaserRowsOnItsCycle) {
  WakeAndThunder();
  tzs->life = 600;
  for (int i = 0; i < 200 && tzs->fightPhase != kTzsMoonsAndLasers; ++i) Step(1);
  ASSERT_EQ(tzs->fightPhase, kTzsMoonsAndLasers);
  struct Wave {
    int32_t counter;
    int moons;
    int laserRows;
  };
  // The cycle is 300 frames long, so the last three entries repeat the first three: 300 as 0, 360
  // as 60, 510 as 210.
  const Wave waves[] = {{0, 16, 0}, {60, 0, 5}, {210, 0, 6}, {300, 16, 0}, {360, 0, 5}, {510, 0, 6}};
  std::set<uint64_t> moons, lasers;
  for (const Wave& w : waves) {
    SCOPED_TRACE(w.counter);
    while (tzs->counter != w.counter) Step(1);
    // These two calls only mark what is already there, so the count after the step holds just this
    // frame's moons.
    CountNew<BOSS_TZS_MOON>(moons);
    CountNew<BOSS_TZS_LASERSHOT>(lasers);
    const std::set<uint64_t> before = lasers;
    Step(1);
    EXPECT_EQ(CountNew<BOSS_TZS_MOON>(moons), w.moons);
    // A row has many segments at one height, so the distinct y values of segments in their first
    // frame give the number of rows fired.
    std::set<float> rows;
    for (BOSS_TZS_LASERSHOT* s : test::FindObjects<BOSS_TZS_LASERSHOT>())
      if (s->counter == 1) rows.insert(s->y);
    EXPECT_EQ(static_cast<int>(rows.size()), w.laserRows);
    if (w.moons > 0)
      for (BOSS_TZS_MOON* m : test::FindObjects<BOSS_TZS_MOON>())
        if (m->counter == 1) {
          // The moons' turn changes from one cycle to the next, 0 in the first wave and 1 in the
          // second.
          EXPECT_EQ(m->turn, w.counter == 0 ? 0 : 1);
        }
  }
}

TEST_F(TzsTest, BlowsLandOnlyInTheFlightsAndTheSecondPhaseAndNeverAsASunBlast) {
  struct Case {
    const char* when;
    int32_t kind;
    bool hurts;
  };
  const Case cases[] = {
      {"asleep", kAttackSlash, false},    {"thunder", kAttackSlash, false},  {"flight", kAttackSlash, true},
      {"flight", kAttackSunBlast, false}, {"settling", kAttackSlash, false}, {"waves", kAttackSlash, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.when) + " " + std::to_string(k.kind));
    Begin();
    const std::string when = k.when;
    if (when != "asleep") {
      PutPlayer(tzs->x + 190, kStandingY);
      // This frame wakes the boss; with no further steps the thunder case strikes it in that
      // phase.
      Step(1);
      PutPlayer(tzs->x + 190, -400);
    }
    // Passes the 31 thunder frames, so the boss is in flight.
    if (when == "flight") Step(40);
    if (when == "settling" || when == "waves") {
      Step(40);
      tzs->life = 600;
      // Settling takes a little over 120 frames: 10 is well inside it and 130 is past it, in the
      // waves.
      Step(when == "settling" ? 10 : 130);
    }
    // Taken after the life was set to 600, so only the blow can make the difference.
    const int32_t life = tzs->life;
    auto* blow = SpawnObject<enemytest::TestAttack>(k.kind, 100, 5, tzs->x, tzs->y, 30);
    ASSERT_NE(blow, nullptr);
    Step(1);
    blow->alive = 0;
    EXPECT_EQ(tzs->life < life, k.hurts);
  }
}

// A bit takes blows only once shown and until it releases its ring:
// dormant and releasing it is intangible, and no sun blast ever reaches it.
TEST_F(TzsTest, ABitTakesBlowsOnlyBetweenItsShowingAndItsRelease) {
  struct Case {
    const char* when;
    uint8_t phase;
    int32_t kind;
    bool hurts;
  };
  const Case cases[] = {
      {"dormant", kTzsBitDormant, kAttackSlash, false},    {"shown", kTzsBitShow, kAttackSlash, true},
      {"shown", kTzsBitShow, kAttackSunBlast, false},      {"firing", kTzsBitShow + 1, kAttackSlash, true},
      {"releasing", kTzsBitShow + 2, kAttackSlash, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.when) + " " + std::to_string(k.kind));
    Begin();
    BOSS_TZS_BIT& bit = tzs->bits[1];
    // The phase is ordered directly, without waking the boss, so each case sees one phase of the
    // bit by itself.
    bit.Order(k.phase);
    Step(2);
    ASSERT_TRUE(bit.alive);
    ASSERT_EQ(bit.phase(), k.phase);
    const int32_t life = bit.life;
    // The lowest life over six frames is kept, so a loss counts even if the bit's life goes up
    // again afterwards. With the two frames before, that is 8 in all, well within the 30 a release
    // takes.
    int32_t lowest = life;
    for (int frame = 0; frame < 6; ++frame) {
      auto* blow = SpawnObject<enemytest::TestAttack>(k.kind, 100, 1, bit.x, bit.y, 30);
      ASSERT_NE(blow, nullptr);
      Step(1);
      blow->alive = 0;
      lowest = std::min(lowest, bit.life);
    }
    EXPECT_EQ(lowest < life, k.hurts);
  }
}

TEST_F(TzsTest, TheFallOpensTheDoorAndLeavesSegment41AndTwoSwitchesAtFrame120) {
  WakeAndThunder();
  // Cleared first, so that the 1 found later can only come from this fall.
  SaveData.byte(kSaveByteTzsBeaten) = 0;
  tzs->life = 0;
  Step(1);
  ASSERT_EQ(tzs->fightPhase, kTzsFalling);
  EXPECT_EQ(tzs->state, kTzsFallen);
  // With the step that began the fall this makes 119 frames, the last at which nothing has been
  // given yet.
  Step(118);
  EXPECT_EQ(SaveData.byte(kSaveByteTzsBeaten), 0);
  EXPECT_EQ(doorState(0), 0);
  EXPECT_EQ(test::CountObjects<ITEM_SEGMENT>(), 0);
  Step(1);
  EXPECT_EQ(SaveData.byte(kSaveByteTzsBeaten), 1);
  EXPECT_EQ(doorState(0), 1);
  const auto segments = test::FindObjects<ITEM_SEGMENT>();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->pickupIndex, 41);
  // Column times 40 plus 20 is the middle of a tile, here x 1100 and y 500. The switches stand two
  // tiles to either side, at 1020 and 1180.
  EXPECT_FLOAT_EQ(segments[0]->x, 27 * 40 + 20);
  EXPECT_FLOAT_EQ(segments[0]->y, 12 * 40 + 20);
  const auto switches = test::FindObjects<OBJ_SWITCH>();
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_FLOAT_EQ(switches[0]->x, 25 * 40 + 20);
  EXPECT_FLOAT_EQ(switches[1]->x, 29 * 40 + 20);
  // Frame 179 of the fall; the boss outlives the rewards by almost 60 frames.
  Step(59);
  EXPECT_TRUE(ref);
  Step(1);
  EXPECT_FALSE(ref) << "removed at frame 180";
}

}  // namespace
