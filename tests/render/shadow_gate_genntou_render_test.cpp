// The shadow gate of room 110 and the lantern of room 302 drawn by the
// in-game frame, each in the middle of its fight.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "guardians/genntou/genntou.h"
#include "guardians/shadow_gate/shadow_gate.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using GuardianRender = test::GameFrameRender;

// Frame 200 of its cycle: both clones in play, the three scythes thrown at
// the player, who stands two tiles to the gate's left.
TEST_F(GuardianRender, ShadowGateThrowingWithItsClones) {
  SaveData.roomId = 110;
  SaveData.saveTileX = 40;
  SaveData.saveTileY = 14;
  play(30);
  // The room's own guardian.
  ASSERT_EQ(test::CountObjects<SHADOW_GATE>(), 1);
  SHADOW_GATE* gate = test::FindObjects<SHADOW_GATE>().at(0);
  drawThisFrame = 0;
  for (int i = 0; i < 400 && gate->counter != 200; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  ASSERT_EQ(gate->counter, 200);
  ASSERT_TRUE(gate->clones[0].alive);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("shadow_gate_clones");
}

// All twelve candles put out: relit, they fire their beams across the circle
// as the lantern turns red and open to attacks.
TEST_F(GuardianRender, GenntouBeamsAcrossTheCircle) {
  SaveData.roomId = 302;
  SaveData.saveTileX = 19;
  SaveData.saveTileY = 15;
  play(30);
  // The room's own lantern with its candles.
  ASSERT_EQ(test::CountObjects<ENE_GENNTOU>(), 1);
  ENE_GENNTOU* lantern = test::FindObjects<ENE_GENNTOU>().at(0);
  drawThisFrame = 0;
  for (int i = 0; i < 600 && lantern->state != ENE_GENNTOU::kCandles; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  ASSERT_EQ(lantern->state, ENE_GENNTOU::kCandles);
  for (int k = 0; k < kGenntouCandleCount; ++k) lantern->Candle(k)->life = 0;
  for (int i = 0; i < 600 && lantern->state != ENE_GENNTOU::kExposed; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("genntou_beams");
}

}  // namespace
