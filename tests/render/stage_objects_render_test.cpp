// Stage objects beside the start of room 100, drawn by the in-game frame: a
// switch that is on with its seconds circling it, the closed gate of a
// switch left idle, and a burning candle.
#include <gtest/gtest.h>

#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "objects/obj_candle.h"
#include "objects/obj_gate.h"
#include "objects/obj_switch.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using StageObjectsRender = test::GameFrameRender;

constexpr float kRow = 36;

TEST_F(StageObjectsRender, ALitSwitchAClosedGateAndACandle) {
  play(60);
  auto* lit = SpawnObject<OBJ_SWITCH>(28.0f, kRow - 3, 300, 1);
  auto* idle = SpawnObject<OBJ_SWITCH>(21.0f, kRow - 1, 300, 4);
  OBJ_SWITCH* list[] = {idle, nullptr};
  auto* gate = SpawnObject<OBJ_GATE>(30, 36, list);
  auto* candle = SpawnObject<OBJ_CANDLE>(23.0f, kRow);
  ASSERT_TRUE(lit && idle && gate && candle);
  lit->timer() = 250;
  drawThisFrame = 0;
  for (int i = 0; i < 24; ++i) {
    drawThisFrame = i == 23;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
  ASSERT_TRUE(lit->timer() > 0);
  ASSERT_FALSE(gate->open());
  test::expectPicture("stage_objects_room100");
}

}  // namespace
