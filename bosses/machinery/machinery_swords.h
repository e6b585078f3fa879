#pragma once
// What the guardian's sword attacks with: the hit area of one step of a
// swing, the orbs a swing throws, the flying swords that draw their path
// before they sweep along it, and the double slash that cuts the whole
// screen into four pieces.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// Three updates of an invisible capsule where the blade is, hurting only
// the player, and a bluish afterimage of the blade.
class BOSS_MACHINERY_SWORDMAN_SWORD_SWING : public ESHOT_OBJ {
 public:
  // The sword's picture: the hit area takes its place and pose.
  explicit BOSS_MACHINERY_SWORDMAN_SWORD_SWING(uint32_t swordSprite);
  void Update() override;
  void TestContacts() override;
};

// Charges for 100 frames where it was thrown (harmless, untouchable), then
// flies along its heading until a wall or frame 340. Armed, the player's
// body spends it, and attacks wear its 50 life down.
class BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT : public ESHOT_OBJ {
 public:
  static constexpr int32_t kChargeFrames = 100;
  static constexpr int32_t kLastFrame = 340;

  BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT(float screenX, float screenY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

// A flying sword. Frames 0-7 it draws its path as 16 glowing segments, 800
// k long (k the player's ring scale when it is thrown); at 60 it returns to
// its start, arms and sweeps the path in nine frames, testing its contacts
// at every step; at 68 it ends. It breaks the machinery's blocks; the
// player's body spends it, though it finishes its sweep.
class BOSS_MACHINERY_S_SWORD : public ESHOT_OBJ {
 public:
  static constexpr int32_t kArmFrame = 60;
  static constexpr int32_t kLastFrame = 68;

  BOSS_MACHINERY_S_SWORD(float screenX, float screenY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float startX;
  float startY;
  float unit;  // k

 private:
  void Advance();
  void DrawPathSegment() const;
  void SweepStep(int32_t j) const;
};

// The double slash: the world is drawn into render target 1 and shown as
// four pieces of the screen layer (sprites 7302-7305), cut along a line
// through the centre from top to bottom and one from left to right. The
// cuts light up outwards from the centre (frames 0-4, sprites 7312-7391 on
// the pieces), the pieces slide apart along them (40-60) and stay apart
// until the sword falls or is gone, then 180 frames more. Its destructor
// gives the screen back whole with a white flash, whenever it ends (the
// room left, a game over).
class BOSS_MACHINERY_S_DSLASH : public ESHOT_OBJ {
 public:
  static constexpr int32_t kFirstPiece = 7302;
  static constexpr int32_t kFirstSegment = 7312;
  static constexpr int32_t kLayerEnd = 7402;
  static constexpr int32_t kFirstPieceDef = 382;
  static constexpr int32_t kEndFrames = 180;

  explicit BOSS_MACHINERY_S_DSLASH(ObjRef sword);
  ~BOSS_MACHINERY_S_DSLASH() override;
  void Update() override;

  ObjRef sword;
  float cutX;  // dx: the top-to-bottom cut runs from (320 - dx, 0) to (320 + dx, 480)
  float cutY;  // dy: the left-to-right cut from (0, 240 - dy) to (640, 240 + dy)

 private:
  void CutPieces() const;
  void LightCuts() const;
  void SlidePieces() const;
};
