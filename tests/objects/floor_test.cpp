// Moving floors and floor walls: the wait, the move until blocked, the
// push-out and the way back; riding one; what touches a floor wall.
#include <gtest/gtest.h>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "objects/obj_elewall.h"
#include "objects/obj_floor.h"
#include "player/shotknife_obj.h"
#include "tests/objects/gimmick_fixture.h"
#include "tests/support/object_probe.h"

namespace gimmicktest {
namespace {

// Row 6 between walls at columns 5 and 15: a one-tile floor from column 10
// runs between x 220 and 580.
RoomRows Track() {
  RoomRows rows = OpenRoom();
  rows[6][5] = rows[6][15] = '#';
  return rows;
}

TEST_F(GimmickTest, AFloorWaitsMovesUntilBlockedAndStopsOrTurnsBack) {
  LoadRoom(Track());
  // Parks the player at x 1020, well away from the track, so that he neither rides the floor nor
  // gets in its way.
  Place(TileX(25), kStandY);
  for (uint8_t repeat : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(repeat);
    ClearWorld();
    OBJ_FLOOR* floor = SpawnObject<OBJ_FLOOR>(10.0f, 6.0f, 2.0f, 0.0f, 1, repeat, 4);
    ASSERT_NE(floor, nullptr);
    for (int i = 0; i < 60; ++i) UpdateWorld();
    EXPECT_EQ(floor->x, TileX(10)) << "sixty frames of waiting";
    EXPECT_EQ(floor->moveX, 0);
    // The 61st update makes the first move, 420 to 422. moveX is the distance covered in this
    // update, while velocityX is the speed and direction the floor will use next.
    UpdateWorld();
    EXPECT_EQ(floor->x, TileX(10) + 2);
    EXPECT_EQ(floor->moveX, 2);

    // Starts at 1 for the move just made. From 420 to 580 at 2 pixels a frame takes 80 moves, so
    // the limit of 200 only keeps a floor that never stops from hanging the test.
    int frames = 1;
    while (floor->moveX != 0 && frames < 200) {
      UpdateWorld();
      ++frames;
    }
    EXPECT_EQ(floor->x, 580) << "pushed out flush against the wall";
    // The direction is turned at the block for both kinds. With repeat 0 the floor simply never
    // uses it.
    EXPECT_EQ(floor->velocityX, -2);
    if (repeat == 0) {
      EXPECT_EQ(floor->state, 1);
      for (int i = 0; i < 300; ++i) UpdateWorld();
      EXPECT_EQ(floor->x, 580) << "stopped for good";
      EXPECT_EQ(floor->moveX, 0);
      continue;
    }
    // 59 and not 60, because the update that met the wall already stood still and counts as the
    // first frame of the wait.
    for (int i = 0; i < 59; ++i) UpdateWorld();
    EXPECT_EQ(floor->x, 580) << "the same wait at the end";
    UpdateWorld();
    EXPECT_EQ(floor->x, 578);
    while (floor->moveX != 0 && frames < 600) {
      UpdateWorld();
      ++frames;
    }
    // The wall of column 5 ends at x 240, and half the floor's width of 40 puts its centre at 260.
    EXPECT_EQ(floor->x, 260) << "and back to the other wall";
    EXPECT_EQ(floor->velocityX, 2);
  }
}

// Three tiles moving outward onto floor stops: the box is 60 wide either
// side, the pictures sit on the three tile centres, and the push-out works
// on y as on x.
TEST_F(GimmickTest, AWideFloorMovesItsPicturesOnTileCentres) {
  RoomRows rows = Track();
  rows[8].replace(9, 3, "|||");
  LoadRoom(rows);
  Place(TileX(25), kStandY);
  // The floor starts at y 140 and moves 3 a frame, which does not divide the 160 pixels to its
  // stop: 53 moves reach 299 and the next would reach 302. Only the push-out brings it to 300,
  // half its height above the top of row 8 at 320.
  OBJ_FLOOR* floor = SpawnObject<OBJ_FLOOR>(10.0f, 3.0f, 0.0f, 3.0f, 3, uint8_t{0}, 0x204);
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->halfWidth, 60);
  EXPECT_EQ(floor->halfHeight, 20);
  for (int i = 0; i < 300 && floor->state == 0; ++i) UpdateWorld();
  EXPECT_EQ(floor->y, 300) << "on the floor stops of row 8";
  UpdateWorld();
  for (uint32_t i = 0; i < 3; ++i) {
    // The offsets are -40, 0 and 40 from the floor's centre, one tile apart.
    const RingPoint at = ProjectToRing(floor->x - 40 + 40.0f * static_cast<float>(i), floor->y);
    const nobra::Sprite& picture = nobra::SpritePool[floor->hitSprites[i]];
    EXPECT_NEAR(picture.pos.x, at.screenX, 0.01f) << i;
    EXPECT_NEAR(picture.pos.y, at.screenY, 0.01f) << i;
  }
}

TEST_F(GimmickTest, ARiderMovesWithTheFloorBothWays) {
  LoadRoom(Track());
  OBJ_FLOOR* floor = SpawnObject<OBJ_FLOOR>(10.0f, 6.0f, 2.0f, 0.0f, 3, uint8_t{1}, 4);
  ASSERT_NE(floor, nullptr);
  // The floor's top is at y 240, and a standing player's centre is 34 above what he stands on, as
  // 366 is above 400.
  Place(TileX(10) + 15, 240 - 34);
  // Ten frames fall within the wait of sixty, so he settles on the floor and the offset is
  // measured before it moves.
  Run(10);
  ASSERT_EQ(p.platformSlot, floor->tableSlot);
  const float offset = p.x - floor->x;

  const float start = floor->x;
  // With the ten frames before, this makes 80, of which about twenty are spent moving.
  Run(70);
  EXPECT_GT(floor->x, start + 10) << "under way";
  // Step updates the player before the world, so he can trail by one move of 2 pixels. The extra
  // 0.01 allows for rounding.
  EXPECT_NEAR(p.x - floor->x, offset, 2.01f) << "a frame behind at most";
  while (floor->moveX != 0) Step();
  Run(30);  // blocked, and waiting
  // Three tiles are 60 to either side, so the floor stops at 600 - 60.
  EXPECT_EQ(floor->x, 540);
  EXPECT_FLOAT_EQ(p.x - floor->x, offset);
  Run(120);
  EXPECT_LT(floor->x, 540) << "on the way back";
  EXPECT_EQ(p.platformSlot, floor->tableSlot);
  EXPECT_NEAR(p.x - floor->x, offset, 2.01f);
}

TEST_F(GimmickTest, OnlyAFloorWallAnswersShotsAndThrownAttacks) {
  struct Case {
    bool wall;
    uint32_t word;
    bool touched;
  };
  for (const Case& c : {Case{true, kWordEnemyShot, true}, Case{true, kWordThrownAttack, true},
                        Case{false, kWordEnemyShot, false}, Case{false, kWordThrownAttack, false}}) {
    SCOPED_TRACE(testing::Message() << c.wall << " " << std::hex << c.word);
    ClearWorld();
    // The cast gives both arms of the conditional the common base type, so one pointer serves
    // either class.
    OBJ_STATUS* mover =
        c.wall ? static_cast<OBJ_STATUS*>(SpawnObject<OBJ_FLOORWALL>(8.0f, 5.0f, 0.0f, 0.0f, 2, uint8_t{0}, 0))
               : SpawnObject<OBJ_FLOOR>(8.0f, 5.0f, 0.0f, 0.0f, 2, uint8_t{0}, 4);
    ASSERT_NE(mover, nullptr);
    // Two tiles centred on x 340 span 300 to 380, which puts the shot at 360, the middle of the
    // right-hand tile.
    Target* shot = SpawnObject<Target>(c.word, TileX(8) + 20, TileY(5));
    Step();
    const bool touched = !shot->touchedBy.empty() && shot->touchedBy.front() == mover;
    EXPECT_EQ(touched, c.touched);
  }
}

// A knife thrown from a standing player flies 14 pixels above the centre of
// a tile on the floor: a floor wall there stops it, and a live electric
// wall's head there is struck and retracts.
TEST_F(GimmickTest, AKnifeAtThePlayersHeightMeetsAFloorWallOrAWallHeadOffItsCentre) {
  constexpr float kColumn = 6;
  constexpr float kRow = 9;
  ASSERT_EQ(TileY(kRow) - kStandY, 14);
  struct Case {
    const char* what;
    bool floorWall;
  };
  for (const Case& c : {Case{"floor wall", true}, Case{"electric wall head", false}}) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    SaveData.byte(kSaveBytePowerOn) = 1;
    // Set only in the electric wall's arm below, so a non-null head also tells the end of the loop
    // which case is running.
    OBJ_ELEWALL* head = nullptr;
    OBJ_STATUS* wall =
        c.floorWall ? static_cast<OBJ_STATUS*>(SpawnObject<OBJ_FLOORWALL>(kColumn, kRow, 0.0f, 0.0f, 1, uint8_t{0}, 0))
                    : (head = SpawnObject<OBJ_ELEWALL>(kColumn, kRow, 0, 1, uint8_t{0}));
    ASSERT_TRUE(wall && wall->alive);
    Place(TileX(2), kStandY);
    p.FireKnife();
    float reached = 0;
    for (int frame = 0; frame < 20; ++frame) {
      const std::vector<SHOTKNIFE_OBJ*> knives = test::FindObjects<SHOTKNIFE_OBJ>();
      if (knives.empty()) break;
      // Read before the step, so after the knife has gone this still holds its last position at
      // the start of a frame. It has to stay under x 260.
      reached = knives[0]->x;
      Step();
    }
    EXPECT_LT(reached, TileX(kColumn)) << "the knife ends before the tile's centre";
    if (head) {
      EXPECT_EQ(head->state, OBJ_ELEWALL::kRetracting);
    }
  }
}

}  // namespace
}  // namespace gimmicktest
