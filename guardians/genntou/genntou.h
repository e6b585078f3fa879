#pragma once
// ENE_GENNTOU: the guardian of room 302, a lantern in a circle of twelve
// candles (ENE_GENNTOU_CANDLE). Woken by a player standing just above it,
// it fades in and lights the candles one by one; the burning ones fire
// fireballs in turn, faster the fewer still burn, while the lantern cannot
// be hurt. Once all are out it makes every candle charge and fire a beam
// across the circle, and from then on it can be hit while the candles keep
// firing beams, four (or two) at a time, once a second. Falling, it opens
// the door, leaves a timed switch that opens the room's three gates, places
// segment 40 and sets event flag 58.
//
// No talk, buttons, camera, music or gauge. The room set-up writes the
// candles, the door and the gates in right after the constructor; all are
// held by handle, never owned. A candle that is gone (it got no sprite, or
// was never made) counts as put out: it is never lit, never fires and never
// keeps the fight from going on.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"

constexpr int32_t kGenntouCandleCount = 12;
constexpr int32_t kGenntouLife = 1000;
constexpr int32_t kGenntouCandleLife = 500;
constexpr int32_t kDefGenntouFirst = 370;  // 370-373: the lantern's flicker
constexpr int32_t kDefGenntouCandle = 345;

// Cuts the lantern's flicker from the enemy picture.
void DefineGenntouSprites();

// The candles' tiles around the lantern at tile (18, 15), clockwise from the
// one straight above it; candle k fires its beam at angle pi + k pi / 6,
// which points at the lantern and on across the circle.
struct GenntouCandleTile {
  float tileX, tileY;
};
constexpr std::array<GenntouCandleTile, kGenntouCandleCount> kGenntouCandleTiles{{
    {18, 6},
    {23, 8},
    {26, 11},
    {27, 15},
    {26, 19},
    {23, 22},
    {18, 24},
    {13, 22},
    {10, 19},
    {9, 15},
    {10, 11},
    {13, 8},
}};
float GenntouBeamAngle(int32_t k);

// What a candle does, set by the lantern.
enum GenntouCandleState : int32_t {
  kCandleUnlit = 0,     // cannot be hit
  kCandleBurning = 2,   // flames
  kCandleBlinking = 4,  // after a beam
  kCandleFire = 6,      // one fireball, then burning
  kCandleGather = 7,    // sparkles gather, then charged in the same frame
  kCandleCharged = 8,   // a beam at its frame 60, then blinking
};

class ENE_GENNTOU_CANDLE : public WithHitTimers<OBJ_STATUS> {
 public:
  // On the floor line of the tile's upper part: y = tile y * 40 + 16.
  ENE_GENNTOU_CANDLE(float tileX, float tileY, float beamAngle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // Put out: never hit again, but it keeps firing when told to.
  bool burning() const { return life > 0; }

  float beamAngle;

 private:
  void PutOut();
  void Flame();
  void Gather();
  void Charged();
  void Blink();
};

class ENE_GENNTOU : public WithHitTimers<OBJ_STATUS> {
 public:
  // The step (state): asleep, lighting, candles, relighting, exposed, dying.
  enum Step : int32_t { kAsleep = 0, kLighting = 1, kCandles = 2, kRelighting = 3, kExposed = 4, kDying = 5 };

  // y = tile y * 40 + 8: the lantern hangs just under its tile's middle.
  ENE_GENNTOU(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // Candles still burning; a gone one counts as put out.
  int32_t BurningCandles() const;
  // The candle written into entry i, null when it is gone.
  ENE_GENNTOU_CANDLE* Candle(int32_t i) const;

  // Written by the room set-up.
  std::array<ObjRef, kGenntouCandleCount> candleObjects;
  ObjRef doorObjects;
  std::array<ObjRef, 3> gates;

  int32_t fireTimer = 0;  // frames since the last order to fire
  int32_t fireIndex = 0;  // the next candle to fire; in the exposed step the first of the group

 private:
  void Sleep();
  void Light();
  void FireInTurn();
  void Relight();
  void Expose();
  void Die();
  void Finale();
  void Order(int32_t candle, int32_t candleState);
  void OrderAll(int32_t candleState);
  void SpawnAfterglow(nobra::ColorRGBA from);
};
