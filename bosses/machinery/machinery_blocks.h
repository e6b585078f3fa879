#pragma once
// The machinery's blocks: standable tiles that appear over 30 frames and
// vanish after 930, and what makes them (sparks that fly out to their tile,
// builders that drop through the arena leaving one every 40 frames). A
// block struck by a block breaker (category 0x80: the guardian's reflected
// shots, the thrown swords) bursts into four block shots that scatter, then
// aim at the player.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

// A harmless spark that covers 1/k of its remaining way each frame (k = 41
// - counter, the short way round the ring), reaches its target at counter
// 40 and leaves a block there.
class BOSS_MACHINERY_BLOCKBUILD : public ESHOT_OBJ {
 public:
  static constexpr int32_t kFlightFrames = 40;

  BOSS_MACHINERY_BLOCKBUILD(float worldX, float worldY, float targetX, float targetY);
  void Update() override;

  float targetX;
  float targetY;

 private:
  void Place() const;
};

// A platform at the centre of the tile that holds its point. Standing
// grows from nothing to its full 20-pixel half size in 30 frames; it shows
// from frame 30 and vanishes at 930.
class BOSS_MACHINERY_BLOCK : public OBJ_FLOORBASE {
 public:
  static constexpr int32_t kBuildFrames = 30;
  static constexpr int32_t kVanishFrame = 930;

  BOSS_MACHINERY_BLOCK(float worldX, float worldY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

 private:
  void Burst();
  void Vanish();
};

// Waits 21 to 40 frames drifting away from its block and pulsing (counter
// from -40..-21 up to 0), aims once at the player within 10 degrees, then
// flies at 12 units a frame until a wall, the player or a player attack.
class BOSS_MACHINERY_BLOCK_SHOT : public ESHOT_OBJ {
 public:
  BOSS_MACHINERY_BLOCK_SHOT(float screenX, float screenY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

// Waits 20 frames, then moves along its heading leaving a block every 40
// frames (the first where it starts) until a wall that stops enemies or its
// life below 0; then an explosion. A builder left with exactly no life
// keeps going.
class BOSS_MACHINERY_BUILDER : public WithHitTimers<ESHOT_OBJ> {
 public:
  static constexpr int32_t kLife = 300;

  BOSS_MACHINERY_BUILDER(float worldX, float worldY, float heading, float speed);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float heading;
  float speed;
};
