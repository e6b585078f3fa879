#include "tests/render/game_frame_fixture.h"

#include "core/input/buttons.h"
#include "core/resources/base_textures.h"
#include "core/resources/define_sprites.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "game/app/display.h"
#include "game/app/program.h"
#include "game/app/scenes.h"
#include "platform/backend.h"
#include "platform/crt_random.h"
#include "platform/files.h"

namespace test {

void GameFrameRender::SetUp() {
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
  // The opening talk of room 100 would hold the player.
  SaveData.byte(kSaveByteStoryShownBits) |= kStoryShownRoom100;
  SaveManager.slots[0] = SaveData;
}

void GameFrameRender::TearDown() {
  ClearWorld();
  ReleaseDisplay();
  platform::files::setRoot(previousRoot_);
}

void GameFrameRender::play(int frames) {
  drawThisFrame = 0;
  ASSERT_EQ(RunEnterGame(), kSceneGameFrame);
  for (int i = 0; i < frames; ++i) {
    drawThisFrame = i + 1 == frames;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
}

void RunFrameHolding(uint32_t held, bool draw) {
  buttonsPressed = held & ~buttonsHeld;
  buttonsHeld = held;
  drawThisFrame = draw ? 1 : 0;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
}

}  // namespace test
