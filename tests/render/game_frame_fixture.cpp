/*
 * Prepares a new game and steps its scenes by direct calls, drawing just the last frame of a run;
 * a failed assertion leaves only its own helper, not the calling test.
 */
#include "tests/render/game_frame_fixture.h"

#include "core/input/buttons.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "game/app/scenes.h"

namespace test {

void GameFrameRender::SetUp() {
  ProgramRender::SetUp();
  InitNewGameData(SaveData);
  // The opening talk of room 100 would hold the player.
  SaveData.byte(kSaveByteStoryShownBits) |= kStoryShownRoom100;
  // Copied after the talk bit is set, so archive 0 carries it too.
  SaveManager.slots[0] = SaveData;
}

void GameFrameRender::play(int frames) {
  drawThisFrame = 0;
  ASSERT_EQ(RunEnterGame(), kSceneGameFrame);
  RunGameFrames(frames);
}

void GameFrameRender::playFrom(int32_t room, int32_t tileX, int32_t tileY, int frames) {
  SaveData.roomId = room;
  SaveData.saveTileX = tileX;
  SaveData.saveTileY = tileY;
  play(frames);
}

void RunGameFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Three frames give 0, 0, 1; zero frames leave the flag as it was.
    drawThisFrame = i + 1 == frames;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
}

void RunFrameHolding(uint32_t held, bool draw) {
  // Must precede the overwrite of buttonsHeld: held 1, then 3, gives pressed 2.
  buttonsPressed = held & ~buttonsHeld;
  buttonsHeld = held;
  drawThisFrame = draw ? 1 : 0;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
}

}  // namespace test
