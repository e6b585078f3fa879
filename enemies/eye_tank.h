#pragma once
// The eye tank: an eye in a shell that sits on the floor and runs one cycle
// from every landing: it opens, fires three pairs of shots fanning upward,
// closes and jumps toward the player. Shut it deflects every attack; open
// (frames 105-164 of the cycle) it takes damage, knives three times over.
// It dies as a wreck that bursts for 64 frames. EYE_TANK_STOP is the shut
// tank to stand on that the room set-ups place while time stands still; it
// can never be destroyed.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

// The pictures hung on the tank's invisible main sprite; the body is the
// one that is struck. The second of each pair is mirrored.
struct EyeTankParts {
  uint32_t bodySprite = 0;
  std::array<uint32_t, 2> shellSprites{};
  std::array<uint32_t, 2> frontShellSprites{};
  std::array<uint32_t, 2> coverSprites{};

  // False when the pool ran out (the caller ends the object).
  bool Build(uint32_t mainSprite, uint32_t bodyWord);
  // Body and shells for an openness (0 shut, 1 open, up to 1.5 in a shot's
  // recoil).
  void Pose(float openness) const;
  void TintFlash(int32_t flashFrames) const;
  void FadeToBlack() const;
  void Free() const;
};

class EYE_TANK : public WithHitTimers<OBJ_STATUS> {
 public:
  // On the tile's floor: its box reaches from the tile's bottom one tile and
  // a half up.
  EYE_TANK(float tileX, float tileY);
  ~EYE_TANK() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  EyeTankParts parts;
  float openness = 0;
  float velocityX = 0;
  float velocityY = 0;
  uint8_t closed = 1;

 private:
  void Move(int32_t countAtStart);
  void RunCycle();
};

// Thrown at 12 a frame, falling under gravity; it bursts on the first tile
// that stops shots and vanishes after 300 frames.
class EYE_TANK_SHOT : public ESHOT_OBJ {
 public:
  // The launch angle turns from straight down (0) toward +x.
  EYE_TANK_SHOT(float worldX, float worldY, float launchAngle);
  ~EYE_TANK_SHOT() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float velocityX;
  float velocityY;
  uint32_t lightSprite = 0;

 private:
  void Fly();
};

class EYE_TANK_STOP : public WithHitTimers<OBJ_FLOORBASE> {
 public:
  EYE_TANK_STOP(float tileX, float tileY);
  ~EYE_TANK_STOP() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  EyeTankParts parts;
  float openness = 0;
};
