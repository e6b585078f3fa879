/*
 * Runs a fight against two snakes, each a head with ten armoured segments in one column. The
 * controller updates the heads, a head updates its segments, and each element updates its two
 * cannons, so an order given above takes effect in the same update. Head and segments share
 * RunColumnStep: enter, fire, withdraw, change lane. An order sets a step and a counter, and a
 * negative counter is a delay that makes the elements follow one another. Only the heads' deaths
 * decide the fight; once both are gone the controller plays the defeat.
 */
#include "bosses/snake/snake.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_effects.h"
#include "bosses/snake/snake_shots.h"
#include "core/savedata/save_bytes.h"
#include "core/world/bombl_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/stage_sprites.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr FightParams kSnakesFight = [] {
  FightParams p;
  p.defeatFlag = kSaveByteSnakeBeaten;
  return p;
}();

constexpr int32_t kDefSegment = 370;
constexpr int32_t kDefHead = 371;
constexpr int32_t kDefLeftCannon = 372;
constexpr int32_t kDefRightCannon = 373;
constexpr int32_t kDefHitBar = 301;
// Differs from kWordSegmentCannon only in bit 0x20000. The head's cannons use this word, the
// segments' cannons the other.
constexpr uint32_t kWordElement = 0x430004;
// A segment's cannons: the player's body meets them, his attacks do not.
constexpr uint32_t kWordSegmentCannon = 0x410004;

constexpr float kHeadTileX[2] = {15, 29};
constexpr float kHeadTileY = 10;
constexpr int32_t kHeadLife = 1200;
constexpr int32_t kElementPower = 20;
constexpr int32_t kFlash = 20;
constexpr float kCannonSide = 13;
constexpr float kBodyDepth = 0.6f;
constexpr int32_t kHeadSlot = 5;
constexpr int32_t kSlots = 11;

constexpr float kWakeDistance = 80;
constexpr int32_t kOpeningLength = 60;
constexpr int32_t kCycleStart = 30;
constexpr int32_t kLaneFrame = 280;
// A lane change takes 145 updates, counts 0 to 144, and 280 + 145 = 425: the cycle ends in the
// update in which the heads are ready to enter again. Changing one of these lengths means changing
// the others.
constexpr int32_t kCycleLength = 425;
constexpr int32_t kDefeatLength = 60;
constexpr float kLaneSpacing = 280;
constexpr float kFirstLane = 60;
constexpr int32_t kLanes = 6;

constexpr float kOuterEdge = 740;
constexpr float kInnerEdge = 100;
constexpr float kMiddleRow = 400;
// Fifteen of these steps make a quarter turn.
constexpr float kQuarterStep = kPi / 2 / 15;
// 1830 is 60 + 59 + ... + 1. An eased move takes 60 steps that shrink evenly from the first, so
// this first step covers exactly 40 pixels, one row, in total.
constexpr float kEntrySpeedPerRow = 40.0f * 60 / 1830;

constexpr int32_t kDefStreak = 312;
constexpr int32_t kDefAura = 306;
constexpr int32_t kDefFlashAura = 302;
constexpr float kAuraDepth = 0.59f;
constexpr int32_t kDefSmoke = 308;
constexpr int32_t kSmokeFrames = 30;

constexpr int32_t kSeWake = 34;
constexpr int32_t kSeOpen = 48;
constexpr uint32_t kOnceOpen = 0x800;
constexpr int32_t kSeGuard = 26;
constexpr uint32_t kOnceGuard = 0x1000;

// The last segment is set off at 60 + 4 * 9 = 96 and is gone 59 updates later, at 155. The head
// must outlast that, because nothing else updates its segments.
constexpr int32_t kDeathEnd = 160;
constexpr int32_t kDeathBurstsUntil = 100;
constexpr int32_t kSegmentBurstsFrom = 60;
constexpr int32_t kSegmentBurst = 1000;
constexpr int32_t kSegmentEnd = 1060;
constexpr int32_t kFadeFrames = 60;

