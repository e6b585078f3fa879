// The final boss on the battle map, drawn by the in-game frame.
#include <gtest/gtest.h>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_parts.h"
#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

class MorveRender : public test::GameFrameRender {
 protected:
  // Room 712 with the battle map loaded in place, as the final battle's
  // director loads it, and the player standing on its platform.
  void EnterBattleMap() {
    SaveData.roomId = 712;
    SaveData.saveTileX = 20;
    SaveData.saveTileY = 121;
    play(2);
    ASSERT_TRUE(gameMap.LoadRoom(713));
    gamePlayer.x = 1000;
    gamePlayer.y = 1646;
    gamePlayer.scriptedInput = kScriptedButtons;
    morve::SetFinalFightStage(3);
    test::RunGameFrames(30);
  }
};

// The boss beside the player with three of its orb rings lit, as the
// opening leaves them; the picture shows the orbs passing in front of and
// behind the figure.
TEST_F(MorveRender, TheBossWithItsOrbRings) {
  EnterBattleMap();
  auto* boss = SpawnObject<BOSS_MORVE>();
  ASSERT_NE(boss, nullptr);
  boss->x = 1120;
  boss->y = 1560;
  boss->facingLeft = 1;
  boss->moveAngle = -kPi / 2;
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t m = 0; m < BOSS_MORVE::kOrbsPerRing; ++m)
      nobra::SpritePool[boss->ringSprite(r, m)].color = {1, 1, 1, 1};
  CAMERA_TARGET = {1070, 1560, -1};
  test::RunGameFrames(40);
  test::expectPicture("morve_orb_rings");
}

}  // namespace
