// Where a fight leaves its reward at the place it ends (the segment appears
// at the middle of the boss as it falls), held to the room's built map: in
// all the area that place may lie in, no cell that stops the player holds
// the reward's middle. One that did could leave it in rock, where he neither
// stands nor jumps into its touch. A cell a blow opens is no rock: he breaks
// it to reach what lies in it. A middle a few pixels under the top of a cell
// he can stand on lies against it, as on its edge: crouched there, his touch
// reaches it. A reward left at a fixed place is held there.
//
// Not held: the cat of room 209, which gives up its segment 56 pixels over
// wherever it is worn out, running or in a jump, is a story character's
// chase rather than a fight; on a later visit the room leaves its segment at
// a fixed tile.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "bosses/eternal2/eternal2.h"
#include "core/map/map_chip.h"
#include "core/map/map_file.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr float kTile = 40;
// Crouched on a floor, his middle stands 19 pixels over it, and the touch of
// a reward's circle and his body's reaches some 29 pixels below it.
constexpr float kTouchedCrouching = 8;

struct RewardArea {
  const char* name;
  int room;
  // The heights its middle may lie between, and the x range (left > right:
  // anywhere round the ring). A fixed place has top = bottom, left = right.
  float top, bottom;
  float left = 1, right = 0;
};

void PrintTo(const RewardArea& a, std::ostream* os) { *os << a.name; }

// A reward left at the middle of a tile.
RewardArea AtTile(const char* name, int room, float tileX, float tileY) {
  const float x = tileX * kTile + kTile / 2, y = tileY * kTile + kTile / 2;
  return {name, room, y, y, x, x};
}