constexpr ColorRGBA kBlack{0, 0, 0, 1};
constexpr ColorRGBA kWhite{1, 1, 1, 1};
constexpr ColorRGBA kBlue{0, 0, 1, 1};
constexpr ColorRGBA kDarkRed{1, 0.502f, 0.502f, 1};

nobra::Sprite* SpriteAt(uint32_t index) { return index == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(index)); }

// Blue and white by turns while a flash runs, with no fade.
void RunBlueFlash(uint32_t sprite, int32_t& flashFrames) {
  if (flashFrames <= 0) return;
  if (nobra::Sprite* s = SpriteAt(sprite)) {
    // Bit 1 changes every two frames: counts 3 and 2 are blue, 1 is white, so a flash ends on
    // white. Clearing fadeFrames keeps a running fade from changing the colour.
    s->color = (flashFrames & 2) ? kBlue : kWhite;
    s->fadeFrames = 0;
  }
  flashFrames -= 1;
}

// Segments and cannons are armour: the body's touch flashes them, an attack
// out of cooldown flashes them and rings; neither ever costs them life.
void RingAndFlash(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite) {
  HitTimers* timers = self.hitTimers();
  if (!other || !timers) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerBody) timers->flashFrames = kFlash;
  if ((categories & kCatPlayerAttack) && timers->hitCooldown == 0) {
    StartGuardedSound(kSeGuard, kOnceGuard);
    timers->flashFrames = kFlash;
    // The cooldown is the attack's own life value, and no further attack rings until it is back at
    // 0.
    timers->hitCooldown = other->life;
  }
}

// The slot's segment in element order: the slots round the head's.
int32_t SegmentOfSlot(int32_t slot, int32_t headSlot) { return slot < headSlot ? slot : slot - 1; }

}  // namespace

void DefineSnakeSprites() {
  DefineRoomSprite({kDefSegment, 440, 400, 40, 50, 8, 8, 20, 25});
  DefineRoomSprite({kDefHead, 500, 400, 40, 50, 8, 8, 20, 25});
  DefineRoomSprite({kDefLeftCannon, 480, 400, 20, 50, 8, 8, 12, 40});
  // The right cannon is the left one's cut mirrored, so its centre across the 20 wide picture
  // moves from 12 to 20 - 12 = 8.
  RoomSpriteCut right{kDefRightCannon, 480, 400, 20, 50, 8, 8, 8, 40};
  right.flags = nobra::kMirrorU;
  DefineRoomSprite(right);
}

// ---- BOSS_SNAKE_CANNON

BOSS_SNAKE_CANNON::BOSS_SNAKE_CANNON() : WithHitTimers<OBJ_STATUS>(1) { power = kElementPower; }

bool BOSS_SNAKE_CANNON::StartSprites(uint32_t element, bool right, uint32_t hitWord) {
  mainSprite = StartPartSprite(right ? kDefRightCannon : kDefLeftCannon,
                               {right ? kCannonSide : -kCannonSide, 0, 0.001f}, element, kWordElement);
  if (mainSprite == 0) return false;
  nobra::SpritePool[mainSprite].color = kBlack;
  // Contacts use this invisible bar, a child of the cannon, rather than the picture. False means
  // that a sprite was missing, and the owner then decides what becomes of itself.
  hitSprites[0] = StartPartSprite(kDefHitBar, {1, -15, 0}, mainSprite, hitWord);
  if (hitSprites[0] == 0) return false;
  nobra::Sprite& bar = nobra::SpritePool[hitSprites[0]];
  bar.color.a = 0;
  bar.scale = {2, 15};
  return true;
}

void BOSS_SNAKE_CANNON::Update() { RunBlueFlash(mainSprite, flashFrames); }

void BOSS_SNAKE_CANNON::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  RingAndFlash(*this, other, otherSprite);
}

