// Vanishing floors and their group, and the extending blocks that push the
// player out of their way.
#include <gtest/gtest.h>

#include "core/world/collision_category.h"
#include "engine/sprite.h"
#include "objects/obj_banishfloor.h"
#include "objects/obj_exfloor.h"
#include "objects/obj_switch.h"
#include "tests/objects/world_frame_fixture.h"
#include "tests/support/map_fixture.h"

namespace objectstest {
namespace {

constexpr int32_t kRow = 10;
constexpr int32_t kSeVanish = 49;
constexpr int32_t kSeStart = 48;
constexpr int32_t kSeStop = 47;

using VanishingFloorTest = ObjectsTest;
using ExtendingFloorTest = ObjectsTest;

// Rooms give each floor its own slot as its key.
OBJ_BANISHFLOOR* Floor(int32_t column, int32_t groupSlot, bool trigger, float speedX = 0) {
  auto* f = SpawnObject<OBJ_BANISHFLOOR>(static_cast<float>(column), static_cast<float>(kRow), 0, speedX, 0.0f,
                                         groupSlot, -1, 0, static_cast<uint8_t>(trigger));
  if (f) f->key = f->tableSlot;
  return f;
}

void StandOn(const OBJ_STATUS& floor) {
  gamePlayer.platformSlot = floor.tableSlot;
  gamePlayer.platformSerial = ObjectSlotSerial(floor.tableSlot);
}

bool Standable(const OBJ_BANISHFLOOR& f) { return nobra::SpritePool[f.mainSprite].collisionWord & kCatFloor; }

TEST_F(VanishingFloorTest, StandingOnATriggerTakesTheWholeGroupAway) {
  auto* group = SpawnObject<OBJ_BANISHFLOOR_CTRL>();
  auto* otherGroup = SpawnObject<OBJ_BANISHFLOOR_CTRL>();
  OBJ_BANISHFLOOR* plain = Floor(10, group->tableSlot, false);
  OBJ_BANISHFLOOR* trigger = Floor(14, group->tableSlot, true);
  OBJ_BANISHFLOOR* far = Floor(18, group->tableSlot, false);
  OBJ_BANISHFLOOR* stranger = Floor(22, otherGroup->tableSlot, true);
  ASSERT_TRUE(plain && trigger && far && stranger);

  StandOn(*plain);
  Frames(3);
  EXPECT_EQ(group->state, 0) << "a plain floor does nothing";
  EXPECT_TRUE(Standable(*plain));

  // Floors updated before the trigger in the frame it fires follow in the next.
  StandOn(*trigger);
  Frame();
  EXPECT_EQ(group->state, 1);
  EXPECT_FALSE(Standable(*trigger));
  Frame();
  for (OBJ_BANISHFLOOR* f : {plain, trigger, far}) {
    EXPECT_EQ(f->state, 1);
    EXPECT_FALSE(Standable(*f)) << "the floor under the player goes too";
    const nobra::Sprite& picture = nobra::SpritePool[f->hitSprites[0]];
    EXPECT_EQ(picture.collisionWord, 0u);
    EXPECT_GT(picture.fadeFrames, kBanishFadeFrames - 3) << "fading out";
    EXPECT_EQ(f->alive, 1) << "it stays in the world, unseen";
  }
  EXPECT_EQ(otherGroup->state, 0);
  EXPECT_TRUE(Standable(*stranger));
  Frames(30);
  EXPECT_EQ(sounds.starts(kSeVanish), 1);
}

// A trigger fires when the player stands on the floor its key names, be it
// itself or another.
TEST_F(VanishingFloorTest, ATriggerFiresOnTheFloorItsKeyNames) {
  auto* group = SpawnObject<OBJ_BANISHFLOOR_CTRL>();
  OBJ_BANISHFLOOR* named = Floor(10, group->tableSlot, false);
  OBJ_BANISHFLOOR* trigger = Floor(14, group->tableSlot, true);
  trigger->key = named->tableSlot;
  StandOn(*trigger);
  Frames(2);
  EXPECT_EQ(group->state, 0) << "not the floor it names";
  StandOn(*named);
  Frame();
  EXPECT_EQ(group->state, 1);
}

// A key naming no floor he can stand on, or a group that is no controller,
// leaves the trigger dead.
TEST_F(VanishingFloorTest, AWrongKeyOrGroupLeavesTheTriggerDead) {
  auto* group = SpawnObject<OBJ_BANISHFLOOR_CTRL>();
  auto* notAGroup = SpawnObject<OBJ_SWITCH>(2.0f, 20.0f, 60, 1);
  OBJ_BANISHFLOOR* wrongKey = SpawnObject<OBJ_BANISHFLOOR>(10.0f, static_cast<float>(kRow), 0, 0.0f, 0.0f,
                                                           group->tableSlot, group->tableSlot, 0, uint8_t{1});
  OBJ_BANISHFLOOR* wrongGroup = Floor(14, notAGroup->tableSlot, true);
  for (OBJ_BANISHFLOOR* f : {wrongKey, wrongGroup}) {
    StandOn(*f);
    Frame();
    EXPECT_EQ(group->state, 0);
    EXPECT_EQ(f->state, 0);
    EXPECT_TRUE(Standable(*f));
  }
}

// A floor rests 60 frames, sets off, and on bumping a wall of the floors'
// chip class turns round and rests again. A still floor never bumps, even
// beside a wall. Its main sprite, which makes it standable, stays put.
TEST_F(VanishingFloorTest, AShuttlingFloorRestsAndTurnsAtWalls) {
  MapFileRecord room = maptest::EmptyRoom(60, 40);
  maptest::CellAt(room, 16, kRow).type = 5;  // stops enemies and floors only
  maptest::CellAt(room, 27, kRow).type = 5;
  {
    maptest::RecordedHooks noPictures;
    ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
  }
  auto* group = SpawnObject<OBJ_BANISHFLOOR_CTRL>();
  OBJ_BANISHFLOOR* shuttle = Floor(10, group->tableSlot, false, 4);
  OBJ_BANISHFLOOR* still = Floor(26, group->tableSlot, false);
  const nobra::Vec3 mainAt = nobra::SpritePool[shuttle->mainSprite].pos;

  Frames(kBanishFloorWaitFrames);
  EXPECT_FLOAT_EQ(shuttle->x, 420);
  EXPECT_FLOAT_EQ(shuttle->moveX, 0);
  Frame();
  EXPECT_FLOAT_EQ(shuttle->x, 424);
  EXPECT_FLOAT_EQ(shuttle->moveX, 4);
  // Its right edge meets the wall at x 640 once its centre passes 620.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 200; ++i) {
      Frame();
      if (shuttle->moveX == 0) return true;
    }
    return false;
  }());
  EXPECT_FLOAT_EQ(shuttle->x, 620) << "put back against the wall";
  EXPECT_FLOAT_EQ(shuttle->speedX, -4);
  EXPECT_EQ(shuttle->counter, 1);
  Frames(kBanishFloorWaitFrames);
  EXPECT_FLOAT_EQ(shuttle->x, 616) << "a second later it leaves the other way";
  const nobra::Sprite& picture = nobra::SpritePool[shuttle->hitSprites[0]];
  EXPECT_FLOAT_EQ(picture.pos.x, gameMap.ProjectToRing(616, shuttle->y).screenX);
  EXPECT_FLOAT_EQ(nobra::SpritePool[shuttle->mainSprite].pos.x, mainAt.x);

  EXPECT_FLOAT_EQ(still->x, TileCentre(26));
  EXPECT_GT(still->counter, 150);
}

