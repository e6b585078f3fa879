// The stage objects that map cells place.
#include <gtest/gtest.h>

#include "core/map/map_hooks.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/world.h"
#include "enemies/pak.h"
#include "objects/obj_candle.h"
#include "objects/obj_firewall.h"
#include "objects/obj_needle.h"
#include "objects/obj_switch.h"
#include "objects/zondecursor.h"
#include "rooms/cell_objects.h"
#include "tests/objects/world_frame_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"

namespace objectstest {
namespace {

using CellObjectsTest = ObjectsTest;

// Places the codes side by side from column 10 in row 8 of a 50 x 16 room and loads it into the
// shared gameMap. It returns void because ASSERT_TRUE leaves the current function with a plain
// return.
void LoadRoomWithCodes(std::initializer_list<uint8_t> codes) {
  MapFileRecord room = maptest::EmptyRoom(50, 16);
  int32_t column = 10;
  for (uint8_t code : codes) maptest::CellAt(room, column++, 8).object = code;
  maptest::RecordedHooks noPictures;
  // Goes in after the recorder is set up and before the load, so that the cells reach the real
  // creator.
  mapHooks.createCellObject = CreateCellObject;
  // Objects from an earlier load would spoil the counts, so the world is emptied before the cells
  // add theirs.
  ClearWorld();
  ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
}

TEST_F(CellObjectsTest, CellCodesPlaceCandlesMarkersSwitchesFireWallsNeedlesAndPaks) {
  LoadRoomWithCodes({90, 92, 94, 95, 96, 97, 91, 93, 98, 89});
  const auto candles = test::FindObjects<OBJ_CANDLE>();
  ASSERT_EQ(candles.size(), 1u);
  EXPECT_FLOAT_EQ(candles[0]->x, TileCentre(10));
  EXPECT_FLOAT_EQ(candles[0]->y, TileCentre(8));
  const auto switches = test::FindObjects<OBJ_SWITCH>();
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0]->onTime(), 0);
  EXPECT_EQ(switches[0]->colourKind(), 7);

  struct Wall {
    float knockbackX;
    uint32_t word;
  };
  // Codes 94 to 97 in order: the first pair shares one collision word, the second another, and
  // within a pair the knockback x is 0, then 1. Wall i therefore belongs to column 12 + i.
  const Wall walls[] = {{0, 0x10208}, {1, 0x10208}, {0, 0x10228}, {1, 0x10228}};
  const auto found = test::FindObjects<OBJ_FIREWALL>();
  ASSERT_EQ(found.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(94 + i);
    EXPECT_FLOAT_EQ(found[i]->x, TileCentre(12 + static_cast<int32_t>(i)));
    EXPECT_FLOAT_EQ(found[i]->knockback().x, walls[i].knockbackX);
    EXPECT_EQ(nobra::SpritePool[found[i]->mainSprite].collisionWord, walls[i].word);
  }
  const auto markers = test::FindObjects<OBJ_ZONDECURSOR>();
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_FLOAT_EQ(markers[0]->x, TileCentre(16));
  EXPECT_FLOAT_EQ(markers[0]->y, TileCentre(8));
  const auto needles = test::FindObjects<OBJ_NEEDLE>();
  ASSERT_EQ(needles.size(), 1u);
  EXPECT_FLOAT_EQ(needles[0]->x, TileCentre(18));
  EXPECT_FLOAT_EQ(needles[0]->y, TileCentre(8));
  EXPECT_EQ(test::CountObjects<ENE_PAK>(), 1);
  EXPECT_EQ(test::CountObjects<OBJ_STATUS>(), 9) << "no other code places an object";
}

TEST_F(CellObjectsTest, StoppedTimeFreezesTheCandles) {
  // Has to be set before the load, since the kind of candle is settled while the cells are placed;
  // no frame runs in this test.
  SaveData.byte(kSaveByteTimeStop) = 1;
  LoadRoomWithCodes({90});
  EXPECT_EQ(test::CountObjects<OBJ_CANDLE>(), 0);
  ASSERT_EQ(test::CountObjects<OBJ_CANDLE_STOP>(), 1);
  EXPECT_EQ(nobra::SpritePool[test::FindObjects<OBJ_CANDLE_STOP>()[0]->mainSprite].collisionWord, 0x21004u);
}

}  // namespace
}  // namespace objectstest