void BOSS_SNAKE_CANNON::TestContacts() { TestContactsAfterCooldown(*this); }

// ---- SnakeElement

bool SnakeElement::RunColumnStep(OBJ_STATUS& self) {
  const int32_t c = self.counter;
  switch (step) {
    case kSnakeEntering:
      // The delay: nothing moves until the counter has come up to 0.
      if (c < 0) {
        self.counter += 1;
        return false;
      }
      if (c < 60) EaseAlong(self, c);
      if (c >= 51 && c <= 65) SwingCannons(c, true);
      if (c == 65) {
        StartGuardedSound(kSeOpen, kOnceOpen);
        SpawnSmoke(self);
      }
      self.counter += 1;
      // The cannons are fully open at 65, so the element stands for another 24 updates before it
      // fires.
      if (c == 89) {
        step = kSnakeFiring;
        self.counter = 0;
      }
      return false;
    case kSnakeFiring:
      // One pair of shots on the first frame; the rest of the 90 is waiting.
      if (c == 0) FireSnakeShotPair(self.x, self.y, variant);
      self.counter += 1;
      if (c == 89) {
        step = kSnakeWithdrawing;
        self.counter = 0;
      }
      return false;
    case kSnakeWithdrawing:
      // The column leaves the way it is heading. At y 420 with heading 0 the first step is (740 -
      // 420) * 2 / 60 = 10.67. This step has no end of its own: the element waits at the edge for
      // the order to change lane.
      if (c == 0) speed = std::cos(heading) > 0 ? (kOuterEdge - self.y) * 2 / 60 : (self.y - kInnerEdge) * 2 / 60;
      if (c >= 1 && c <= 15) SwingCannons(c, false);
      if (c < 60) EaseAlong(self, c);
      // The ease covers 30.5/30 of the distance, about 325 for 320, so the edge is set outright
      // here.
      if (c == 60) self.y = std::cos(heading) > 0 ? kOuterEdge : kInnerEdge;
      self.counter += 1;
      return false;
    case kSnakeLaneChange:
      if (c == 0) speed = WrapDeltaX(self.x, laneX) * 2 / 60;
      // A quarter turn toward the lane, on whichever side the sign of speed says. From heading 0
      // with positive speed, the heading ends at pi/2.
      if (c >= 0 && c <= 14) heading += std::cos(heading) * speed > 0 ? kQuarterStep : -kQuarterStep;
      if (c >= 15 && c <= 74) {
        self.x += speed;
        speed -= speed / static_cast<float>(75 - c);
      }
      // The sideways ease overshoots as the column's does, and is corrected in the same way.
      if (c == 75) self.x = laneX;
      // A second quarter turn, now facing back into the room: at y 740 with heading pi/2, sin *
      // (740 - 400) is positive and the heading goes on to pi.
      if (c >= 75 && c <= 89) heading += std::sin(heading) * (self.y - kMiddleRow) > 0 ? kQuarterStep : -kQuarterStep;
      self.counter += 1;
      // The tenth segment runs 40 updates behind and ends its last turn at the head's count 129,
      // so at 144 the whole column is ready to be ordered anew. Only the head uses this result.
      return c == 144;
    default:
      return false;
  }
}

// An eased move along the column: 30.5 times the first step in 60 frames.
void SnakeElement::EaseAlong(OBJ_STATUS& self, int32_t c) {
  self.y += std::cos(heading) > 0 ? speed : -speed;
  // Speed falls by the same amount each frame and reaches 0 at c = 59. At c = 60 the divisor would
  // be 0, which is why callers stop before it.
  speed -= speed / static_cast<float>(60 - c);
}

