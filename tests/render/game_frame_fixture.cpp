#include "tests/render/game_frame_fixture.h"

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "game/app/scenes.h"

namespace test {

void GameFrameRender::SetUp() {
  ProgramRender::SetUp();
  InitNewGameData(SaveData);
  SaveManager.slots[0] = SaveData;
}

void GameFrameRender::play(int frames) {
  drawThisFrame = 0;
  ASSERT_EQ(RunEnterGame(), kSceneGameFrame);
  for (int i = 0; i < frames; ++i) {
    drawThisFrame = i + 1 == frames;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
}

}  // namespace test
