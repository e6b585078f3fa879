// Every block a blow opens in the stand-in data set (rooms 100, 118, 405 and
// 412 hold them), loaded by the game's own room loader and drawn through the
// real GL device from a camera on it: struck, the block's cell shows
// something else than the closed block for as long as it stands open, the
// closed block fades back in over its last frames, and once it has closed
// the cell looks as it did. A block drawn by its back chip alone, as room
// 118's ledges were, looks closed all the while (its open state fades only
// the front chip, which such a block has none of).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/map/chip_behaviours.h"
#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/map/map_file.h"
#include "core/resources/base_textures.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "player/camera_view.h"
#include "tests/render/render_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using nobra::Graphics;
using OpeningBlocksRender = test::Render;

// The cell's middle, where the camera puts it on the screen, and how far
// about it the window reaches: well inside the cell at every height.
constexpr int kMiddleX = 320, kMiddleY = 260, kReach = 8;

// Both chip layers drawn from a camera on the chip's middle, and the window
// of the screen about it, read back.
std::vector<uint8_t> DrawnCell(const MAP_CHIP& chip) {
  CAMERA_TARGET.panFrames = 0;
  CAMERA_VIEW = {kMiddleX, kMiddleY, 0, 0, 1, 1};
  UpdateView(static_cast<float>(chip.column * 40 + 20), static_cast<float>(chip.row * 40 + 20), 0);
  nobra::SetDeviceTransform(platform::gfx::TransformKind::View, Graphics.viewMatrix);
  nobra::ClearScreen(0xFF000000);
  gameMap.DrawBackChips();
  gameMap.DrawFrontChips();
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  EXPECT_TRUE(platform::gfx::readPixels(platform::gfx::kBackBuffer, rgba, width, height));
  std::vector<uint8_t> window;
  for (int y = kMiddleY - kReach; y < kMiddleY + kReach; ++y)
    for (int x = kMiddleX - kReach; x < kMiddleX + kReach; ++x)
      for (int c = 0; c < 3; ++c)
        window.push_back(rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                              static_cast<size_t>(c)]);
  return window;
}

// The mean difference of two windows per channel.
double Apart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return sum / static_cast<double>(a.size());
}

// The rooms of the built data set, by the names of their maps.
std::vector<int> BuiltRooms() {
  std::vector<int> rooms;
  for (const fs::directory_entry& e : fs::directory_iterator(maptest::BuiltMapFolder())) {
    const std::string stem = e.path().stem().string();
    if (e.path().extension() == ".maq" && !stem.empty() &&
        std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
      rooms.push_back(std::stoi(stem));
  }
  std::sort(rooms.begin(), rooms.end());
  return rooms;
}

// The open block's timer at which the cell is looked at: open (timer 150 and
// 60, past its window), then fading in over the window's frames as it
// closes; 0 once it has closed.
std::vector<int32_t> Looks(int32_t window) { return {150, 60, window - 1, window / 2, 1, 0}; }

TEST_F(OpeningBlocksRender, EveryBlockABlowOpensShowsItStandsOpenAndFadesBackAsItCloses) {
  const fs::path oldRoot = platform::files::root();
  platform::files::setRoot(MORVETALNA_BUILD_DIR);
  std::vector<int> roomsWithBlocks;
  int blocks = 0;
  for (const int room : BuiltRooms()) {
    const std::optional<MapFileRecord> map = maptest::BuiltRoomMap(room);
    ASSERT_TRUE(map) << room;
    if (std::none_of(map->cells.begin(), map->cells.end(),
                     [](const MapCell& c) { return (ChipTypeFlags(c.type) & CHIP_BREAKABLE) != 0; }))
      continue;
    roomsWithBlocks.push_back(room);
    nobra::ResetSpritePool();
    nobra::ResetSpriteDefs();
    gameMap.loadedChipSet = -1;
    ASSERT_TRUE(gameMap.LoadRoom(room));
    ASSERT_TRUE(DefineChipSprites());
    ASSERT_TRUE(gameMap.CreateVertexBuffer());
    for (int32_t k = 0; k < gameMap.frontCount; ++k) {
      MAP_CHIP& chip = gameMap.frontChips[static_cast<size_t>(k)];
      if ((chip.flags & CHIP_BREAKABLE) == 0) continue;
      ++blocks;
      SCOPED_TRACE("room " + std::to_string(room) + ", block (" + std::to_string(chip.column) + ", " +
                   std::to_string(chip.row) + ")");
      // Type 22 fades back over 16 frames, the others over 32.
      const int32_t window = chip.behaviour == UpdateBreakableChip22 ? 16 : 32;
      const std::vector<uint8_t> closed = DrawnCell(chip);
      chip.timer = (1 << 16) + 0xffff;  // struck by a slash
      std::vector<double> apart;
      for (const int32_t look : Looks(window)) {
        for (int frame = 0; frame < 200 && chip.timer != look; ++frame) gameMap.UpdateChips();
        ASSERT_EQ(chip.timer, look);
        apart.push_back(Apart(DrawnCell(chip), closed));
      }
      // Open, it looks other than closed, and alike all the while.
      EXPECT_GT(apart[0], 12) << "open at timer 150 it looks closed";
      EXPECT_NEAR(apart[1], apart[0], 0.5) << "it changes while it stands open";
      // Closing, it fades back step by step, to what it was.
      for (size_t i = 2; i + 1 < apart.size(); ++i)
        EXPECT_LT(apart[i], apart[i - 1]) << "no nearer the closed block at timer " << Looks(window)[i];
      EXPECT_LT(apart[apart.size() - 2], apart[0] / 8) << "still far from closed a frame before it closes";
      EXPECT_LT(apart.back(), 1) << "closed, it looks other than before";
    }
    gameMap.ReleaseVertexBuffer();
    ClearWorld();
  }
  EXPECT_NE(std::find(roomsWithBlocks.begin(), roomsWithBlocks.end(), 118), roomsWithBlocks.end())
      << "room 118 holds no block a blow opens";
  EXPECT_GT(blocks, 30);
  platform::files::setRoot(oldRoot);
}

}  // namespace