void SnakeElement::SwingCannons(int32_t c, bool opening) const {
  // Opening runs from pi/30 at c = 51 to pi/2 at 65; closing from 14 * pi/30 at c = 1 down to 0 at
  // 15. The right cannon mirrors the left.
  const float turn = static_cast<float>(opening ? c - 50 : 15 - c) * kPi / 30;
  if (nobra::Sprite* left = SpriteAt(cannons[0].mainSprite)) SetSpriteAngle(*left, turn);
  if (nobra::Sprite* right = SpriteAt(cannons[1].mainSprite)) SetSpriteAngle(*right, -turn);
}

void SnakeElement::SpawnSmoke(const OBJ_STATUS& self) const {
  const nobra::Sprite* own = SpriteAt(self.mainSprite);
  if (!own) return;
  for (int side = 0; side < 2; ++side) {
    const float baseAngle = side == 0 ? 225.0f : 135.0f;
    for (int n = 0; n < 10; ++n) {
      const int32_t index =
          SpawnEffectSprite(kSmokeFrames, kDefSmoke, 1, {side == 0 ? -kCannonSide : kCannonSide, 0, 0.2f - own->pos.z});
      if (!index) continue;
      nobra::Sprite& puff = nobra::SpritePool[index];
      puff.parent = static_cast<int32_t>(self.mainSprite);
      const float size = (1 + RandUnit()) / 8;
      puff.scale = {size, size};
      SetSpriteAngle(puff, (baseAngle + 20 * RandUnit()) * kPi / 180);
      nobra::FadeSpriteAlpha(puff, kSmokeFrames, 1, 0);
      puff.speed = 1 + 2 * RandUnit();
      SetAdditive(puff);
    }
  }
}

void SnakeElement::PlaceOnRing(OBJ_STATUS& self) const {
  PlaceSpriteOnRing(self.mainSprite, self.x, self.y, kBodyDepth, heading);
}

void SnakeElement::RunCannons(const OBJ_STATUS& self) {
  for (BOSS_SNAKE_CANNON& cannon : cannons) {
    cannon.x = self.x;
    cannon.y = self.y;
    cannon.Update();
  }
}

void SnakeElement::FadeAll(const OBJ_STATUS& self, ColorRGBA from, int32_t frames, ColorRGBA to) const {
  for (const uint32_t sprite : {self.mainSprite, cannons[0].mainSprite, cannons[1].mainSprite})
    if (nobra::Sprite* s = SpriteAt(sprite)) nobra::SetSpriteColor(*s, from, frames, to);
}

void SnakeElement::DarkRedFade(const OBJ_STATUS& self) const {
  FadeAll(self, kDarkRed, kFadeFrames, kBlack);
  // It brightens what lies behind it as it goes dark.
  for (const uint32_t sprite : {self.mainSprite, cannons[0].mainSprite, cannons[1].mainSprite}) {
    if (nobra::Sprite* s = SpriteAt(sprite)) {
      s->srcBlend = nobra::kBlendDestColor;
      s->dstBlend = nobra::kBlendOne;
    }
  }
}

// ---- BOSS_SNAKE_BODY

BOSS_SNAKE_BODY::BOSS_SNAKE_BODY() : WithHitTimers<OBJ_STATUS>(1) { power = kElementPower; }

// The segment's picture is also its contact shape. If a sprite is missing the segment counts as
// dead, and the head goes on without it.
void BOSS_SNAKE_BODY::StartSprites(nobra::Vec3 at) {
  mainSprite = StartPartSprite(kDefSegment, at, 0, kWordElement);
  hitSprites[0] = mainSprite;
  if (mainSprite == 0) {
    alive = 0;
    return;
  }
  nobra::SpritePool[mainSprite].color = kBlack;
  for (int side = 0; side < 2; ++side)
    if (!cannons[static_cast<size_t>(side)].StartSprites(mainSprite, side == 1, kWordSegmentCannon)) alive = 0;
}

