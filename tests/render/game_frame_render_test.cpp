// In-game frames of room 100 drawn through the real GL device: the program's
// own display set-up, pictures and sprites from the built data set, the
// scenes called directly (no frame pacing).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/display.h"
#include "core/app/program.h"
#include "core/app/scenes.h"
#include "core/resources/base_textures.h"
#include "core/resources/define_sprites.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "platform/backend.h"
#include "platform/crt_random.h"
#include "platform/files.h"
#include "tests/render/render_fixture.h"

namespace {

constexpr int32_t kDarknessLayer = 7302;
constexpr int32_t kDefDarknessLayer = 501;
constexpr int32_t kFirstLight = 7001;
constexpr int32_t kDefLight = 335;

class GameFrameRender : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = platform::files::root();
    platform::selectBackend(platform::Backend::Real);
    platform::files::setRoot(MORVETALNA_BUILD_DIR);
    InitGlobals();
    ASSERT_EQ(CreateMainWindow(1), 0);
    ASSERT_EQ(InitDirect3D(), 0);
    ASSERT_GE(LoadBaseTextures(), 0);
    DefineSprites();
    platform::crtSrand(1);
    InitNewGameData(SaveData);
    SaveManager.slots[0] = SaveData;
  }
  void TearDown() override {
    ClearWorld();
    ReleaseDisplay();
    platform::files::setRoot(previousRoot_);
  }

  // The entry and n game frames, the last one drawn.
  void play(int frames) {
    drawThisFrame = 0;
    ASSERT_EQ(RunEnterGame(), kSceneGameFrame);
    for (int i = 0; i < frames; ++i) {
      drawThisFrame = i + 1 == frames;
      ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
    }
  }

  std::filesystem::path previousRoot_;
};

TEST_F(GameFrameRender, Room100WithThePlayer) {
  play(60);
  test::expectPicture("game_frame_room100");
}

// Darkness as the dark zone sets it up: the layer shown by sprite 7302,
// multiplied over the frame, with one light around the player.
TEST_F(GameFrameRender, Room100InTheDark) {
  play(59);
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(kDarknessLayer, kDefDarknessLayer, 0, 1);
  nobra::SpritePool[kDarknessLayer].srcBlend = nobra::kBlendDestColor;
  nobra::SpritePool[kDarknessLayer].dstBlend = nobra::kBlendZero;
  nobra::CurrentPos = {0, 0, 0.1f};
  nobra::InitSpriteAt(kFirstLight, kDefLight, 0, 1);
  nobra::SpritePool[kFirstLight].parent = 10;  // the player's picture
  nobra::SpritePool[kFirstLight].scale = {2, 2};
  nobra::SpritePool[kFirstLight].srcBlend = nobra::kBlendSrcAlpha;
  nobra::SpritePool[kFirstLight].dstBlend = nobra::kBlendOne;
  darknessOn = 1;
  darknessColor = 0xff303030;
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("game_frame_room100_dark");
}

}  // namespace
