// SEIN orbs and the obelisks that let them out.
#include <gtest/gtest.h>

#include "core/world/obj_table.h"
#include "objects/obj_obelisk.h"
#include "objects/obj_orb.h"
#include "tests/objects/world_frame_fixture.h"
#include "tests/support/object_probe.h"

namespace objectstest {
namespace {

using OrbTest = ObjectsTest;

// Column 20 and row 8 have their centre at (820, 340).
constexpr int32_t kColumn = 20;
constexpr int32_t kRow = 8;

// A player already within reach is noticed only once the orb has stopped.
TEST_F(OrbTest, WaitsOutItsLaunchBeforeHoming) {
  PlacePlayer(TileCentre(kColumn) + 100, TileCentre(kRow));
  OBJ_MAL* orb = SpawnObject<OBJ_MAL>(TileCentre(kColumn), TileCentre(kRow), 0.0f);
  // This stops on the last launch frame. The next single frame must bring both the change of state
  // and the sound.
  Frames(kOrbLaunchFrames);
  EXPECT_EQ(orb->state, kOrbLaunched);
  EXPECT_EQ(sounds.starts(kSeOrbNotices), 0);
  Frame();
  EXPECT_EQ(orb->state, kOrbHoming);
  EXPECT_EQ(sounds.starts(kSeOrbNotices), 1);
}

TEST_F(OrbTest, HomesInAndIsCollectedEvenWithNoSeinToGive) {
  struct Case {
    const char* what;
    int32_t sein, seinMax;
    int32_t after;
  };
  // An orb is worth 5 SEIN, capped at the maximum: 50 becomes 55, 298 + 5 stops at 300, and with a
  // maximum of 0 nothing is added though the orb is still used up.
  const Case cases[] = {{"room to spare", 50, 300, 55}, {"near the top", 298, 300, 300}, {"no SEIN yet", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    PlacePlayer(TileCentre(kColumn) + 100, TileCentre(kRow));
    // These follow PlacePlayer because it resets the player.
    p.sein = c.sein;
    p.seinMax = c.seinMax;
    SpawnObject<OBJ_MAL>(TileCentre(kColumn), TileCentre(kRow), 0.0f);
    // The frame limit makes an orb that never arrives fail the check below instead of looping for
    // ever.
    for (int i = 0; i < 120 && test::CountObjects<OBJ_MAL>() > 0; ++i) Frame();
    EXPECT_EQ(test::CountObjects<OBJ_MAL>(), 0);
    EXPECT_EQ(p.sein, c.after);
  }
}

// The orb takes the shorter way round, across the ring's seam.
TEST_F(OrbTest, HomesAcrossTheSeam) {
  // From x 30 he is 40 pixels away across the seam, and nearly the whole ring the other way.
  PlacePlayer(static_cast<float>(gameMap.circumference) - 10, TileCentre(kRow));
  p.seinMax = 100;
  SpawnObject<OBJ_MAL>(30.0f, TileCentre(kRow), 0.0f);
  for (int i = 0; i < 60 && test::CountObjects<OBJ_MAL>() > 0; ++i) Frame();
  EXPECT_EQ(test::CountObjects<OBJ_MAL>(), 0);
  EXPECT_EQ(p.sein, 5);
}

TEST_F(OrbTest, AnObeliskLetsOutAnOrbPerRehitInterval) {
  struct Case {
    const char* what;
    ATTACK_KIND kind;
    int32_t seinMax;
    int orbs;
  };
  // A slash re-hits every ten frames: hits in frames 1, 12 and 23 of 25.
  const Case cases[] = {{"slash", kAttackSlash, 100, 3},
                        {"sun blast", kAttackSunBlast, 100, 0},
                        {"no SEIN capacity", kAttackSlash, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    // SetUp left the player near tile (2, 2), far from column 20, so no orb is collected before
    // the count.
    p.seinMax = c.seinMax;
    SpawnObject<OBJ_MALOBE>(kColumn, kRow);
    StillAttack* attack = Attack(c.kind, TileCentre(kColumn), TileCentre(kRow), 10);
    Frames(25);
    EXPECT_EQ(test::CountObjects<OBJ_MAL>(), c.orbs);
    // With no SEIN capacity the obelisk still answers all three slashes but lets nothing out,
    // while a sun blast is not answered at all.
    EXPECT_EQ(attack->answered, c.kind == kAttackSunBlast ? 0 : 3);
  }
}

}  // namespace
}  // namespace objectstest