void BOSS_SNAKE_BODY::Update() {
  switch (step) {
    case kSnakeWaking:
      if (counter == 0) FadeAll(*this, kBlack, 40, kWhite);
      if (counter == 40) state = kSnakeArmed;
      counter += 1;
      break;
    case kSnakeEntering:
    case kSnakeFiring:
    case kSnakeWithdrawing:
    case kSnakeLaneChange:
      RunColumnStep(*this);
      break;
    case kSnakeDestroyed:
      if (counter == 0) state = kSnakeDead;
      hitCooldown = 1;
      // A flash still running would overwrite the fade to black, so it is cleared here and in the
      // cannons.
      flashFrames = 0;
      counter += 1;
      if (counter == 1) {
        FadeAll(*this, kWhite, kFadeFrames, kBlack);
        for (BOSS_SNAKE_CANNON& cannon : cannons) cannon.flashFrames = 0;
      }
      // The count does not climb here by itself: Die in the head sets it to kSegmentBurst, and
      // this update's increment makes it 1001. From there 59 more updates lead to the end.
      if (counter == kSegmentBurst + 1) {
        SpawnObject<BOMBL_OBJ>(x, y);
        DarkRedFade(*this);
      }
      if (counter == kSegmentEnd) alive = 0;
      break;
    default:
      break;
  }
  PlaceOnRing(*this);
  RunBlueFlash(mainSprite, flashFrames);
  RunCannons(*this);
}

void BOSS_SNAKE_BODY::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  RingAndFlash(*this, other, otherSprite);
}

void BOSS_SNAKE_BODY::TestContacts() {
  TestContactsAfterCooldown(*this);
  for (BOSS_SNAKE_CANNON& cannon : cannons) cannon.TestContacts();
}

// ---- BOSS_SNAKE_CORE

BOSS_SNAKE_CORE::BOSS_SNAKE_CORE(float tileX, float tileY) : WithHitTimers<ESHOT_OBJ>(1) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  // The controller builds its heads before its own constructor body runs, so a head cannot rely on
  // the definitions made there.
  DefineSnakeSprites();
  life = kHeadLife;
  power = 0;
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  mainSprite = StartPartSprite(kDefHead, {0, 0, 0}, 0, kWordElement);
  if (mainSprite == 0) {
    alive = 0;
    return;
  }
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  own.color = kBlack;
  // The head must be placed before the segments start, since they copy its sprite's position
  // below.
  PlaceOnRing(*this);
  nobra::ComputeSpriteTransform(own, true);
  hitSprites[0] = StartPartSprite(kDefHitPoint, {0, 0, 0}, mainSprite, kWordElement);
  bool whole = hitSprites[0] != 0;
  if (whole) {
    nobra::Sprite& point = nobra::SpritePool[hitSprites[0]];
    point.color.a = 0;
    point.scale = {8, 8};
  }
  for (int side = 0; side < 2 && whole; ++side)
    whole = cannons[static_cast<size_t>(side)].StartSprites(mainSprite, side == 1, kWordElement);
  // A head needs its contact point and both cannons. It gives up before starting any segment, and
  // the controller then treats it as gone.
  if (!whole) {
    alive = 0;
    return;
  }
  for (int32_t k = 0; k < kSnakeSegments; ++k) {
    BOSS_SNAKE_BODY& body = bodies[static_cast<size_t>(k)];
    body.StartSprites({own.pos.x, own.pos.y, 0.61f + 0.01f * static_cast<float>(k)});
    body.x = x;
    body.y = y;
    body.heading = heading;
  }
}

// Segments that failed to start or have burst are passed over, so the callers need no check of
// their own.
template <class Fn>
void BOSS_SNAKE_CORE::ForEachLiveBody(Fn&& fn) {
  for (BOSS_SNAKE_BODY& body : bodies)
    if (body.alive) fn(body);
}

