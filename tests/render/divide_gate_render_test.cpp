// The dividing gate's cannons and what they release, in the arena of room
// 204, drawn through the real GL device.
#include <gtest/gtest.h>

#include <array>

#include "bosses/divide_gate/divide_gate.h"
#include "bosses/divide_gate/divide_gate_blasters.h"
#include "bosses/divide_gate/divide_gate_cannon.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using test::GameFrameRender;

// Stands in for the gate: owns a few cannons, places and runs them every
// frame, and is the far end of its blasters' tethers.
class CannonRack : public OBJ_STATUS, public DivideGateTetherEnd {
 public:
  static constexpr std::array<float, 4> kX{860, 980, 1140, 1260};
  // As low as the halves drop, so that the frame shows them.
  static constexpr float kY = 600;

  void Update() override {
    for (size_t i = 0; i < cannons.size(); ++i) {
      cannons[i].x = kX[i];
      cannons[i].y = kY;
      cannons[i].Update();
    }
  }
  void TestContacts() override {
    for (BOSS_DIVIDEGATE_CANNON& c : cannons) c.TestContacts();
  }

  std::array<BOSS_DIVIDEGATE_CANNON, 4> cannons;
};

// From the left: a warning beam, the beam that hurts, a fan of plain shots
// just fired and a torrent of flames; on the floor a blaster runs left,
// scattering its flames.
TEST_F(GameFrameRender, DivideGateCannonsBeamsShotsAndBlaster) {
  SaveData.roomId = 204;
  SaveData.saveTileX = 26;
  SaveData.saveTileY = 20;
  play(30);
  CannonRack* rack = SpawnObject<CannonRack>();
  ASSERT_NE(rack, nullptr);
  rack->cannons[0].Command(CannonCommand(kCannonWarnBeam, 0));
  rack->cannons[1].Command(CannonCommand(kCannonBeam, 1));
  rack->cannons[2].Command(CannonCommand(kCannonFan, 1));
  rack->cannons[3].Command(CannonCommand(kCannonTorrent, 0));
  drawThisFrame = 0;
  for (int i = 0; i < 45; ++i) {
    if (i == 30) {
      ASSERT_NE(SpawnObject<BOSS_DIVIDEGATE_BLASTER>(1300.0f, 840.0f, -10.0f, uint8_t{1}, rack), nullptr);
    }
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  }
  // The fan fires on its 61st frame.
  rack->cannons[2].Command(CannonCommand(kCannonFan, 1));
  rack->cannons[2].counter = 60;
  for (int i = 0; i < 6; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("divide_gate_cannons");
}

// The gate 50 frames into its laser state, the camera where its intro puts
// it: both halves of walls, caps and cannons round the core, the odd
// cannons' beams hurting, the even ones' still warning.
TEST_F(GameFrameRender, DivideGateHalvesAndBeams) {
  SaveData.roomId = 204;
  SaveData.saveTileX = 24;
  SaveData.saveTileY = 20;
  play(30);
  BOSS_DIVIDEGATE* gate = SpawnObject<BOSS_DIVIDEGATE>(26.0f, 8.0f);
  ASSERT_NE(gate, nullptr);
  gate->fightState = 2;
  CAMERA_TARGET = {gate->x, 650, 60};
  drawThisFrame = 0;
  for (int i = 0; i < 49; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("divide_gate_halves_and_beams");
}

}  // namespace
