#pragma once
// The blue turret of the final area: indestructible, it moves at a fixed
// velocity, bounces off walls and fires one of two trail shots every 60
// frames in a fixed direction; attacks only make its glow flicker. Its first
// counter sets the phase of its firing, so rows of them fire in a ripple.
//
// Its shots: the serpent, whose head travels on the map (so it bends with
// the ring) with eight segments over the last 24 frames of its path, and the
// beam, which flies straight on the screen and drags a tail 23 frames long.
// Both fade by shrinking into their head after 900 frames, or once they meet
// a tile that stops shots or a shot blocker.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "engine/sprite.h"

class ENE_EXBLUE : public WithHitTimers<OBJ_STATUS> {
 public:
  // direction: 0 toward larger y, pi/2 toward larger x, pi toward smaller y,
  // 3 pi/2 toward smaller x. shotKind 0 fires serpents, any other beams
  // (kept in state).
  ENE_EXBLUE(float tileX, float tileY, float vx, float vy, float direction, int32_t firstCounter, int32_t shotKind);
  ~ENE_EXBLUE() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float vx;
  float vy;
  // 0 when none could be had; it then flickers its body instead.
  uint32_t glowSprite = 0;
  float shotDirection;

 private:
  void Fire();
};

// The shots' common shape: an invisible head that only shot blockers touch,
// harmful segments, eight glows held as effects for as long as the shot
// lives, and the head's last positions in the ring plane.
template <int32_t kHistory, int32_t kSprites>
class ExBlueTrailShot : public ESHOT_OBJ {
 public:
  static constexpr int32_t kGlows = 8;
  ExBlueTrailShot() : ESHOT_OBJ(kSprites) {}
  ~ExBlueTrailShot() override {
    for (uint32_t glow : glowSprites) nobra::FreeSprite(static_cast<int32_t>(glow));
  }
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

  std::array<nobra::Vec2, kHistory> history{};
  int32_t historyIndex = 0;
  std::array<uint32_t, kGlows> glowSprites{};

 protected:
  // The head at the world point, its harmful segments and glows, the sound;
  // the history filled with the head's place. False, with the shot ended,
  // when the pool has no sprite for the head.
  bool Start(float worldX, float worldY, float direction, int32_t power);
};

// The serpent: 9 sprites (the head, then the segments).
class ENE_EXBLUE_SHOT : public ExBlueTrailShot<25, 9> {
 public:
  ENE_EXBLUE_SHOT(float worldX, float worldY, float direction);
  void Update() override;
  void TestContacts() override;

  float direction;
};

// The beam: 2 sprites (the head, then the tail).
class ENE_EXBLUE_SHOT2 : public ExBlueTrailShot<24, 2> {
 public:
  ENE_EXBLUE_SHOT2(float worldX, float worldY, float direction);
  void Update() override;
  void TestContacts() override;
};