void BOSS_SNAKE_CORE::Update() {
  // Without the test on the step, a dead head would go back to count 0 in every update and never
  // finish dying.
  if (life < 1 && step != kSnakeDestroyed) {
    step = kSnakeDestroyed;
    counter = 0;
  }
  switch (step) {
    case kSnakeWaiting:
      Stack();
      break;
    case kSnakeWaking:
      Wake();
      break;
    case kSnakeDestroyed:
      Die();
      break;
    default: {
      // Read before the step runs, because the step raises the counter. The segments are ordered
      // after it, when the head's speed for the new lane is known.
      const bool laneStart = step == kSnakeLaneChange && counter == 0;
      const bool reenter = RunColumnStep(*this);
      if (laneStart) {
        // The segments follow one after another, each with the head's speed.
        int32_t k = 0;
        for (BOSS_SNAKE_BODY& body : bodies) {
          k += 1;
          if (!body.alive) continue;
          body.laneX = laneX;
          // Each segment starts four updates after the one before it: -4 for the first, -40 for
          // the tenth.
          body.Order(kSnakeLaneChange, -4 * k);
          body.speed = speed;
        }
      }
      if (reenter) Reenter();
      break;
    }
  }
  PlaceOnRing(*this);
  // The aura appears on even counts, its size factor alternating between 8 and 4. The head's flash
  // only runs down here, so kFlash = 20 lasts about 40 updates.
  if (state == kSnakeArmed && counter % 2 == 0) {
    const nobra::Sprite& own = nobra::SpritePool[mainSprite];
    const float k = (counter & 2) ? 8.0f : 4.0f;
    SpawnGlowCopy(mainSprite, flashFrames > 0 ? kDefFlashAura : kDefAura, k * own.scale.x, 3, kAuraDepth);
    if (flashFrames > 0) flashFrames -= 1;
  }
  RunCannons(*this);
  ForEachLiveBody([](BOSS_SNAKE_BODY& body) { body.Update(); });
}

// Waiting: the segments stacked in one column with the head, rows 5 to 15.
void BOSS_SNAKE_CORE::Stack() {
  // Runs once, on the first waiting update rather than in the constructor, because the controller
  // sets the heading after the heads are built.
  if (counter != 0) return;
  for (int32_t i = 0; i < kSlots; ++i) {
    if (i == kHeadSlot) continue;
    BOSS_SNAKE_BODY& body = bodies[static_cast<size_t>(SegmentOfSlot(i, kHeadSlot))];
    // With heading 0, slot 0 stands at 620 and slot 10 at 220; with heading pi it is the other way
    // round. Slot 5, at 420, is left to the head.
    body.y = static_cast<float>(std::cos(heading) > 0 ? (15 - i) * 40 + 20 : (i + 5) * 40 + 20);
    body.heading = heading;
  }
  counter = 1;
}

void BOSS_SNAKE_CORE::Wake() {
  const int32_t c = counter;
  if (c == 0) {
    FadeAll(*this, kBlack, 40, kWhite);
    ForEachLiveBody([](BOSS_SNAKE_BODY& body) { body.Order(kSnakeWaking, 0); });
  }
  if (c == 40) {
    SpawnStreakRing(mainSprite, {kDefStreak});
    StartEffectSound(kSeWake);
    state = kSnakeArmed;
  }
  counter += 1;
  if (c != 59) return;
  variant = 1;
  // The column already stands in place, so with speed 0 the entering step moves nothing and only
  // opens the cannons.
  speed = 0;
  counter = kCycleStart;
  for (int32_t i = 0; i < kSlots; ++i) {
    if (i == kHeadSlot) continue;
    BOSS_SNAKE_BODY& body = bodies[static_cast<size_t>(SegmentOfSlot(i, kHeadSlot))];
    body.speed = 0;
    // Slot 0 starts at 50 and slot 10 at 10, so the cannons open one after another. The head's 30
    // is what slot 5 would get.
    body.Order(kSnakeEntering, 50 - 4 * i);
    body.variant = static_cast<uint8_t>(((~i) & 1) ^ variant);
    body.heading = heading;
  }
  step = kSnakeEntering;
}