bool ReadBuiltMap(int room, MapFileRecord& map) {
  std::ifstream in(fs::path(MORVETALNA_BUILD_DIR) / "data" / "map" / (std::to_string(room) + ".maq"), std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return ReadMapFile(bytes, map) == MapFileStatus::kOk;
}

bool Rock(const MapFileRecord& map, int col, int row) {
  if (row < 0) return false;
  const uint32_t flags = ChipTypeFlags(map.cells[static_cast<size_t>(row * map.columns + col)].type);
  return (flags & CHIP_PLAYER) != 0 && (flags & CHIP_BREAKABLE) == 0;
}

// The rock whose inside the area meets: a middle on a cell's edge lies
// against it, as on a floor's top, and is touched from the open side.
std::vector<std::string> CellsInArea(const MapFileRecord& map, const RewardArea& a) {
  std::vector<std::string> cells;
  const bool wholeRing = a.left > a.right;
  for (int row = 0; row < map.rows; ++row)
    for (int col = 0; col < map.columns; ++col) {
      if (!Rock(map, col, row)) continue;
      const float x0 = static_cast<float>(col) * kTile, y0 = static_cast<float>(row) * kTile;
      const bool across = wholeRing || (a.left < x0 + kTile && a.right > x0);
      if (!across || a.top >= y0 + kTile || a.bottom <= y0) continue;
      if (a.bottom <= y0 + kTouchedCrouching && !Rock(map, col, row - 1)) continue;
      cells.push_back("(" + std::to_string(col) + ", " + std::to_string(row) + ") type " +
                      std::to_string(map.cells[static_cast<size_t>(row * map.columns + col)].type));
    }
  return cells;
}

std::string Listed(const std::vector<std::string>& cells) {
  std::string text;
  for (const std::string& c : cells) text += (text.empty() ? "" : ", ") + c;
  return text;
}

class RewardPlaces : public ::testing::TestWithParam<RewardArea> {};

TEST_P(RewardPlaces, NoCellThatStopsThePlayerLiesWhereTheRewardMayAppear) {
  const RewardArea& a = GetParam();
  MapFileRecord map;
  ASSERT_TRUE(ReadBuiltMap(a.room, map)) << "build the morv_data target first";
  const std::vector<std::string> cells = CellsInArea(map, a);
  EXPECT_TRUE(cells.empty()) << a.name << " may lie in rock in room " << a.room << ": " << Listed(cells);
}

// Room 118's second eye king leaves segment 35 where it dies, anywhere round
// the ring: resting at y 640, sinking toward its laser's height (y 880)
// wherever its charge left it, and charging at the player's own height,
// which lies between his middle 34 under the king's floor of row 12 (y 554)
// and his middle in the hall under the lower floor (y 926).
constexpr RewardArea kSecondEyeKing{"Room118TheSecondEyeKingsSegment", 118, 554, 926};

INSTANTIATE_TEST_SUITE_P(
    Fights, RewardPlaces,
    ::testing::Values(
        // The second swordsman drifts all round the ring between its band's
        // ends, and leaves segment 36 where it falls.
        RewardArea{"Room313TheSecondSwordsmansSegment", 313, BOSS_ETERNAL2::kHighest, BOSS_ETERNAL2::kLowest},
        kSecondEyeKing,
        // The observer of room 103 (standing at tile (24, 22), its middle 33
        // over the tile's bottom) hands over the ZONDE at its middle or 60
        // over it, and its remains leave segment 43 20 over their middle.
        RewardArea{"Room103TheObserversZonde", 103, 887, 887, 980, 980},
        RewardArea{"Room103TheObserversZondeHandedOver", 103, 827, 827, 980, 980},
        RewardArea{"Room103TheObserversRemainsSegment", 103, 867, 867, 980, 980},
        AtTile("Room110TheShadowGatesSegment", 110, 41, 4), AtTile("Room204TheDivideGatesSegment", 204, 26, 16),
        AtTile("Room302TheLanternGuardiansSegment", 302, 18, 11), AtTile("Room311TheOraclesSegment", 311, 57, 55),
        AtTile("Room314TheTzsSegment", 314, 27, 12), AtTile("Room404TheSnakesSegment", 404, 22, 17),
        AtTile("Room407TheMachinerysSegment", 407, 28, 10), AtTile("Room413TheDemonsSegment", 413, 5, 3),
        AtTile("Room504TheCoresSegment", 504, 18, 14)),
    [](const ::testing::TestParamInfo<RewardArea>& info) { return std::string(info.param.name); });

// The ledge room 313 had on row 9 (x 840-1000, solid for the player) lay in
// the swordsman's band: the rule names its four cells.
TEST(RewardPlaces, NamesTheCellsOfALedgeInTheSwordsmansBand) {
  MapFileRecord map;
  ASSERT_TRUE(ReadBuiltMap(313, map)) << "build the morv_data target first";
  for (int col = 21; col <= 24; ++col) map.cells[static_cast<size_t>(9 * map.columns + col)].type = 14;
  const std::vector<std::string> cells =
      CellsInArea(map, {"segment 36", 313, BOSS_ETERNAL2::kHighest, BOSS_ETERNAL2::kLowest});
  EXPECT_EQ(Listed(cells), "(21, 9) type 14, (22, 9) type 14, (23, 9) type 14, (24, 9) type 14");
}

// Room 118's lower floor (row 21) lies in the second king's band, which
// reaches down into the hall under it: as a plain floor (type 1) the rule
// names each of its blocks; a blow opens them as they are.
TEST(RewardPlaces, NamesRoom118sLowerFloorAsAPlainFloor) {
  MapFileRecord map;
  ASSERT_TRUE(ReadBuiltMap(118, map)) << "build the morv_data target first";
  int blocks = 0;
  for (MapCell& cell : map.cells)
    if ((ChipTypeFlags(cell.type) & CHIP_BREAKABLE) != 0) {
      cell.type = 1;
      ++blocks;
    }
  const std::vector<std::string> cells = CellsInArea(map, kSecondEyeKing);
  EXPECT_EQ(cells.size(), static_cast<size_t>(blocks));
  EXPECT_GT(blocks, 30);
  for (const std::string& c : cells) EXPECT_NE(c.find(", 21) type 1"), std::string::npos) << c;
}

}  // namespace
