#pragma once
// A laser-bit group: an armoured centre on a tile keeps a turn angle, and
// each bit circles it at a fixed offset, firing an instant beam outward
// every frame, so that the group sweeps the room with turning laser lines.
#include <cstdint>

#include "core/map/map_data.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// Where a bit stands in the ring plane and the angle it fires along: it
// circles its centre's sprite (at x, y with its ring angle and scale) at 20
// x that scale, turned by the centre's turn angle and its own offset.
struct LaserBitAim {
  float x = 0;
  float y = 0;
  float angle = 0;
};
LaserBitAim AimLaserBit(float centreX, float centreY, float centreAngle, float centreScale, float turnAngle,
                        float offset);

// One step of a beam's trace from a point of the ring plane: 10 px times the
// ring scale there, along the beam's angle.
void StepLaserBeam(float& x, float& y, float sinA, float cosA);

// A beam draws (and tests) one piece every this many steps of its trace.
constexpr int32_t kLaserBeamPieceEvery = 5;

class ENE_LASERBIT_C : public WithHitTimers<OBJ_STATUS> {
 public:
  // mode 0 turns at turnSpeed; mode 1 swings, turnSpeed weighted by a sine
  // of one swing period. The unused argument stays for the room set-ups.
  ENE_LASERBIT_C(float tileX, float tileY, float turnSpeed, int32_t mode, int32_t unused, int32_t swingPeriod);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // The turn angle after the frame numbered `frame` (from 0) of a centre
  // whose angle was `angle` before it.
  static float NextTurnAngle(float angle, float turnSpeed, int32_t mode, int32_t swingPeriod, int32_t frame);

  int32_t mode;
  float turnSpeed;
  int32_t swingPeriod;
  float turnAngle = 0;
};

class ENE_LASERBIT : public WithHitTimers<OBJ_STATUS> {
 public:
  ENE_LASERBIT(ENE_LASERBIT_C* centre, float angleOffset, uint8_t dashProof);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef centre;
  float angleOffset;
  uint8_t dashProof;
};

// Traced from a point of the ring plane along angle until a wall, a shot
// blocker or 999 steps; ends inside its constructor.
class ENE_LASERBIT_SHOT : public ESHOT_OBJ {
 public:
  ENE_LASERBIT_SHOT(float screenX, float screenY, float angle, uint8_t dashProof);
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  uint32_t blockerSprite = 0;
  int32_t effectKind = 0;

 private:
  void Trace(float angle);
  void EndAtWall(PlanePoint previous, PlanePoint current, const MAP_CHIP& chip, float sinA, float cosA, float d);
  void EndAtBlocker(float sinA, float cosA, float d);
};
