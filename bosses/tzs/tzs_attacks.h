#pragma once
// The three-bit boss's attacks, each an object of OBJ_TABLE that hurts the
// player it touches:
//   BOSS_TZS_HEVENSGATE       a heaven gate: flies straight at 5 a frame,
//                             dropping a gate shot every 8 frames, and ends
//                             at a shot-stopping chip
//   BOSS_TZS_HEVENSGATE_SHOT  hangs still 60 frames, turns a quarter toward
//                             the player's side once and flies on at 2 a
//                             frame; at a wall it shrinks away. Its variant
//                             (the bit that made it) decides what a player
//                             attack does: 0 nothing, 1 destroys it, 2 stops
//                             it for 60 frames
//   BOSS_TZS_THUNDER          the opening strike's invisible area, harmful
//                             for its first 10 frames
//   BOSS_TZS_MOON             a moon on a widening spiral, dropping moon
//                             shots sideways; struck from its frame 90 on it
//                             stops for 60 frames; never destroyed
//   BOSS_TZS_MOONSHOT         41 frames straight on, through walls
//   BOSS_TZS_LASERSHOT        one segment of a laser row: a faint warning for
//                             60 frames, harmful for 20, fading out for 30
// FireTzsLaserPair lays a row of segments from the boss out to the walls on
// both sides. The glows hang in the light band (7001-7300); none is made
// when the band is full.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class BOSS_TZS_HEVENSGATE : public ESHOT_OBJ {
 public:
  // World position, flight direction, variant 0-2.
  BOSS_TZS_HEVENSGATE(float worldX, float worldY, float angle, int32_t variant);
  ~BOSS_TZS_HEVENSGATE() override;
  void Update() override;
  void TestContacts() override;

  uint32_t glowSprite = 0;
  float angle;
};

class BOSS_TZS_HEVENSGATE_SHOT : public WithHitTimers<ESHOT_OBJ> {
 public:
  // The state word holds the variant until a wall turns it to kAtWall.
  static constexpr int32_t kAtWall = 10;

  BOSS_TZS_HEVENSGATE_SHOT(float worldX, float worldY, float angle, int32_t variant);
  ~BOSS_TZS_HEVENSGATE_SHOT() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  uint32_t glowSprite = 0;
  float angle;
  // Frames it stands still after a blow; for a destroyed variant 1 shot the
  // frame count of its vanishing.
  int32_t stillFrames = 0;

 private:
  void Shrink();
  void Vanish();
  void Fly();
  void TurnTowardThePlayer();
};

class BOSS_TZS_THUNDER : public ESHOT_OBJ {
 public:
  BOSS_TZS_THUNDER(float worldX, float worldY);
  ~BOSS_TZS_THUNDER() override;
  void Update() override;
  void TestContacts() override;

  uint32_t glowSprite = 0;
};

class BOSS_TZS_MOON : public WithHitTimers<ESHOT_OBJ> {
 public:
  // World position (also its spawn point, which the player is pushed away
  // from), direction, turn 1 the positive way.
  BOSS_TZS_MOON(float worldX, float worldY, float angle, uint8_t turn);
  ~BOSS_TZS_MOON() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  uint32_t glowSprite = 0;
  float angle;
  float speed = 0;
  float posX, posY;
  uint8_t turn;
  int32_t stillFrames = 0;
};

class BOSS_TZS_MOONSHOT : public ESHOT_OBJ {
 public:
  BOSS_TZS_MOONSHOT(float worldX, float worldY, float angle, float spawnX, float spawnY);
  void Update() override;
  void TestContacts() override;

  float angle;
  float posX, posY;
};

class BOSS_TZS_LASERSHOT : public ESHOT_OBJ {
 public:
  BOSS_TZS_LASERSHOT(float worldX, float worldY, uint8_t glow);
  ~BOSS_TZS_LASERSHOT() override;
  void Update() override;
  void TestContacts() override;

  uint32_t glowSprite = 0;
};

// One laser row at height y: segments every 40 pixels from 20 beside x out
// to the first shot-stopping chip on each side, a glow on every fourth.
// A side whose row has no such chip stops after one round of the ring.
void FireTzsLaserPair(float worldX, float worldY);
