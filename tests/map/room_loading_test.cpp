/*
 * Loads rooms built in memory, and one from a file, into a MAP_DATA and checks what comes out:
 * ring size, back and front chips, collision grid, placed objects and pictures. Recorded hooks log
 * the picture loads and object placements, so the tests read that log instead of a screen. Some
 * tests load the same map several times, because the chip set remembered in loadedChipSet decides
 * whether the next room fetches its pictures again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/map/chip_behaviours.h"
#include "core/map/map_data.h"
#include "tests/support/headless_platform.h"
#include "tests/support/map_fixture.h"

namespace {

using maptest::CellAt;
using maptest::EmptyRoom;
using maptest::FrontChipAt;
using maptest::LoadRecord;

// Members are built in order and destroyed in reverse, so the hooks exist before the map and
// outlast it. gtest makes a new fixture for each test, which starts the log and the remembered
// chip set afresh.
class RoomLoading : public ::testing::Test {
 protected:
  maptest::RecordedHooks hooks;
  std::unique_ptr<MAP_DATA> map = std::make_unique<MAP_DATA>();

  int PicturesLoaded(const std::string& path) {
    int n = 0;
    for (const auto& [slot, loaded] : hooks.log().textures) n += loaded == path;
    return n;
  }
};

TEST_F(RoomLoading, OneByOneRoomLoadsOneCell) {
  MapFileRecord room = EmptyRoom(1, 1, 2);
  // The four values are back definition, front definition, chip type and object code.
  CellAt(room, 0, 0) = {9, 21, 1, 0};
  ASSERT_TRUE(LoadRecord(*map, room));
  EXPECT_EQ(map->columns, 1);
  EXPECT_EQ(map->rows, 1);
  EXPECT_EQ(map->circumference, 40);
  EXPECT_FLOAT_EQ(map->radius, 40.0f / 6.2831855f);
  ASSERT_EQ(map->backCount, 1);
  ASSERT_EQ(map->frontCount, 1);
  const MAP_CHIP& back = map->backChips[0];
  EXPECT_EQ(back.def, 9);
  EXPECT_EQ(back.flags, 0u);
  EXPECT_FLOAT_EQ(back.color[0], 0.627451f);
  EXPECT_EQ(back.color[3], 1.0f);
  const MAP_CHIP& front = map->frontChips[0];
  EXPECT_EQ(front.def, 21);
  EXPECT_EQ(front.flags, 15u);
  EXPECT_EQ(front.color[0], 1.0f);
  EXPECT_EQ(map->grid[0], 0);
  // The one wedge goes (almost) all round the ring.
  EXPECT_NEAR(front.corners[0].x, std::sin(-0.02) * map->radius, 1e-4);
  EXPECT_EQ(map->loadedChipSet, 2);
  EXPECT_EQ(hooks.log().spriteDefs.size(), 9u) << "ring-bound definitions re-projected";
}

TEST_F(RoomLoading, CellsGiveChipsObjectsAndGridEntries) {
  MapFileRecord room = EmptyRoom(6, 3);
  CellAt(room, 0, 0) = {0, 0, 3, 0};    // invisible breakable chip
  CellAt(room, 1, 0) = {0, 40, 0, 0};   // drawn only: never in the grid
  CellAt(room, 2, 0) = {0, 41, 27, 0};  // unknown type: no classes, no behaviour
  CellAt(room, 3, 0) = {0, 42, 26, 0};  // glow: behaviour but no classes
  CellAt(room, 4, 2) = {7, 43, 4, 90};  // back, front and object in one cell
  for (uint8_t code = 89; code <= 99; ++code) CellAt(room, code % 6, 1).object = code;
  ASSERT_TRUE(LoadRecord(*map, room));

  const MAP_CHIP* invisible = FrontChipAt(*map, 0, 0);
  ASSERT_NE(invisible, nullptr);
  EXPECT_EQ(invisible->def, 0);
  EXPECT_EQ(invisible->flags, 47u);
  EXPECT_EQ(invisible->behaviour, &UpdateBreakableChip);
  // The grid is indexed by column * 128 + row and holds positions in frontChips, with -1 where a
  // cell has no collision classes; cell (3, 0) is entry 384.
  EXPECT_EQ(map->grid[0 * 128 + 0], invisible - map->frontChips.data());

  EXPECT_EQ(FrontChipAt(*map, 1, 0)->def, 40);
  EXPECT_EQ(map->grid[1 * 128 + 0], -1);
  EXPECT_EQ(FrontChipAt(*map, 2, 0)->flags, 0u);
  EXPECT_EQ(FrontChipAt(*map, 2, 0)->behaviour, nullptr);
  EXPECT_EQ(map->grid[2 * 128 + 0], -1);
  EXPECT_EQ(FrontChipAt(*map, 3, 0)->behaviour, &UpdateGlowChip);
  EXPECT_EQ(map->grid[3 * 128 + 0], -1);
  EXPECT_EQ(FrontChipAt(*map, 4, 2)->flags, 79u);
  EXPECT_EQ(map->backCount, 1);
  EXPECT_EQ(map->frontCount, 5);

  // Codes 90..98 only, in cell order (rows outer, columns inner); each cell
  // of row 1 holds the last code written to it.
  std::vector<std::array<int32_t, 3>> lastPerCell;
  // Codes 89 to 99 land on columns by code % 6, later ones replacing earlier: columns 0 to 5 end
  // with 96, 97, 98, 99, 94 and 95. 99 is out of range, so five objects remain here and the one in
  // row 2 follows.
  for (int32_t column = 0; column < 6; ++column) {
    const uint8_t code = CellAt(room, column, 1).object;
    if (code >= 90 && code <= 98) lastPerCell.push_back({code, column, 1});
  }
  lastPerCell.push_back({90, 4, 2});
  EXPECT_EQ(hooks.log().cellObjects, lastPerCell);
}

TEST_F(RoomLoading, PicturesLoadOncePerChipSet) {
  MapFileRecord room = EmptyRoom(2, 2, 5);
  ASSERT_TRUE(LoadRecord(*map, room));
  ASSERT_TRUE(LoadRecord(*map, room));
  EXPECT_EQ(PicturesLoaded("data/pic/chip5.png"), 1);
  EXPECT_EQ(PicturesLoaded("data/pic/bg5.png"), 1);
  EXPECT_EQ(hooks.log().backgroundsShown, 1);

  // Loading a background on its own forgets the set, so the next load of set 5 fetches both of its
  // pictures again although the previous room used the same set.
  EXPECT_TRUE(map->LoadBackgroundTexture(8));
  EXPECT_EQ(map->loadedChipSet, -1);
  EXPECT_EQ(PicturesLoaded("data/pic/bg8.png"), 1);
  ASSERT_TRUE(LoadRecord(*map, room));
  EXPECT_EQ(PicturesLoaded("data/pic/chip5.png"), 2);
  EXPECT_EQ(PicturesLoaded("data/pic/bg5.png"), 2);
  EXPECT_EQ(hooks.log().chipSet10SetUps, 0);

  EXPECT_TRUE(map->LoadChipTexture(6));
  EXPECT_EQ(map->loadedChipSet, 5) << "swapping the chip picture keeps the set";
  ASSERT_EQ(hooks.log().textures.back().first, 4);
}

TEST_F(RoomLoading, ChipSet10SetsUpItsExtraLayers) {
  ASSERT_TRUE(LoadRecord(*map, EmptyRoom(2, 2, 10)));
  EXPECT_EQ(hooks.log().chipSet10SetUps, 1);
  ASSERT_TRUE(LoadRecord(*map, EmptyRoom(2, 2, 10)));
  EXPECT_EQ(hooks.log().chipSet10SetUps, 1);
}

TEST_F(RoomLoading, MissingPictures) {
  MapFileRecord first = EmptyRoom(3, 3, 1);
  CellAt(first, 1, 1) = {1, 1, 1, 0};
  ASSERT_TRUE(LoadRecord(*map, first));

  // No background: the room loads without one.
  hooks.log().missingPictures = {"data/pic/bg2.png"};
  ASSERT_TRUE(LoadRecord(*map, EmptyRoom(4, 4, 2)));
  EXPECT_EQ(hooks.log().backgroundsHidden, 1);
  EXPECT_EQ(map->loadedChipSet, 2);

  // No chip picture: refused with the ring resized and both layers empty.
  ASSERT_TRUE(LoadRecord(*map, first));
  hooks.log().missingPictures = {"data/pic/chip3.png"};
  EXPECT_FALSE(LoadRecord(*map, EmptyRoom(5, 2, 3)));
  EXPECT_EQ(map->columns, 5);
  EXPECT_EQ(map->frontCount, 0);
  EXPECT_EQ(map->backCount, 0);
  EXPECT_EQ(map->loadedChipSet, 1);
  MapHit hit;
  // (60, 60) falls in cell (1, 1), a wall in the earlier room, so a grid entry left over from it
  // would give a hit.
  EXPECT_EQ(map->QueryMapAtPoint(hit, 60, 60, 0xffff).chip, nullptr);
}

TEST_F(RoomLoading, RoomsAreReadFromTheirFiles) {
  test::HeadlessPlatform env;
  MapFileRecord room = EmptyRoom(8, 3, 4);
  // Last column and last row, so the flags check below reaches the final cell. The 8 * 3 = 24
  // cells at 4 each plus 64 make a body length of 160.
  CellAt(room, 7, 2) = {3, 4, 14, 0};
  std::array<uint8_t, kMapKeySize> key;
  key.fill(0xa5);
  env.writeFile("DATA/MAP/321.MAQ", WriteMapFile(room, key));
  ASSERT_TRUE(map->LoadRoom(321));
  EXPECT_EQ(map->columns, 8);
  EXPECT_EQ(map->bodyLength, 64 + 4 * 24);
  ASSERT_NE(FrontChipAt(*map, 7, 2), nullptr);
  EXPECT_EQ(FrontChipAt(*map, 7, 2)->flags, 1u);
}

}  // namespace
