// Room 100 of the stand-in data set, loaded by the game's own room loader
// and drawn through the real GL device from the camera of a new game: the
// chips of both layers and the background behind them.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/map/map_data.h"
#include "core/resources/base_textures.h"
#include "core/world/session_globals.h"
#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw.h"
#include "platform/files.h"
#include "player/camera_view.h"
#include "tests/render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using nobra::Graphics;
using RoomRender = test::Render;

// Room 100 loaded once per test, drawn from a camera point with the
// background behind the chips, as the in-game frame draws them.
void DrawRoom100From(float cameraX, float cameraY, const char* picture) {
  const std::filesystem::path oldRoot = platform::files::root();
  platform::files::setRoot(MORVETALNA_BUILD_DIR);
  nobra::ResetSpritePool();
  nobra::ResetSpriteDefs();
  gameMap.loadedChipSet = -1;
  ASSERT_TRUE(gameMap.LoadRoom(100));
  ASSERT_TRUE(DefineChipSprites());
  ASSERT_TRUE(gameMap.CreateVertexBuffer());

  CAMERA_TARGET.panFrames = 0;
  CAMERA_VIEW = {320, 260, 0, 0, 1, 1};
  UpdateView(cameraX, cameraY, 0);
  nobra::SetDeviceTransform(platform::gfx::TransformKind::View, Graphics.viewMatrix);
  nobra::ClearScreen(0xFF000000);
  nobra::FillSpriteVertices(nobra::kSpriteCount);
  nobra::DrawSprites(1, 2);  // the background
  gameMap.DrawBackChips();
  gameMap.DrawFrontChips();
  test::expectPicture(picture);

  gameMap.ReleaseVertexBuffer();
  platform::files::setRoot(oldRoot);
}

// Where a new game puts the player: tile (25, 36).
TEST_F(RoomRender, Room100FromTheNewGameCamera) { DrawRoom100From(25 * 40 + 20, 36 * 40 + 6, "room100"); }

// On the ring's seam, near the inner edge: both ends of the ring meet on
// screen and the tiles are small.
TEST_F(RoomRender, Room100AcrossTheSeamNearTheInnerEdge) { DrawRoom100From(0, 8 * 40, "room100_seam"); }

}  // namespace
