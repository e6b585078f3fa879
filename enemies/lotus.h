#pragma once
// The lotus: a flower that drifts after the player, hovering above him and
// swaying, with a cannon under it that swivels toward him and fires needles.
// The cannon is an object of its own in OBJ_TABLE, which the flower holds by
// a checked handle and moves every frame. A destroyed cannon falls off and
// the flower bursts into 16 bombs 120 frames later; a destroyed flower drops
// smoking and takes its cannon down with it.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class ENE_LOTUS_CANNON : public WithHitTimers<OBJ_STATUS> {
 public:
  static constexpr int32_t kAttached = 0;
  static constexpr int32_t kDetached = 254;  // falls from its next update
  static constexpr int32_t kFalling = 255;

  ENE_LOTUS_CANNON();
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float velocityX = 0;
  float velocityY = 0;
  // The flower's ring angle; the barrel swivels at most 135 degrees from it.
  float baseAngle = 0;
  uint32_t barrelSprite = 0;

 private:
  void Aim();
  void Fire();
  void Fall();
};

class ENE_LOTUS : public WithHitTimers<OBJ_STATUS> {
 public:
  static constexpr int32_t kArmed = 0;
  static constexpr int32_t kCannonLost = 1;
  static constexpr int32_t kDying = 255;

  ENE_LOTUS(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // The live cannon, or null once it is detached or gone.
  ENE_LOTUS_CANNON* cannon() const { return cannon_.getAs<ENE_LOTUS_CANNON>(); }

  float velocityX = 0;
  float velocityY = 0;

 private:
  void Sway();
  void Project(bool turn);
  void AwaitBurst(float scale);
  void CarryCannon(float scale);
  void Die(float scale);

  ObjRef cannon_;
};
