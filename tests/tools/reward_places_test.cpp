// Where a fight leaves its reward at the place it ends (the segment appears
// at the middle of the boss as it falls), held to the room's built map: in
// all the area that place may lie in, no cell that stops the player holds
// the reward's middle. One that did could leave it in rock, where he neither
// stands nor jumps into its touch. (A reward left at a fixed tile is a room
// row's too, on a later visit, and the rooms' object rule holds that tile.)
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

struct RewardArea {
  const char* name;
  int room;
  // The heights its middle may lie between, and the x range (left > right:
  // anywhere round the ring).
  float top, bottom;
  float left = 1, right = 0;
};

void PrintTo(const RewardArea& a, std::ostream* os) { *os << a.name; }

bool ReadBuiltMap(int room, MapFileRecord& map) {
  std::ifstream in(fs::path(MORVETALNA_BUILD_DIR) / "data" / "map" / (std::to_string(room) + ".maq"), std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return ReadMapFile(bytes, map) == MapFileStatus::kOk;
}

// The cells stopping the player whose inside the area meets: a middle on a
// cell's edge lies against it, as on a floor's top, and is touched from the
// open side.
std::vector<std::string> CellsInArea(const MapFileRecord& map, const RewardArea& a) {
  std::vector<std::string> cells;
  const bool wholeRing = a.left > a.right;
  for (int row = 0; row < map.rows; ++row)
    for (int col = 0; col < map.columns; ++col) {
      const MapCell& cell = map.cells[static_cast<size_t>(row * map.columns + col)];
      if ((ChipTypeFlags(cell.type) & CHIP_PLAYER) == 0) continue;
      const float x0 = static_cast<float>(col) * kTile, y0 = static_cast<float>(row) * kTile;
      const bool across = wholeRing || (a.left < x0 + kTile && a.right > x0);
      if (across && a.top < y0 + kTile && a.bottom > y0)
        cells.push_back("(" + std::to_string(col) + ", " + std::to_string(row) + ") type " + std::to_string(cell.type));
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

INSTANTIATE_TEST_SUITE_P(Fights, RewardPlaces,
                         ::testing::Values(
                             // The second swordsman drifts all round the ring between its band's
                             // ends, and leaves segment 36 where it falls.
                             RewardArea{"Room313TheSecondSwordsmansSegment", 313, BOSS_ETERNAL2::kHighest,
                                        BOSS_ETERNAL2::kLowest}),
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

}  // namespace