// The column enters again from the edge it stands at: the head takes a
// random slot, the segments the others, the innermost slot starting last.
void BOSS_SNAKE_CORE::Reenter() {
  // Sets the heading to exactly 0 or pi, which removes the rounding and whole turns left by the
  // lane change.
  heading = std::cos(heading) > 0 ? 0 : kPi;
  // The limit of 10 covers a random value of 1, which would otherwise give slot 11.
  const int32_t m = std::min(10, static_cast<int32_t>(std::floor(RandUnit() * 11)));
  counter = 4 * m - 40;
  // Slot m travels 13 - m rows: slot 0 goes 520 pixels, slot 10 goes 120. From the edge at 740
  // they stop at 220 and 620, 40 apart, the places Stack uses.
  speed = static_cast<float>(13 - m) * kEntrySpeedPerRow;
  // Together with the formula below, a slot's variant becomes its own parity xor the controller's
  // choice. Neighbours differ, and the pattern does not depend on where the head sits.
  if (m & 1) variant ^= 1;
  for (int32_t i = 0; i < kSlots; ++i) {
    if (i == m) continue;
    BOSS_SNAKE_BODY& body = bodies[static_cast<size_t>(SegmentOfSlot(i, m))];
    body.Order(kSnakeEntering, -40 + 4 * i);
    body.speed = static_cast<float>(13 - i) * kEntrySpeedPerRow;
    body.variant = static_cast<uint8_t>(((m - i) & 1) ^ variant);
    body.heading = heading;
  }
  step = kSnakeEntering;
}

void BOSS_SNAKE_CORE::Die() {
  if (counter == 0) {
    state = kSnakeDead;
    // The segments are ordered once, before the count rises, and begin their own death in this
    // same update.
    ForEachLiveBody([](BOSS_SNAKE_BODY& body) { body.Order(kSnakeDestroyed, 0); });
  }
  if (counter % 4 == 0 && counter <= kDeathBurstsUntil) SpawnWreckBurst(*this, 40);
  hitCooldown = 1;
  flashFrames = 0;
  counter += 1;
  const int32_t c = counter;
  if (c == 1) {
    FadeAll(*this, kWhite, kFadeFrames, kBlack);
    for (BOSS_SNAKE_CANNON& cannon : cannons) cannon.flashFrames = 0;
  }
  // Sets off one segment every fourth update: index 0 at 60, index 1 at 64, index 9 at 96.
  if (c >= kSegmentBurstsFrom && c <= kSegmentBurstsFrom + 4 * (kSnakeSegments - 1) && c % 4 == 0)
    bodies[static_cast<size_t>((c - kSegmentBurstsFrom) / 4)].counter = kSegmentBurst;
  if (c == kDeathBurstsUntil) {
    SpawnObject<BOMBL_OBJ>(x, y);
    DarkRedFade(*this);
  }
  if (c == kDeathEnd) alive = 0;
}

void BOSS_SNAKE_CORE::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeBodyOrAttackHit(*this, other, otherSprite, kFlash);
}

void BOSS_SNAKE_CORE::TestContacts() {
  // The head's state stands for the whole column: nothing in it is tested before the head is armed
  // or after its death has begun.
  if (state != kSnakeArmed) return;
  TestContactsAfterCooldown(*this);
  for (BOSS_SNAKE_CANNON& cannon : cannons) cannon.TestContacts();
  ForEachLiveBody([](BOSS_SNAKE_BODY& body) { body.TestContacts(); });
}

// ---- BOSS_SNAKE_CONTROL

