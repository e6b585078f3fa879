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

namespace {

using nobra::Graphics;
using RoomRender = test::Render;

TEST_F(RoomRender, Room100FromTheNewGameCamera) {
  const std::filesystem::path oldRoot = platform::files::root();
  platform::files::setRoot(MORVETALNA_BUILD_DIR);
  nobra::ResetSpritePool();
  nobra::ResetSpriteDefs();
  gameMap.loadedChipSet = -1;
  ASSERT_TRUE(gameMap.LoadRoom(100));
  ASSERT_TRUE(DefineChipSprites());
  ASSERT_TRUE(gameMap.CreateVertexBuffer());

  // The camera where a new game puts the player, tile (25, 36).
  CAMERA_TARGET.panFrames = 0;
  CAMERA_VIEW = {320, 260, 0, 0, 1, 1};
  UpdateView(25 * 40 + 20, 36 * 40 + 6, 0);
  nobra::SetDeviceTransform(platform::gfx::TransformKind::View, Graphics.viewMatrix);
  nobra::ClearScreen(0xFF000000);
  nobra::FillSpriteVertices(nobra::kSpriteCount);
  nobra::DrawSprites(1, 2);  // the background
  gameMap.DrawBackChips();
  gameMap.DrawFrontChips();
  test::expectPicture("room100");

  gameMap.ReleaseVertexBuffer();
  platform::files::setRoot(oldRoot);
}

}  // namespace
