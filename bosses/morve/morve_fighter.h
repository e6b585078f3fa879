#pragma once
// The fighters the final boss summons, and what they fire.
//
// BOSS_MORVE_NEM arrives in a swirl of light (120 frames), then floats at its
// place on the ring following the player's height and fires on a cycle of
// 600 frames: a ring of six core shots and volleys of core lasers, aimed at
// the player or at the boss. What they fire hurts both: in its late phases
// the boss is hurt by nothing else. When the fight's stage moves to 5 or 6
// a fighter turns to its last volleys against the boss, untouchable by the
// player; at 7 it dies. The player's blows destroy it, and so does anything
// of category 0x80 that touches it (the spears, the sun).
//
// BOSS_MORVE_NEM_CORESHOT flies slowly round a curve for 460 frames and
// shrinks away harmless after its first contact or its flight.
// BOSS_MORVE_NEM_CORELASER marks its target for its delay (vanishing when
// its fighter is gone), then flies in 20 frames along a curve from the
// fighter to the place the target stood when it fired, and ends with a
// flash at its first contact or after 35 frames of flight.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "engine/matrix.h"

class BOSS_MORVE;

class BOSS_MORVE_NEM : public WithHitTimers<OBJ_STATUS> {
 public:
  static constexpr uint8_t kAppearing = 0;
  static constexpr uint8_t kFighting = 1;
  static constexpr uint8_t kFinalVolleys = 2;
  static constexpr uint8_t kDying = 254;
  // state: the target of this cycle's last volley.
  static constexpr int32_t kAimAtBoss = 0;
  static constexpr int32_t kAimAtPlayer = 1;

  BOSS_MORVE_NEM(float worldX, float worldY, BOSS_MORVE* owner);
  ~BOSS_MORVE_NEM() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef boss;
  uint8_t phase = kAppearing;
  uint32_t lightSprite = 0;

 private:
  BOSS_MORVE* Boss() const;
  void Appear();
  void Fight();
  void FireFinalVolleys();
  void Die();
  void FireLaser(bool atPlayer, int32_t delay);
  bool PlayerIsNearer() const;

  // Whether it was added to the boss's count of fighters: only one that got
  // its picture is, and only that one takes itself off again.
  bool counted_ = false;
};

class BOSS_MORVE_NEM_CORESHOT : public ESHOT_OBJ {
 public:
  BOSS_MORVE_NEM_CORESHOT(float worldX, float worldY, float heading);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float heading;         // world direction: x grows with its sine, y with its cosine
  uint8_t turnLeft = 0;  // never set: the heading always turns the negative way
};

class BOSS_MORVE_NEM_CORELASER : public ESHOT_OBJ {
 public:
  static constexpr int32_t kFlying = 0;
  static constexpr int32_t kEnding = 1;
  static constexpr int32_t kEndingLate = 2;

  // The target is the player when atPlayer, else the boss `target`. life is
  // the delay until it fires.
  BOSS_MORVE_NEM_CORELASER(BOSS_MORVE_NEM* fighter, bool atPlayer, BOSS_MORVE* target, int32_t delay);
  ~BOSS_MORVE_NEM_CORELASER() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef fighter;
  bool atPlayer;
  ObjRef target;
  uint32_t markerSprite = 0;
  float lastScreenX = 0;
  float lastScreenY = 0;

 private:
  // The target's screen point now; where it was last seen once the target
  // is gone.
  nobra::Vec3 TargetPoint();
  void Aim();
  void Fire(nobra::Vec3 targetPoint);
  void Fly();
  void End();
  void FadeMarkerOut();

  nobra::Vec3 lastTarget_{};
  float firedScale_ = 1;  // E: the ring scale at the fighter when it fired
};
