// A living sword, a shadow sword with its images, a lotus and a shadow
// casting its column beside the start of room 100, drawn by the in-game
// frame.
#include <gtest/gtest.h>

#include "core/world/obj_table.h"
#include "enemies/living_sword.h"
#include "enemies/lotus.h"
#include "enemies/shadow.h"
#include "enemies/shadow_sword.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using SwordsAndShadowsRender = test::GameFrameRender;

// Seventy frames in: the living sword spins over its wake point with its
// blue afterimages, the shadow sword lunges with its four images, the lotus
// hangs over the player with its cannon turned to him, and the column of
// black flame stands under his feet.
TEST_F(SwordsAndShadowsRender, SwordsLotusAndShadow) {
  play(60);
  ASSERT_NE(SpawnObject<ENE_LIVINGSWORD>(28.0f, 35.0f), nullptr);
  ENE_SHADOWSWORD* shadowSword = SpawnObject<ENE_SHADOWSWORD>(24.0f, 35.0f);
  ASSERT_NE(SpawnObject<ENE_LOTUS>(23.0f, 32.0f), nullptr);
  ENE_SHADOW* shadow = SpawnObject<ENE_SHADOW>(21.0f, 36.0f);
  ASSERT_TRUE(shadowSword && shadow);
  shadow->state = ENE_SHADOW::kCasting;
  drawThisFrame = 0;
  for (int i = 0; i < 70; ++i) {
    drawThisFrame = i == 69;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
  EXPECT_EQ(shadowSword->phase, ENE_SHADOWSWORD::kStrike);
  EXPECT_EQ(test::CountObjects<ENE_SHADOW_SHOT>(), 1);
  test::expectPicture("swords_lotus_shadow");
}

}  // namespace
