#pragma once
// The ice the swordsman fills its room with, and its smash.
//
// BOSS_ETERNAL2_ICEHIT is the base of every object the ice rules push
// around (pieces, the coffin, the sword's shard): its velocity and mass.
// Which role an object plays is in its state word (eternal2_parts.h).
//
// BOSS_ETERNAL2_ICE: a piece of ice of a given size. Free pieces fly, spin,
// bounce off floor and ceiling, off the player and off each other (momentum
// exchange with restitution 0.8), reflect off fixed ice and are pushed by
// the player's attacks; fixed pieces stand. After five seconds, or when its
// life runs out, a piece of size 20 or more splits into two whose areas add
// up to its own; a smaller one shatters.
//
// BOSS_ETERNAL2_ICERING: a harmless ring of 64 sparkles on an ellipse that
// contracts and fades in; its owner moves it and ends it, and it then
// widens and fades out.
//
// BOSS_ETERNAL2_ICESMASH: the spear of ice thrown after the coffin caught
// the player. It turns to him for 50 frames in a stack of rings, shoots at
// 18 pixels a frame breaking the coffin and any ice on its way, carries the
// player on its tip and crushes him on the wall it strikes.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

namespace nobra {
struct Sprite;
}

class BOSS_ETERNAL2_ICEHIT : public ESHOT_OBJ {
 public:
  using ESHOT_OBJ::ESHOT_OBJ;
  float vx = 0;
  float vy = 0;
  float mass = 0;
};

class BOSS_ETERNAL2_ICE : public BOSS_ETERNAL2_ICEHIT {
 public:
  static constexpr int32_t kLifeFrames = 300;
  static constexpr int32_t kBreakNow = 1200;
  static constexpr float kSplitSize = 20;

  // flag 0: a free spinning piece; 1: a fixed one. A size of 0 or less makes
  // a piece that is not alive.
  BOSS_ETERNAL2_ICE(float worldX, float worldY, ObjRef boss, float startVx, float startVy, float pieceSize,
                    int32_t flag);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef boss;
  float size = 0;

 private:
  void Split();
  void Shatter() const;
  void BounceOffPlayer(float dx, float dy);
  void Collide(BOSS_ETERNAL2_ICEHIT& other);
};

class BOSS_ETERNAL2_ICERING : public OBJ_STATUS {
 public:
  static constexpr int32_t kSparkles = 64;

  // At a point of the ring plane, turned to `angle`, with the ellipse's
  // radii.
  BOSS_ETERNAL2_ICERING(float screenX, float screenY, float angle, float radiusX, float radiusY);
  ~BOSS_ETERNAL2_ICERING() override;
  void Update() override;

  std::array<uint32_t, kSparkles> sparkles{};
  std::array<uint32_t, kSparkles> sparkleSerials{};
  std::array<float, kSparkles> offsetX{};
  std::array<float, kSparkles> offsetY{};
};

// An owner's hold on its rings: it places their centres and ends them.
// Each does nothing once the ring is gone; ending drops the handle.
void PlaceIceRing(const ObjRef& ring, float screenX, float screenY, float angle);
void EndIceRing(ObjRef& ring);

class BOSS_ETERNAL2_ICESMASH : public WithHitTimers<ESHOT_OBJ> {
 public:
  static constexpr uint8_t kAiming = 0;
  static constexpr uint8_t kFlying = 1;
  static constexpr uint8_t kCarrying = 2;
  static constexpr uint8_t kStruck = 3;
  static constexpr uint8_t kEnding = 255;
  static constexpr float kFlightSpeed = 18;

  BOSS_ETERNAL2_ICESMASH(float worldX, float worldY, ObjRef boss);
  // Gives the player his buttons back.
  ~BOSS_ETERNAL2_ICESMASH() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef boss;
  float speed = 0;
  float angleOffset = 0;
  uint8_t mode = kAiming;
  // Four along its axis, then two crossed at its base.
  std::array<ObjRef, 6> rings;

 private:
  void Aim();
  void Fly();
  void Strike();
  void End();
  void FollowAxisRings(const nobra::Sprite& picture);
  void FollowCrossedRings(const nobra::Sprite& picture);
  void Glow() const;
  void CarryPlayer(const nobra::Sprite& picture) const;
  uint32_t blade() const { return hitSprites[1]; }
};

// Locks the player pinned inside a holding object (the coffin, the smash's
// tip): no speed, in the hurt pose without landing, his knock-back endless.
void PinPlayer(float worldX, float worldY);
// The coffin's and the smash's deletion: the player's buttons come back.
void DeleteIceAttack();
