#pragma once
// What the dividing gate releases itself: the invisible blast of its phase
// changes, the blasters that run along the floor scattering flames, and the
// drifting flame rain. None of them is ever broken.
#include <cstdint>

#include "bosses/divide_gate/divide_gate_shots.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// What a blaster reads of the gate that released it: the gate's fight state
// (255 once it starts dying) and its core's sprite, the far end of the
// tether. The gate derives from it.
struct DivideGateTetherEnd {
  static constexpr uint8_t kFightStateDying = 255;
  uint8_t fightState = 0;
  uint32_t coreSprite = 0;
};

// For 60 frames a circle of 120 ring scales that pulls the player in and
// stuns him, costing no life.
class BOSS_DIVIDEGATE_FLASH : public ESHOT_OBJ {
 public:
  BOSS_DIVIDEGATE_FLASH(float worldX, float worldY);
  void Update() override;
  void TestContacts() override;
};

// A harmless emitter running along the floor: a flame every other frame, for
// 60 frames (120 when the gate sets its counter to -60), tethered to the
// gate's core. It ends at once when the gate starts dying or is gone.
class BOSS_DIVIDEGATE_BLASTER : public ESHOT_OBJ {
 public:
  BOSS_DIVIDEGATE_BLASTER(float worldX, float worldY, float speedX, uint8_t variant, const OBJ_STATUS* boss);
  void Update() override;

  uint8_t variant;
  float speedX;
  ObjRef boss;

 private:
  void SpawnSparks(const DivideGateTetherEnd& gate);
  void SpawnTether(const DivideGateTetherEnd& gate);
};

// A blaster's flame: a dim warning for 50 frames, then it brightens, rises
// and hurts for its last 30.
class BOSS_DIVIDEGATE_BLASTERSHOT : public DivideGateShot {
 public:
  BOSS_DIVIDEGATE_BLASTERSHOT(float worldX, float worldY, float angle, uint8_t variant);
  void Update() override;
  void TestContacts() override;

  float angle;
};

// A flame of the rain: drifts 20 frames in the ring plane, shrinking away.
class BOSS_DIVIDEGATE_FIRESHOT2 : public DivideGateShot {
 public:
  BOSS_DIVIDEGATE_FIRESHOT2(float worldX, float worldY, float angle, float speed, float size, uint8_t variant,
                            float driftDirection);
  void Update() override;
  void TestContacts() override;

  float driftDirection;
  float speed;
  float size;
};
