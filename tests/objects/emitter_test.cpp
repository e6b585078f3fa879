// Electric emitters and their beams: where a beam ends, whom it hurts, what a
// stamp in its way changes, and the power that drives it.
#include <gtest/gtest.h>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/world.h"
#include "objects/obj_emitter.h"
#include "tests/objects/gimmick_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"

namespace gimmicktest {
namespace {

constexpr float kEmitterY = 2 * 40 + 19;

bool Hurt(const MY_STATUS& player) { return (player.moveFlags & kMoveHurt) != 0; }

// Column 10 ends on the wall floor; column 20 has no chip at all; column 25
// has a platform (the player's only) above the floor.
TEST_F(GimmickTest, ABeamEndsOnTheFirstChipThatStopsShots) {
  RoomRows rows = OpenRoom();
  rows[10][20] = rows[11][20] = '.';
  rows[5][25] = '-';
  LoadRoom(rows);
  Place(TileX(2), kStandY);
  struct Case {
    float column;
    float endY;
  };
  for (Case c : {Case{10, 400}, Case{25, 400}, Case{20, kEmitterY + 10000}}) {
    SCOPED_TRACE(c.column);
    ENE_ELELINER_SHOT* beam = SpawnObject<ENE_ELELINER_SHOT>(TileX(c.column), kEmitterY, 0);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->alive, 0) << "done within its constructor";
    EXPECT_EQ(beam->y, c.endY);
    const int32_t slot = beam->tableSlot;
    UpdateWorld();
    EXPECT_EQ(OBJ_TABLE[slot], nullptr);
  }
}

// The emitter of tile (10, 2) and the player under it, or beside it; with
// the power off only the emitter's body hurts (tile (10, 9) touches him).
TEST_F(GimmickTest, TheEmitterHurtsThroughItsBeamWhilePoweredAndThroughItsBodyAlways) {
  struct Case {
    const char* what;
    bool power;
    float tileY;
    float playerX;
    bool hurt;
  };
  const Case cases[] = {
      {"under a live beam", true, 2, TileX(10), true},
      {"beside it", true, 2, TileX(10) + 40, false},
      {"under a dead beam", false, 2, TileX(10), false},
      {"against the body, power off", false, 9, TileX(10), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    SaveData.byte(kSaveBytePowerOn) = c.power;
    Place(c.playerX, kStandY);
    const int32_t life = p.life;
    ENE_ELELINER* emitter = SpawnObject<ENE_ELELINER>(10.0f, c.tileY);
    ASSERT_TRUE(emitter && emitter->alive);
    Step();
    EXPECT_EQ(Hurt(p), c.hurt);
    EXPECT_EQ(p.life, c.hurt ? life - 1 : life);
    EXPECT_EQ(test::CountObjects<ENE_ELELINER_SHOT>(), 0) << "no beam outlives its frame";
  }
}

TEST_F(GimmickTest, BeamsStopInTheFirstFrameWithoutPower) {
  SaveData.byte(kSaveBytePowerOn) = 1;
  ENE_ELELINER* emitter = SpawnObject<ENE_ELELINER>(10.0f, 2.0f);
  Target* below = SpawnObject<Target>(kWordAttack, TileX(10), 300.0f);
  ASSERT_TRUE(emitter && below);
  Step();
  const size_t touches = below->touchedBy.size();
  EXPECT_GT(touches, 0u);
  SaveData.byte(kSaveBytePowerOn) = 0;
  Run(3);
  EXPECT_EQ(below->touchedBy.size(), touches);
}

// A beam ending on a stud (a chip that stops shots only) sparks at its top,
// 20 px down into its tile: his head 12 px below that top is hurt, 52 px is
// not.
TEST_F(GimmickTest, ABeamsEndSparkReachesIntoTheStudItEndsOn) {
  for (const int studRow : {8, 7}) {
    SCOPED_TRACE(studRow);
    ClearWorld();
    MapFileRecord room = maptest::RoomFromRows(OpenRoom());
    maptest::CellAt(room, 10, studRow) = {0, 14, 10, 0};
    ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
    Place(TileX(10), kStandY);
    const int32_t life = p.life;
    ENE_ELELINER_SHOT* beam = SpawnObject<ENE_ELELINER_SHOT>(TileX(10), kEmitterY, 0);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->y, static_cast<float>(studRow * 40));
    EXPECT_EQ(p.life, studRow == 8 ? life - 1 : life);
  }
}

// A stamp in the beam's way keeps it from the objects further down, not from
// the player.
TEST_F(GimmickTest, AStampInTheBeamShieldsObjectsButNotThePlayer) {
  for (bool stamp : {false, true}) {
    SCOPED_TRACE(stamp);
    ClearWorld();
    Place(TileX(10), kStandY);
    const int32_t life = p.life;
    Strike* stamper = stamp ? SpawnObject<Strike>(kAttackStamp, TileX(10), 200.0f, 10.0f, 5) : nullptr;
    Target* below = SpawnObject<Target>(kWordAttack, TileX(10), 300.0f);
    SpawnObject<ENE_ELELINER_SHOT>(TileX(10), kEmitterY, 0);
    EXPECT_EQ(below->touchedBy.empty(), stamp);
    if (stamper) {
      EXPECT_EQ(stamper->answeredBy.size(), 1u) << "and no object after it, itself included";
    }
    EXPECT_EQ(p.life, life - 1);
  }
}

}  // namespace
}  // namespace gimmicktest
