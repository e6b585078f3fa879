// Crumbling chips under the player and riding standable objects.
#include <gtest/gtest.h>

#include "core/input/buttons.h"
#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "player/player_sounds.h"
#include "tests/player/player_fixture.h"

namespace playertest {
namespace {

MAP_CHIP* ChipAt(int32_t column, int32_t row) {
  MapHit hit;
  gameMap.QueryMapAtPoint(hit, static_cast<float>(column * 40 + 20), static_cast<float>(row * 40 + 20), 0xffff);
  return hit.chip;
}

TEST_F(PlayerTest, LandingOnACrumblingChipBreaksItAndTheNextHoldsForFourFrames) {
  RoomRows rows = FlatRoom();
  rows[5] = std::string(20, '.');
  rows[5][9] = 'C';
  rows[5][10] = 'C';
  LoadRoom(rows);
  MAP_CHIP* left = ChipAt(9, 5);
  MAP_CHIP* right = ChipAt(10, 5);
  ASSERT_TRUE(left && right);

  // Standing on the seam of the two chips, the feet point is over the right one.
  Place(400, 150);
  std::vector<Frame> frames;
  for (int i = 0; i < 60 && right->flags != CHIP_OPENED; ++i) frames.push_back(Step());
  ASSERT_EQ(right->flags, CHIP_OPENED);
  EXPECT_EQ(right->timer, 16);
  // Ten pieces from the chip's square, moved by one world update since.
  const std::vector<PlanePoint> pieces = BlockChips();
  EXPECT_EQ(pieces.size(), 10u);
  for (const PlanePoint& piece : pieces) {
    EXPECT_GE(piece.x, 400 - 5);
    EXPECT_LE(piece.x, 440 + 5);
    EXPECT_GE(piece.y, 200 - 5);
    EXPECT_LE(piece.y, 240 + 5);
  }
  EXPECT_EQ(Count(frames, kSePlayerCrumble), 1);
  EXPECT_EQ(crumbleCooldown, 4);
  const float standY = p.y;

  // The left chip holds the player while the cooldown runs, then goes too.
  for (int i = 1; i <= 3; ++i) {
    Step();
    EXPECT_EQ(left->flags, CHIP_CRUMBLE) << "frame " << i;
    EXPECT_FLOAT_EQ(p.y, standY);
  }
  const Frame fourth = Step();
  EXPECT_EQ(left->flags, CHIP_OPENED);
  EXPECT_EQ(BlockChips().size(), 20u);
  EXPECT_EQ(Count({fourth}, kSePlayerCrumble), 1);
}

// A standable block that moves by a fixed step each world update.
class MovingFloor : public OBJ_FLOORBASE {
 public:
  MovingFloor(float x0, float y0, float stepX, float stepY) : stepX_(stepX), stepY_(stepY) {
    x = x0;
    y = y0;
    halfWidth = 40;
    halfHeight = 10;
    mainSprite = static_cast<uint32_t>(nobra::AllocSprite());
    nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), 300, kWordFloor, 1);
  }
  void Update() override {
    x += stepX_;
    y += stepY_;
    moveX = stepX_;
    moveY = stepY_;
  }

 private:
  float stepX_, stepY_;
};

TEST_F(PlayerTest, RidesAMovingFloorAndLeavesItWhenItIsGone) {
  LoadRoom(RoomRows(8, std::string(20, '.')));
  MovingFloor* floor = SpawnObject<MovingFloor>(400.0f, 150.0f, 3.0f, -1.0f);
  ASSERT_NE(floor, nullptr);
  Place(400, 100);
  for (int i = 0; i < 30 && p.platformSlot < 0; ++i) Step();
  ASSERT_EQ(p.platformSlot, floor->tableSlot);
  Step();

  for (int i = 0; i < 10; ++i) {
    const float x = p.x;
    const float y = p.y;
    Step();
    EXPECT_FLOAT_EQ(p.x - x, 3) << "frame " << i;
    EXPECT_FLOAT_EQ(p.y - y, -1) << "frame " << i;
  }

  // The floor dies and another object takes its slot: the player does not
  // ride the newcomer.
  const int32_t slot = floor->tableSlot;
  DeleteObjectInSlot(slot);
  objectSlotHint = static_cast<uint32_t>(slot);
  OBJ_STATUS* other = SpawnObject<MovingFloor>(0.0f, 0.0f, 50.0f, 50.0f);
  ASSERT_EQ(other->tableSlot, slot);
  p.platformSlot = slot;
  const float x = p.x;
  const float y = p.y;
  Step();
  EXPECT_FLOAT_EQ(p.x, x);
  EXPECT_GT(p.y, y);  // falls
}

TEST_F(PlayerTest, SidesOfAStandableObjectStopTheWalk) {
  SpawnObject<MovingFloor>(500.0f, 230.0f, 0.0f, 0.0f);  // 80 x 20 on the floor
  Place(440, kFloorStandY);
  Settle();
  Run(10, kButtonRight);
  EXPECT_FLOAT_EQ(p.x, 500 - 40 - 10);
}

}  // namespace
}  // namespace playertest
