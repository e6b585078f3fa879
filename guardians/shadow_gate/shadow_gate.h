#pragma once
// SHADOW_GATE: the guardian of room 110, a floating shadow whose scythe
// orbits it, spins on it and is thrown at the player like a boomerang, in a
// 300-frame cycle. From the cycle's frame 121 on it calls two shadow clones
// (SHADOW_GATE_S) that repeat its moves in step with it.
//
// A reduced fight: no talk, no buttons taken, no camera, no music, no gauge,
// no record. It wakes when the player comes within 320 pixels around the
// ring; asleep it still hurts on touch and takes hits, it just shows
// nothing of them. Falling, it opens the door it was given, sets event
// byte 56 and leaves a save point and segment 39.
//
// The clones and the three scythes are embedded, never in OBJ_TABLE: the
// gate updates and tests them, and its destructor frees their sprites with
// them. A clone's `alive` says whether it is in play, a scythe's whether it
// may hurt.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

constexpr int32_t kDefShadowGateFirst = 370;  // 370-373: the body's four frames
constexpr int32_t kDefShadowScythe = 374;
constexpr int32_t kShadowGateLife = 1500;
constexpr int32_t kShadowCloneLife = 300;
constexpr float kShadowGateWakeDistance = 320;
constexpr int32_t kShadowGateCycle = 300;
constexpr int32_t kShadowCloneCall = 121;  // the cycle frame the clones come back at
constexpr int32_t kShadowGateDeathFrames = 120;

// State bits of the gate and its clones.
constexpr int32_t kShadowAwake = 0x1;
constexpr int32_t kShadowFlashing = 0x2;
constexpr int32_t kShadowDying = 0x10;

// Cuts the body's four frames and the scythe from the enemy picture.
void DefineShadowGateSprites();

// The scythe: its owner moves it; it only hurts and strikes sparks.
class SHADOW_SCYTHE : public ESHOT_OBJ {
 public:
  SHADOW_SCYTHE();
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

// What the gate and a clone share: the body, the scythe, the drift and the
// hit rule. counter is the position in the cycle (the dying frame while
// dying).
class ShadowBody : public WithHitTimers<OBJ_STATUS> {
 public:
  ShadowBody() : WithHitTimers<OBJ_STATUS>(1) {}
  // The player's body only flashes it (his power is 0); an attack out of
  // cooldown costs its power unless it is the sun blast.
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

  SHADOW_SCYTHE scythe;
  float aimAngle = 0;  // ring-plane direction of the current throw
  float vx = 0;
  float vy = 0;

  // Takes the body and scythe sprites from the pool at the object's place:
  // false when it is full.
  bool StartSprites(float bodyDepth, float alpha);

 protected:
  // One living frame of the cycle in two halves (the gate calls its clones
  // between them): the flash, the drift and the body; then the directions,
  // the scythe's orbit, spin and throw with its afterimage, counter + 1.
  void RunCycleHead();
  void RunCycleTail();
  // The own body against the player and the objects, held back (and counted
  // down) by the hit cooldown.
  void TestBody();
  void NewDirection();
  // Fades out spinning and stops hurting; a scythe in flight keeps going.
  void FadeScytheOut();

 private:
  void PlaceBody();
  void MoveScythe();
};

class SHADOW_GATE_S : public ShadowBody {
 public:
  SHADOW_GATE_S();
  void Update() override;
  void TestContacts() override;

  // Into play at the gate's place and frame, with fresh life.
  void Enter(const OBJ_STATUS& gate);
  // The gate's fall: the body darkens, the clone and its scythe leave play.
  void FadeWithGate();

 private:
  void StepDying();
};

class SHADOW_GATE : public ShadowBody {
 public:
  // At the tile's centre; door is the one to open on defeat (held, never
  // owned: it may be gone by then).
  SHADOW_GATE(float tileX, float tileY, const ObjRef& door);
  void Update() override;
  void TestContacts() override;

  std::array<SHADOW_GATE_S, 2> clones;
  ObjRef door;

 private:
  void StepDying();
  void Finale();
};
