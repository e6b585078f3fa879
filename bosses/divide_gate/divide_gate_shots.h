#pragma once
// What the dividing gate's cannons fire. Every shot owns two sprites: the
// picture, which carries the flight in the ring plane, and an invisible hit
// sprite (a circle or a capsule of radius 1 scaled up) that is its one hit
// sprite. The variant (the cannon's) picks the picture and whether player
// attacks and a dash reach the shot.
//
// A shot that finds no free sprite is created dead: it never draws, never
// touches anything and the world removes it before its first update.
#include <cstdint>

#include "core/world/obj_status.h"

#include "enemies/enemy_frame.h"

class BOSS_DIVIDEGATE_CANNON;

// The falling and drifting flames: 2 power, 20 frames, and a knock-back
// that draws the player in.
constexpr EnemyShotValues kGateFlame{{-3, -4, 5}, 0, 2, 5};
constexpr int32_t kGateFlameFrames = 20;

// The breakable shots share their contact test and reaction (the gate's
// flame rain uses the test too).
void TestContactsUnlessBroken(OBJ_STATUS& self);
void TakeBreakableShotHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);

// A shot with its own hit sprite besides the picture; the destructor frees
// it (the base frees it too, which is harmless).
class DivideGateShot : public ESHOT_OBJ {
 public:
  DivideGateShot() : ESHOT_OBJ(1) {}
  ~DivideGateShot() override;

  uint32_t hitSprite = 0;

 protected:
  // The picture (depth 0.4, additive) at the ring projection of (x, y) and
  // the invisible hit sprite; false, with the shot dead, when the pool has
  // no room for both.
  bool StartSprites(int32_t def, uint32_t word, int32_t hitDef);
  // The plain and aim shots' start: a streak along angle, its colour
  // and reach by variant.
  void StartStreak(float angle, float speed, uint8_t variant);
};

// A plain shot: flies out along its angle, growing and speeding up with the
// ring, 300 frames; breaks on the player, on a wall or under 20 damage.
class BOSS_DIVIDEGATE_NORMALSHOT : public DivideGateShot {
 public:
  BOSS_DIVIDEGATE_NORMALSHOT(float worldX, float worldY, float angle, float speed, uint8_t variant);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float angle;
  float speed;
};

// Shots that slow to a stop and, at frame 60, split into plain shots: one
// aimed at the player, three fanned around that aim, or a star of five.
enum class AimSplit { kOne, kThree, kStar };
class DivideGateAimShot : public DivideGateShot {
 public:
  DivideGateAimShot(float worldX, float worldY, float angle, float speed, uint8_t variant, AimSplit split);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float angle;
  float speed;

 private:
  void Split();
  AimSplit split_;
};
class BOSS_DIVIDEGATE_AIMSHOT : public DivideGateAimShot {
 public:
  BOSS_DIVIDEGATE_AIMSHOT(float worldX, float worldY, float angle, float speed, uint8_t variant)
      : DivideGateAimShot(worldX, worldY, angle, speed, variant, AimSplit::kOne) {}
};
class BOSS_DIVIDEGATE_AIMSHOT2 : public DivideGateAimShot {
 public:
  BOSS_DIVIDEGATE_AIMSHOT2(float worldX, float worldY, float angle, float speed, uint8_t variant)
      : DivideGateAimShot(worldX, worldY, angle, speed, variant, AimSplit::kThree) {}
};
class BOSS_DIVIDEGATE_AIMSHOT3 : public DivideGateAimShot {
 public:
  BOSS_DIVIDEGATE_AIMSHOT3(float worldX, float worldY, float angle, float speed, uint8_t variant)
      : DivideGateAimShot(worldX, worldY, angle, speed, variant, AimSplit::kStar) {}
};

// A fragile pulsing shot: one touch of what reaches it breaks it.
class BOSS_DIVIDEGATE_BREAKSHOT : public DivideGateShot {
 public:
  BOSS_DIVIDEGATE_BREAKSHOT(float worldX, float worldY, float angle, float speed, uint8_t variant);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float angle;
  float speed;
};

// One 50-pixel piece of a cannon's beam. It follows its cannon round the
// ring and ends as soon as the cannon's pattern is no longer the one it was
// made under. life 1 marks a warning piece, which touches nothing.
//
// cannon points into the gate's own array of cannons: the pieces end when
// their cannon's pattern changes, which the gate's death does (pattern 255)
// long before the gate is removed, and a room change clears them together.
class BOSS_DIVIDEGATE_LASER : public DivideGateShot {
 public:
  BOSS_DIVIDEGATE_LASER(float worldX, float worldY, float angle, BOSS_DIVIDEGATE_CANNON* cannon);
  void Update() override;
  void TestContacts() override;

  float angle;
  BOSS_DIVIDEGATE_CANNON* cannon;
};

// A falling flame of 20 frames. It knocks the player away from its cannon,
// not from itself. cannon: as the beam piece's; the flame outlives no
// cannon, since it lasts 20 frames.
class BOSS_DIVIDEGATE_FIRESHOT : public DivideGateShot {
 public:
  BOSS_DIVIDEGATE_FIRESHOT(float worldX, float worldY, float angle, float fallSpeed, float size, uint8_t variant,
                           BOSS_DIVIDEGATE_CANNON* cannon);
  void Update() override;
  void TestContacts() override;

  float angle;
  float fallSpeed;
  float size;
  BOSS_DIVIDEGATE_CANNON* cannon;
};