TEST_F(ExtendingFloorTest, ABlockPushesThePlayerOutOnItsSideWhetherOrNotItMoves) {
  // A 2 x 2 block on tiles 20-21, rows 10-11: x 800-880, y 400-480.
  struct Case {
    int32_t side;
    float boxX, boxY;
    float endX, endY;
  };
  const Case cases[] = {
      {kPushBelow, 830, 470, 830, 514}, {kPushRight, 830, 410, 890, 410}, {kPushAbove, 870, 470, 870, 366},
      {kPushLeft, 870, 430, 790, 430},  {kPushAbove, 895, 470, 895, 470},  // beside it: no push
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << " box " << c.boxX << ", " << c.boxY);
    ClearWorld();
    auto* block = SpawnObject<OBJ_EXFLOOR>(20.5f, 10.5f, 0.0f, 0.0f, 2, 2, c.side, 0);
    ASSERT_NE(block, nullptr);
    ASSERT_FLOAT_EQ(block->x, 840);
    PlacePlayer(c.boxX, c.boxY);
    Frame();
    EXPECT_FLOAT_EQ(p.moveBox.x, c.endX);
    EXPECT_FLOAT_EQ(p.moveBox.y, c.endY);
    EXPECT_FLOAT_EQ(p.x - p.moveBox.x, 0) << "the player moves with his box";
    EXPECT_FLOAT_EQ(p.y - p.moveBox.y, 0);
  }
}

// Started, a rising block keeps the player's box on its top at its full
// speed; stopped, it stands where it is.
TEST_F(ExtendingFloorTest, ARisingBlockLiftsThePlayer) {
  auto* block = SpawnObject<OBJ_EXFLOOR>(20.0f, 20.0f, 0.0f, -16.0f, 1, 2, kPushAbove, 0);
  ASSERT_NE(block, nullptr);
  EXPECT_FLOAT_EQ(block->halfWidth, 20);
  EXPECT_FLOAT_EQ(block->halfHeight, 40);
  PlacePlayer(block->x, block->y - 40 - 34);  // standing on its top
  block->state = kExFloorStart;
  Frame();
  EXPECT_EQ(block->state, kExFloorMoving);
  EXPECT_EQ(sounds.starts(kSeStart), 1);
  for (int i = 1; i <= 5; ++i) {
    const float before = p.y;
    Frame();
    EXPECT_FLOAT_EQ(p.y, before - 16) << i;
    EXPECT_FLOAT_EQ(p.moveBox.y, block->y - 40 - 34);
  }
  block->state = kExFloorStop;
  Frame();
  const float stoppedAt = block->y;
  Frames(3);
  EXPECT_EQ(block->state, kExFloorStill);
  EXPECT_FLOAT_EQ(block->y, stoppedAt);
  EXPECT_EQ(sounds.starts(kSeStop), 1);
}

}  // namespace
}  // namespace objectstest
