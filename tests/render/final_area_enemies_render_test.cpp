// The final area's creatures and turrets around the start of room 100, drawn
// by the in-game frame: two serpents bending along the ring over the player,
// beams crossing them, the green creature's aiming line and fragments, the
// yellow one's fan and the red one's dash.
#include <gtest/gtest.h>

#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "enemies/ex_blue.h"
#include "enemies/ex_green.h"
#include "enemies/ex_red.h"
#include "enemies/ex_yellow.h"
#include "game/app/scenes.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using FinalAreaEnemiesRender = test::GameFrameRender;

TEST_F(FinalAreaEnemiesRender, TurretsFireWhileTheCreaturesAttack) {
  play(60);
  for (const float row : {32.0f, 34.0f})
    ASSERT_NE(SpawnObject<ENE_EXBLUE>(19.0f, row, 0.0f, 0.0f, kPi / 2, 15, 0), nullptr);
  for (const float row : {29.0f, 31.0f})
    ASSERT_NE(SpawnObject<ENE_EXBLUE>(33.0f, row, 0.0f, 0.0f, 3 * kPi / 2, 35, 1), nullptr);
  ASSERT_NE(SpawnObject<ENE_EXGREEN>(29.0f, 34.0f), nullptr);
  ASSERT_NE(SpawnObject<ENE_EXYELLOW>(21.0f, 33.0f), nullptr);
  ASSERT_NE(SpawnObject<ENE_EXRED>(30.0f, 31.0f), nullptr);
  drawThisFrame = 0;
  for (int i = 0; i < 62; ++i) {
    drawThisFrame = i == 61;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
  test::expectPicture("final_area_enemies");
}

}  // namespace
