#pragma once
// The epitaph: a still stone that glows red for 120 frames, turns blue with
// a warning and then releases a fan of five homing spirits in its 201-frame
// cycle; hits do not hold the cycle. Destroyed, it bursts nine times,
// darkens and folds into a line over 96 frames. ENE_EPITAPH_STOP is the
// standable block placed while time stands still: it only flashes, takes
// damage and dies the same way.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

namespace nobra {
struct Sprite;
}

class ENE_EPITAPH : public WithHitTimers<OBJ_STATUS> {
 public:
  ENE_EPITAPH(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

 private:
  void SpawnGlow();
  void SpawnPulse();
};

// Drifts backward out of the stone, stops at frame 40, then turns toward
// the player a little each frame and speeds up. Player attacks reach it
// only from frame 50 on; it has no lifetime and bursts on whatever it
// meets.
class ENE_EPITAPH_SHOT : public ESHOT_OBJ {
 public:
  ENE_EPITAPH_SHOT(float worldX, float worldY, float heading);
  ~ENE_EPITAPH_SHOT() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float speedFactor = 8;  // ring-plane pixels a frame before the ring scale
  float heading;
  int32_t colourKind = 5;
  uint32_t lightSprite = 0;

 private:
  void Fly();
  void SpawnTrail(const nobra::Sprite& s);
};

class ENE_EPITAPH_STOP : public WithHitTimers<OBJ_FLOORBASE> {
 public:
  ENE_EPITAPH_STOP(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};
