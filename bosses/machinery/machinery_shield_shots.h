#pragma once
// The shots of the shield guardian's core and plates: the plates' homing
// shot, which slows to a stop and speeds up again while it turns toward the
// player at most 2 degrees a frame, and the core's reflected shot, which
// ricochets between plates 3, 4 and 5 three times and then flies straight
// at the player, breaking every block it passes.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// What a reflected shot reads of the core that fired it.
class ReflectShotSource {
 public:
  virtual ~ReflectShotSource() = default;
  // The core has fallen: its shots vanish.
  virtual bool ShieldFallen() const = 0;
  // The main sprite of plate 3 + k (k 0-2), 0 when the plate is missing.
  virtual uint32_t RicochetPlateSprite(int32_t k) const = 0;
};

// Flies 220 frames from its constructor (counter -40 to 180); a wall or the
// player's body spends it. Player attacks cannot touch it.
class BOSS_MACHINERY_GUARDMAN_SHIELDSHOT : public ESHOT_OBJ {
 public:
  static constexpr int32_t kFirstFrame = -40;
  static constexpr int32_t kLastFrame = 180;

  BOSS_MACHINERY_GUARDMAN_SHIELDSHOT(float screenX, float screenY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

// Counter thousands count the ricochets: legs 0-2 each start from rest and
// turn straight at their plate every frame; reaching within 10 ring scales
// of it the shot ricochets to the next. From 3000 it flies at where the
// player was, until 3240. It passes through walls and survives touching the
// player, hurting him on every frame his blinking allows. It vanishes at once
// when its core falls or is gone; a missing plate is passed over as if
// reached.
class BOSS_MACHINERY_GUARDMAN_REFLECTSHOT : public ESHOT_OBJ {
 public:
  static constexpr int32_t kLastLeg = 3000;
  static constexpr int32_t kLastFrame = 3240;

  BOSS_MACHINERY_GUARDMAN_REFLECTSHOT(float screenX, float screenY, ObjRef core);
  void Update() override;
  void TestContacts() override;

  ObjRef core;
  int32_t plateIndex;  // 0-2: plate 3 + plateIndex is the target

 private:
  void Ricochet();
};
