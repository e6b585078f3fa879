#pragma once
// The shield walker: a two-legged machine that carries an armoured shield
// before its body and a laser (variant 0) or a shotgun (variant 1). It
// works in cycles of 160 frames: aim, walk four steps toward the player
// (two slow steps back when he is close), stop and fire.
#include <cstdint>

#include "core/map/map_chip.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class ENE_SHIELD : public WithHitTimers<OBJ_STATUS> {
 public:
  ENE_SHIELD(float tileX, float tileY, int32_t variant);
  ~ENE_SHIELD() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  static constexpr int32_t kDying = 1;

  struct Leg {
    uint32_t thigh = 0, shin = 0, foot = 0;
    float footX = 4, footY = -8;
  };
  int32_t variant;
  Leg legs[2];
  float hipX = 0, hipY = -45;
  float velocityX = 0, velocityY = 0;
  uint8_t facingLeft = 0, backingOff = 0, active = 1;
  uint32_t bodySprite = 0;
  uint32_t weaponSprite = 0;

  // The knee offset from the foot for a hip offset (dx, dy) from it; the
  // foot is first drawn into the ring the two bones can reach.
  static void SolveKnee(float& dx, float& dy, float& kneeX, float& kneeY);

 private:
  void Die();
  void Move();
  void RunCycle(float dx);
  void PlaceLegs();
  void FireLaser(int32_t c);
  void FireShotgun(int32_t c);
  float FiringAngle() const;
  PlanePoint WeaponPoint(float localX, float localY) const;
};

// The shield: an image that hurts the touching player and three blockers
// that stop enemy shots and beams; it follows its owner and fades with it.
class ENE_SHIELD_SHIELD : public WithHitTimers<OBJ_STATUS> {
 public:
  explicit ENE_SHIELD_SHIELD(ENE_SHIELD* owner);
  ~ENE_SHIELD_SHIELD() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef owner;
};

// A harmless sweeping beam; on odd frames its impact leaves a flame.
class ENE_SHIELD_LASER : public ESHOT_OBJ {
 public:
  ENE_SHIELD_LASER(float screenX, float screenY, float angle, int32_t firingFrame, uint8_t parity);
};

// Glows on the wall for 50 frames, then bursts out of the face it was
// struck on (side 0 top, 1 left, 2 bottom, 3 right) and hurts for 30.
class ENE_SHIELD_LASERSHOT : public ESHOT_OBJ {
 public:
  ENE_SHIELD_LASERSHOT(float worldX, float worldY, int32_t side, int32_t firingFrame);
  ~ENE_SHIELD_LASERSHOT() override;
  void Update() override;
  void TestContacts() override;

  int32_t side;
  uint32_t flameHit = 0;
};

// A pellet that slows, then explodes after its fuse or on a touch.
class ENE_SHIELD_SHOTGUN : public ESHOT_OBJ {
 public:
  ENE_SHIELD_SHOTGUN(float screenX, float screenY, float angle, float speed, int32_t index);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float speed;

 private:
  void Detonate(float d);
};
