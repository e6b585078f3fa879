#pragma once
// The twin snakes of room 404: two armoured columns, each a head with ten
// body segments, that cross the arena in lanes and fire walls of horizontal
// shots. BOSS_SNAKE_CONTROL is the fight's one object in OBJ_TABLE: it holds
// both heads (which hold their segments and cannons), wakes them when the
// player comes near, shuts the near door, sends the heads to new lanes every
// 425 frames and, once both heads are gone, opens both doors, writes flag 65
// and leaves segment 42. No talk, music or gauge.
//
// Every element (head or segment) carries a left and a right cannon. Only
// the heads can be hurt; segments and cannons flash and ring when struck.
// None of the elements is in OBJ_TABLE: each owner runs the Update and
// TestContacts of what it holds, and an element that got no sprite (alive 0)
// is left out.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "engine/sprite.h"
#include "guardians/fight_frame.h"

// Steps of a head or segment.
constexpr uint8_t kSnakeWaiting = 0;
constexpr uint8_t kSnakeWaking = 1;
constexpr uint8_t kSnakeEntering = 2;
constexpr uint8_t kSnakeFiring = 3;
constexpr uint8_t kSnakeWithdrawing = 4;
constexpr uint8_t kSnakeLaneChange = 5;
constexpr uint8_t kSnakeDestroyed = 255;

// Their state words.
constexpr int32_t kSnakeArmed = 1;
constexpr int32_t kSnakeDead = 255;

// The controller's fight states.
constexpr uint8_t kSnakesWaiting = 0;
constexpr uint8_t kSnakesOpening = 1;
constexpr uint8_t kSnakesFighting = 5;
constexpr uint8_t kSnakesDefeated = 255;

// Door fields: the near door (shut when the fight starts) and the far door.
constexpr int32_t kSnakeNearDoor = 0;
constexpr int32_t kSnakeFarDoor = 1;

constexpr int32_t kSnakeSegments = 10;

class BOSS_SNAKE_CANNON : public WithHitTimers<OBJ_STATUS> {
 public:
  BOSS_SNAKE_CANNON();
  // Its picture and hit bar on the element's sprite; false when the pool is
  // full.
  bool StartSprites(uint32_t element, bool right, uint32_t hitWord);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

// What a head and a segment share: the column's moves, the cannons, the
// shots.
class SnakeElement {
 public:
  std::array<BOSS_SNAKE_CANNON, 2> cannons;  // left, right
  float speed = 0;
  float heading = 0;  // added to the ring angle: 0 faces outward, pi inward
  uint8_t step = kSnakeWaiting;
  uint8_t variant = 0;  // bit 0 the shots' look, bit 1 their double range
  float laneX = 0;

 protected:
  // One frame of the entering, firing, withdrawing or lane-change step
  // (counter and position are the object's own); true at the lane change's
  // last frame, which only a head acts on.
  bool RunColumnStep(OBJ_STATUS& self);
  void PlaceOnRing(OBJ_STATUS& self) const;
  void RunCannons(const OBJ_STATUS& self);
  void FadeAll(const OBJ_STATUS& self, nobra::ColorRGBA from, int32_t frames, nobra::ColorRGBA to) const;
  void DarkRedFade(const OBJ_STATUS& self) const;

 private:
  void EaseAlong(OBJ_STATUS& self, int32_t c);
  void SwingCannons(int32_t c, bool opening) const;
  void SpawnSmoke(const OBJ_STATUS& self) const;
};

class BOSS_SNAKE_BODY : public WithHitTimers<OBJ_STATUS>, public SnakeElement {
 public:
  BOSS_SNAKE_BODY();
  // Its sprites, at the head's screen point; alive 0 when the pool is full.
  void StartSprites(nobra::Vec3 at);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // The head's order: a new step from the given counter.
  void Order(uint8_t newStep, int32_t newCounter) {
    step = newStep;
    counter = newCounter;
  }
};

class BOSS_SNAKE_CORE : public WithHitTimers<ESHOT_OBJ>, public SnakeElement {
 public:
  BOSS_SNAKE_CORE(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // The controller's order: a new step from counter 0.
  void Order(uint8_t newStep) {
    step = newStep;
    counter = 0;
  }

  std::array<BOSS_SNAKE_BODY, kSnakeSegments> bodies;

 private:
  void Stack();
  void Wake();
  void Reenter();
  void Die();
  template <class Fn>
  void ForEachLiveBody(Fn&& fn);
};

class BOSS_SNAKE_CONTROL : public FightFrame {
 public:
  BOSS_SNAKE_CONTROL(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS*, uint32_t, uint32_t) override {}
  void TestContacts() override;

  std::array<BOSS_SNAKE_CORE, 2> heads;

 protected:
  FightPoint IntroCameraPoint() const override { return {x, y}; }

 private:
  void ChooseLanes();
  void Defeat();
};

// The room's pictures 370-373 (segment, head, left and right cannon).
void DefineSnakeSprites();