BOSS_SNAKE_CONTROL::BOSS_SNAKE_CONTROL(float tileX, float tileY)
    : FightFrame(0, kSnakesFight), heads{{{kHeadTileX[0], kHeadTileY}, {kHeadTileX[1], kHeadTileY}}} {
  DefineSnakeSprites();
  mainSprite = StartPartSprite(kDefHitPoint, {0, 0, 0}, 0, 0);
  if (mainSprite == 0) {
    alive = 0;
    return;
  }
  nobra::Sprite& point = nobra::SpritePool[mainSprite];
  // Invisible for good: the target colour is clear too, and no fade is left running.
  point.color.a = 0;
  point.targetColor = point.color;
  point.fadeFrames = 0;
  life = power = counter = state = 0;
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  halfWidth = halfHeight = 50;
  // Opposite headings make the two columns withdraw to opposite edges.
  heads[0].heading = 0;
  heads[1].heading = kPi;
  fightPhase = kSnakesWaiting;
  // A head without its sprites counts as gone and the other fights on; with
  // neither there is no fight to win, which is an error of the room.
  if (!heads[0].alive && !heads[1].alive) {
    errorFlag = 1;
    alive = 0;
  }
}

void BOSS_SNAKE_CONTROL::Update() {
  // The test on the phase lets the defeat start once; without it the counter would be reset in
  // every update.
  if (!heads[0].alive && !heads[1].alive && fightPhase != kSnakesDefeated) {
    fightPhase = kSnakesDefeated;
    counter = 0;
  }
  UpdatePlayerDx();
  switch (fightPhase) {
    case kSnakesWaiting:
      if (std::fabs(playerDx) < kWakeDistance) {
        for (BOSS_SNAKE_CORE& head : heads) head.Order(kSnakeWaking);
        fightPhase = kSnakesOpening;
        counter = 0;
      }
      break;
    case kSnakesOpening:
      if (counter == 0) CloseDoor(doorObjects[kSnakeNearDoor]);
      counter += 1;
      if (counter == kOpeningLength) {
        fightPhase = kSnakesFighting;
        counter = kCycleStart;
      }
      break;
    case kSnakesFighting:
      if (counter == kLaneFrame) ChooseLanes();
      counter += 1;
      if (counter == kCycleLength) {
        int32_t v = platform::crtRand() % 2;
        // The 2 marks that one head has died. Reenter only flips the lowest bit, so the mark
        // survives there.
        if (heads[0].state == kSnakeDead || heads[1].state == kSnakeDead) v += 2;
        for (BOSS_SNAKE_CORE& head : heads) head.variant = static_cast<uint8_t>(v);
        counter = 0;
      }
      break;
    case kSnakesDefeated:
      Defeat();
      break;
    default:
      break;
  }
  // The heads run after the phase code. When the cycle ends, the new variants are thus already set
  // as a head enters again in the same update.
  for (BOSS_SNAKE_CORE& head : heads)
    if (head.alive) head.Update();
}

// Two different lanes of the six; only an armed head is sent into its own.
void BOSS_SNAKE_CONTROL::ChooseLanes() {
  const int32_t a = platform::crtRand() % kLanes;
  int32_t b = platform::crtRand() % kLanes;
  while (b == a) b = platform::crtRand() % kLanes;
  // Lanes 0 to 5 lie at 60, 340 and so on up to 1460.
  heads[0].laneX = static_cast<float>(a) * kLaneSpacing + kFirstLane;
  heads[1].laneX = static_cast<float>(b) * kLaneSpacing + kFirstLane;
  // An order to a dying head would replace its step, and its next update would start the death
  // over from the beginning.
  for (BOSS_SNAKE_CORE& head : heads)
    if (head.state == kSnakeArmed) head.Order(kSnakeLaneChange);
}

void BOSS_SNAKE_CONTROL::Defeat() {
  if (counter == 0) {
    RunQuietFinale();
    state = kSnakeDead;
    // Column 22 is midway between the heads' first columns, 15 and 29.
    SpawnObject<ITEM_SEGMENT>(22.0f, 17.0f, 42, uint8_t{1});
  }
  counter += 1;
  if (counter == kDefeatLength) alive = 0;
}

void BOSS_SNAKE_CONTROL::TestContacts() {
  for (BOSS_SNAKE_CORE& head : heads)
    if (head.alive) head.TestContacts();
}
