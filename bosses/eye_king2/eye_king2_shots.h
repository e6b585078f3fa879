#pragma once
// The attack objects of BOSS_EYEKING2 and its satellite eyes:
//   BOSS_EYEKING2_SHOT1         the boss's eye shot: slows, stops, re-aims
//                               at the player, speeds off
//   BOSS_EYEKING2_BITEYE_SHOT1  a fast needle of the satellite eyes
//   BOSS_EYEKING2_SHOT2         a falling fire bomb, seen only by its smoke;
//                               it breaks into three flames where it lands
//   BOSS_EYEKING2_SHOT3         one flame, running 128 pixels
//   BOSS_EYEKING2_LASER         the boss's sweeping beam
//   BOSS_EYEKING2_BITEYE_LASER  an eye's short beam
// The two lasers hold their owner through an ObjRef; an owner that is gone
// or dying ends the beam the same way.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"

class BOSS_EYEKING2_SHOT1 : public ESHOT_OBJ {
 public:
  BOSS_EYEKING2_SHOT1(float worldX, float worldY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

class BOSS_EYEKING2_BITEYE_SHOT1 : public ESHOT_OBJ {
 public:
  BOSS_EYEKING2_BITEYE_SHOT1(float worldX, float worldY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

class BOSS_EYEKING2_SHOT2 : public ESHOT_OBJ {
 public:
  BOSS_EYEKING2_SHOT2(float worldX, float worldY, float speedX, float speedY);
  void Update() override;
  void TestContacts() override;

  float speedX;
  float speedY;
};

class BOSS_EYEKING2_SHOT3 : public ESHOT_OBJ {
 public:
  // variant 1 runs right, 2 up, 3 left, 0 stands.
  BOSS_EYEKING2_SHOT3(float worldX, float worldY, int32_t variant);
  void Update() override;
  void TestContacts() override;

  int32_t variant;
};

// What the two beams differ in.
struct LaserParams {
  int32_t steps;
  int32_t aimEnd;  // aiming while counter < aimEnd
  float hitFactor;
  int32_t sound;
  float knockbackY;
  int32_t power;
  bool animated;
  bool turnsToPlayer;  // else it follows the owner eye's angle
  bool sparksOnPlayer;
};

constexpr int32_t kMaxLaserSegments = 32;

class EyeKing2Laser : public ESHOT_OBJ {
 public:
  ~EyeKing2Laser() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef owner;
  float originX = 0, originY = 0;  // ring plane
  float dirX = 0, dirY = 0;
  float length = 0;
  float beamAngle = 0;
  // Effect sprites the beam owns, with their serials so that one the world
  // has already taken back is never touched; index 0 where none was had.
  std::array<uint32_t, kMaxLaserSegments> segments{};
  std::array<uint32_t, kMaxLaserSegments> segmentSerials{};

 protected:
  EyeKing2Laser(float worldX, float worldY, float angle, const OBJ_STATUS* ownerObject, const LaserParams& params);

 private:
  // Lays the segments along the beam; firing widths only when `firing`.
  void Trace(bool create, bool firing);
  nobra::Sprite* Segment(int32_t k);
  bool OwnerDying() const;
  void Aim();
  void PlaceHitPoint();
  int32_t segmentCount() const { return params_.steps / 4; }

  const LaserParams& params_;
};

class BOSS_EYEKING2_LASER : public EyeKing2Laser {
 public:
  BOSS_EYEKING2_LASER(float worldX, float worldY, float angle, const OBJ_STATUS* owner);
};

class BOSS_EYEKING2_BITEYE_LASER : public EyeKing2Laser {
 public:
  BOSS_EYEKING2_BITEYE_LASER(float worldX, float worldY, float angle, const OBJ_STATUS* owner);
};
