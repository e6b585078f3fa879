#pragma once
// The ice swordsman's thrown blades and what they leave.
//
// BOSS_ETERNAL2_SWORD takes shape, spins two turns in place, then flies at
// 10 pixels a frame, at the player (mode 0) or on along its start direction
// (mode 1). Where it meets a wall it sticks for six seconds and leaves an
// ice shard; player attacks can destroy it.
//
// BOSS_ETERNAL2_SWORD_ICE is that shard: fixed ice that hurts the player,
// stops free pieces and shatters after six seconds.
//
// BOSS_ETERNAL2_ICESWORD spins four turns and flies at 14, breaking the
// free ice it meets. Where its tip strikes a wall it raises a column of
// fixed ice straight across the room to the wall on the other side, then
// stays stuck a while; knocked out, it tumbles until its tip meets the
// ground and raises its column there.
//
// All three hold the boss by a checked handle and end at once when it falls.
#include <cstdint>

#include "bosses/eternal2/eternal2_ice.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// What both blades share: the picture that unfolds and the blade along it,
// the flash, the destruction.
class Eternal2Blade : public WithHitTimers<ESHOT_OBJ> {
 public:
  static constexpr uint8_t kAimAtPlayer = 0;
  static constexpr uint8_t kKeepDirection = 1;

  // The player's body costs it his power and strikes sparks; an attack out
  // of cooldown costs its power and starts the flash.
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

  ObjRef boss;
  float speed = 0;
  // The picture's angle in the ring plane.
  float angle = 0;
  uint8_t mode = 0;

  // What tells the two apart.
  struct Look {
    int32_t def;
    int32_t life;
    int32_t power;
    float halfSize;
    uint32_t bladeWord;
    float bladeOffset;
    float bladeWidth;
    int32_t flashFrames;
  };

 protected:
  Eternal2Blade(float worldX, float worldY, ObjRef owner, uint8_t startMode, float startAngle, const Look& look);

  uint32_t blade() const { return hitSprites[1]; }
  // World point and ring scale under the picture.
  float ReadPicturePosition();
  // The picture stops, darkens, stretches away, and bursts into debris.
  void Destroy() const;
  void StartFade();
  void SetWords(uint32_t pictureWord, uint32_t bladeWord) const;

 private:
  int32_t hitFlashFrames_;
};

class BOSS_ETERNAL2_SWORD : public Eternal2Blade {
 public:
  static constexpr int32_t kStuck = 1;
  static constexpr int32_t kDestroyed = 255;
  static constexpr int32_t kSpinFrames = 40;
  static constexpr int32_t kFadeFrame = 360;
  static constexpr int32_t kEndFrame = 390;

  BOSS_ETERNAL2_SWORD(float worldX, float worldY, ObjRef boss, uint8_t mode, float startAngle);
  void Update() override;
  void TestContacts() override;

 private:
  void Fly();
  void StayStuck();
};

class BOSS_ETERNAL2_SWORD_ICE : public BOSS_ETERNAL2_ICEHIT {
 public:
  static constexpr int32_t kLifeFrames = 360;

  BOSS_ETERNAL2_SWORD_ICE(float worldX, float worldY, ObjRef boss);
  void Update() override;
  void TestContacts() override;

  ObjRef boss;
};

class BOSS_ETERNAL2_ICESWORD : public Eternal2Blade {
 public:
  static constexpr uint8_t kKnockedOut = 2;
  static constexpr uint8_t kRaisingColumn = 3;
  static constexpr uint8_t kStuck = 4;
  static constexpr uint8_t kEnding = 255;
  static constexpr int32_t kSpinFrames = 80;

  BOSS_ETERNAL2_ICESWORD(float worldX, float worldY, ObjRef boss, uint8_t mode, float startAngle);
  void Update() override;
  void TestContacts() override;

  // Knocked out: the speed of its sideways drift.
  float sideways = 0;

 private:
  void Fly();
  void Tumble();
  void RaiseColumn();
  void StayStuck();
  bool TipInWall() const;
  void BlueFlash();
};
