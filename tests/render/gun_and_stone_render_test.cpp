// Flak gun, fire gate, epitaph and doppel on the start floor of room 100,
// drawn through the real GL device.
#include <gtest/gtest.h>

#include "core/world/obj_table.h"
#include "enemies/doppel.h"
#include "enemies/epitaph.h"
#include "enemies/flak.h"
#include "enemies/gatefire.h"
#include "game/app/scenes.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using test::GameFrameRender;

// A flak gun charging with its turret on the player, a fire gate above
// firing down, an epitaph glowing blue just after its warning, and a doppel
// on guard, facing the player.
TEST_F(GameFrameRender, FlakGateFireEpitaphAndDoppel) {
  play(60);
  ENE_FLAK* gun = SpawnObject<ENE_FLAK>(21.0f, 36.0f, 0);
  ENE_GATEFIRE* gate = SpawnObject<ENE_GATEFIRE>(26.0f, 32.0f, 0, 0.0f);
  ENE_EPITAPH* stone = SpawnObject<ENE_EPITAPH>(28.0f, 36.0f);
  ENE_DOPPEL* doppel = SpawnObject<ENE_DOPPEL>(23.0f, 36.0f);
  ASSERT_TRUE(gun && gate && stone && doppel);
  gun->counter = 120;  // the charge starts 30 frames in
  stone->counter = 100;
  gate->counter = 50;
  drawThisFrame = 0;
  for (int i = 0; i < 39; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  EXPECT_EQ(test::CountObjects<ENE_GATEFIRE_SHOT>(), 1);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("flak_gatefire_epitaph_doppel");
}

}  // namespace
