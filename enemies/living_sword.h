#pragma once
// The living sword hangs point outward until the player comes near, then
// rises, spins, lunges at him and backs away with its point on him, again
// every 180 frames, flying in the ring plane and leaving blue afterimages.
// Its blade is a thin segment that hurts; its body hurts too. A hit holds it
// in mid-air for the flash. ENE_LIVINGSWORD_STOP is the standable post the
// room set-ups place instead while time stands still.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

// The blade: a segment without width along the sword, from 30 pixels
// behind its centre to 50 in front. The sword updates and tests it.
class ENE_LIVINGSWORD_SHOT : public ESHOT_OBJ {
 public:
  ENE_LIVINGSWORD_SHOT();
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

class ENE_LIVINGSWORD : public WithHitTimers<OBJ_STATUS> {
 public:
  static constexpr int32_t kStateAwake = 0x4;

  ENE_LIVINGSWORD(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ENE_LIVINGSWORD_SHOT blade;
  // Ring-plane pixels a frame along the heading, before the ring scale.
  float speedFactor = 0;
  // The sprite's angle; point straight outward at first.
  float heading = 0;

 private:
  void FlyOnTheMap();
  void Act();
};

class ENE_LIVINGSWORD_STOP : public WithHitTimers<OBJ_FLOORBASE> {
 public:
  ENE_LIVINGSWORD_STOP(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};
