// The observer's arena of stage 5 in room 103, drawn by the in-game frame:
// the fixed rows of blocks, the builders running along them and the eight
// cannons beside the observer shooting the nearest blocks away.
#include <gtest/gtest.h>

#include "bosses/observer/observer.h"
#include "core/savedata/save_data.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using ObserverRender = test::GameFrameRender;

// A chapter 6 visit: the player has come in from the left and stands four
// tiles from the observer; the cannons are into their second volley.
TEST_F(ObserverRender, TheStage5Arena) {
  SaveData.roomId = 103;
  SaveData.saveTileX = 20;
  SaveData.saveTileY = 22;
  SaveData.observerChapter = 6;
  SaveData.observerStage = 5;
  play(60);
  ASSERT_EQ(test::CountObjects<BOSS_OBSERVER>(), 1) << "made by the room";
  drawThisFrame = 0;
  for (int i = 0; i < 150; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("observer_arena_stage5");
}

}  // namespace
