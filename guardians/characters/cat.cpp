/*
 * Moves a cat that flees from certain objects and wears out. Update makes it fall and collide,
 * animates it, moves it sideways, turns it from the player and projects it to the ring, then
 * settles fright, stamina and jumps. life drives the picture's size, the collision box and the top
 * flight speed, so they change together. When life reaches 0, WearOut resets counter, and later
 * updates only count it up to the segment and the cat's removal.
 */
#include "guardians/characters/cat.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "guardians/characters/character_parts.h"
#include "objects/item_pickups.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr float kDepth = 0.6f;
// A larger depth lies further back: the trail goes behind the cat, the smoke and the burst in
// front.
constexpr float kEffectDepth = 0.2f;
constexpr float kTrailDepth = 0.65f;
constexpr int32_t kSeMeow = 45;
constexpr int32_t kIdleFrames = 8;
constexpr float kGravity = 0.5f;
constexpr float kFallLimit = 10;
constexpr float kFriction = 0.1f;
constexpr float kMeowX = 10;
constexpr float kMeowY = 20;
constexpr float kMeowEyeLevel = 8;
constexpr float kWalkOffX = 80;
constexpr float kFleeStart = 3;
constexpr float kFleeStep = 0.4f;
constexpr int32_t kSegmentDelay = 60;
// The room's floors: above y 520 in even 320-pixel stretches, below it in
// odd ones; a jump spot near each step between them.
constexpr float kStretch = 320;
constexpr float kLevelY = 520;
constexpr float kJumpSpeed = 7;
constexpr float kJumpVy = -15;

constexpr int32_t kDefBurst = 302;
constexpr int32_t kBurstCount = 128;
constexpr int32_t kBurstFrames = 120;
constexpr ColorRGBA kBurstColour{1, 16 / 255.0f, 16 / 255.0f, 1};
constexpr int32_t kDefSmoke = 309;
constexpr int32_t kDefTrail = 324;
constexpr int32_t kPuffFrames = 16;
constexpr ColorRGBA kSmokeColour{0, 0, 0, 128 / 255.0f};

// The box and the picture shrink with the stamina: full size rested, 0.4
// of it worn out.
float Size(int32_t stamina) { return static_cast<float>(stamina + 200) / 500; }

// A puff flying off the cat's picture: scale (rand x 4 + 1) x `size`,
// turned away from the ring's centre, drifting at up to 3 pixels a frame
// while its speed grows by `grow` toward 10 x the ring scale.
nobra::Sprite* SpawnPuff(int32_t def, const RingPoint& at, float depth, float size, float grow) {
  const int32_t index = SpawnEffectSprite(kPuffFrames, def, 1, {at.screenX, at.screenY, depth});
  // Index 0 means that no sprite was to be had, so callers must test the returned pointer.
  if (!index) return nullptr;
  nobra::Sprite& p = nobra::SpritePool[index];
  const float k = (RandUnit() * 4 + 1) * size;
  p.scale = {k, k};
  SetSpriteAngle(p, at.angle + kPi);
  p.speed = 0;
  p.speedDelta = grow;
  p.speedTarget = 10 * at.scale;
  const float phi = RandUnit() * kTwoPi;
  const float v = RandUnit() * 3;
  p.vel = {std::sin(phi) * v, std::cos(phi) * v, 0};
  return &p;
}

}  // namespace

void DefineCatSprites() {
  for (int32_t k = 0; k < 4; ++k) {
    const float kf = static_cast<float>(k);
    DefineCharacterSprite({kDefCatIdle + k, 580 + 40 * kf, 80, 40, 40, 20, 28, 5});
    DefineCharacterSprite({kDefCatRunning + k, 680 + 40 * kf, 640, 40, 40, 20, 28, 5});
  }
}

ENE_CAT::ENE_CAT(float tileX, float tileY) : OBJ_STATUS(1) {
  DefineCatSprites();
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize;
  life = kCatStamina;
  power = 30;
  halfWidth = 10;
  halfHeight = 8;
  // Comes last because it projects x and y and uses the definitions made above.
  StartCharacterSprite(*this, kDefCatIdle);
}

bool ENE_CAT::Frightened() const {
  for (const OBJ_STATUS* o : OBJ_TABLE) {
    if (!o || !(Categories(CollisionWordOf(o->mainSprite)) & kCatZonde)) continue;
    const float dx = WrapDeltaX(o->x, x);
    const float dy = y - o->y;
    // The field's halfWidth serves as a radius round its centre: with 50, offsets of 30 and 40
    // just reach (2500 <= 2500). The cat counts as a point, whatever its box.
    if (dx * dx + dy * dy <= o->halfWidth * o->halfWidth) return true;
  }
  return false;
}

void ENE_CAT::Update() {
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  if (life <= 0) {
    // Worn out: it stays where it gave up.
    counter += 1;
    // WearOut set counter to 0 and life can no longer recover, so this happens once, after 60
    // updates.
    if (counter == kSegmentDelay) {
      SpawnObject<ITEM_SEGMENT>((x - 20) / kTileSize, (y - 76) / kTileSize, kCatSegment, uint8_t{1});
      alive = 0;
    }
    return;
  }
  // Both are kept from before the move: TryJump needs the step in x, the tilt needs the step on
  // the screen.
  const float x0 = x;
  const nobra::Vec3 oldPos = own.pos;

  if (animTimer > 0) animTimer -= 1;
  if (vy < kFallLimit) vy += kGravity;
  y += vy;
  bool landed = false;
  // The axes are resolved one after the other, so each push-out corrects only its own move.
  // Gravity acts on the ground too, so a standing cat lands again frame after frame; a hit while
  // rising leaves vy alone.
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) {
    y += hit.pushOutY;
    if (vy > 0) {
      vy = 0;
      landed = true;
    }
  }
  Animate();
  x += facing == 1 ? -speed : speed;
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) x += hit.pushOutX;

  const float dx = WrapDeltaX(x, gamePlayer.x);
  // It turns away from the player at every landing.
  if (landed) facing = dx > 0 ? 1 : 0;
  // It meows within 10 pixels, then not again until the player is more than 80 away along x, so
  // that hovering near the limit does not repeat the sound.
  if (state == 0 && std::fabs(dx) < kMeowX && std::fabs(y - kMeowEyeLevel - gamePlayer.y) < kMeowY) {
    StartEffectSound(kSeMeow);
    state = 1;
    SaveData.byte(kSaveByteCatMet) = 1;
  } else if (state == 1 && std::fabs(dx) > kWalkOffX) {
    state = 0;
  }

  const RingPoint at = ProjectToRing(x, y);
  own.pos = {at.screenX, at.screenY, kDepth};
  const float size = Size(life);
  own.scale = {facing == 1 ? -size * at.scale : size * at.scale, size * at.scale};
  halfWidth = size * 10;
  halfHeight = size * 8;

  if (Frightened()) {
    life -= 1;
    if (life == 0) WearOut(at);
    SpawnSmoke(at);
    if (speed < kFleeStart) speed = kFleeStart;
    // The limit climbs from 3 toward 11 as the stamina goes: at life 150 it is 150 * 8 / 300 + 3 =
    // 7. Friction takes 0.1 of each 0.4 step, leaving a gain of 0.3 a frame.
    if (speed < static_cast<float>(kCatStamina - life) * 8 / kCatStamina + kFleeStart) speed += kFleeStep;
  } else if (life < kCatStamina) {
    life += 1;
  }

  // Wrapped before TryJump, whose stretch parity expects x within the ring.
  x = WrapIntoRing(x, static_cast<float>(RingCircumference()));
  if (landed) TryJump(x0);

  // Only a rising cat tilts along its path, a quarter turn from the direction of travel; otherwise
  // it takes the ring's angle.
  if (vy >= 0) {
    SetSpriteAngle(own, at.angle);
  } else {
    const float move = std::atan2(own.pos.x - oldPos.x, own.pos.y - oldPos.y);
    SetSpriteAngle(own, move + (facing == 1 ? kPi / 2 : -kPi / 2));
  }
  SpawnTrail(at);
}

void ENE_CAT::Animate() {
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  if (speed >= kFriction) {
    speed -= kFriction;
    // Faster running shortens each picture: speed 3 gives 8 frames, 7 gives 3 and 11 gives 2. A
    // speed just brought to 0 divides to infinity and is clamped to 10.
    const int32_t frames = static_cast<int32_t>(std::clamp(24 / speed, 2.0f, 10.0f));
    if (animFrame < 4) {
      animFrame = 4;
      nobra::SetSpriteDef(own, kDefCatRunning);
      animTimer = frames;
    }
    if (animTimer == 0) {
      animFrame = 4 + (animFrame + 1) % 4;
      nobra::SetSpriteDef(own, kDefCatRunning + static_cast<int32_t>(animFrame % 4));
      animTimer = frames;
    }
    return;
  }
  speed = 0;
  if (animFrame > 3) {
    animFrame = 0;
    nobra::SetSpriteDef(own, kDefCatIdle);
    animTimer = kIdleFrames;
  }
  if (animTimer == 0) {
    animFrame = (animFrame + 1) % 4;
    nobra::SetSpriteDef(own, kDefCatIdle + static_cast<int32_t>(animFrame));
    animTimer = kIdleFrames;
  }
}

// The cat gives up: a meow, the flag, and a red burst.
void ENE_CAT::WearOut(const RingPoint& at) {
  StartEffectSound(kSeMeow);
  counter = 0;
  SaveData.byte(kSaveByteCatCaught) = 1;
  for (int32_t n = 0; n < kBurstCount; ++n) {
    const int32_t index = SpawnEffectSprite(kBurstFrames, kDefBurst, 1, {at.screenX, at.screenY, kEffectDepth});
    if (!index) continue;
    nobra::Sprite& p = nobra::SpritePool[index];
    const float k = (RandUnit() * 4 + 1) * at.scale * 0.3f;
    p.scale = {k, k};
    SetSpriteAngle(p, at.angle + (RandUnit() - 0.5f) * kPi / 2);
    const float speed = RandUnit() * 2 * at.scale;
    p.speed = speed;
    // Each particle slows, reverses and heads for twice its starting speed backward: a change of 3
    // x speed in steps of a twentieth takes 60 of its 120 frames.
    p.speedDelta = speed / -20;
    p.speedTarget = -2 * speed;
    const float phi = RandUnit() * kTwoPi;
    const float v = RandUnit() + 2;
    p.vel = {std::sin(phi) * v, std::cos(phi) * v, 0};
    ColorRGBA faded = kBurstColour;
    faded.a = 0;
    nobra::SetSpriteColor(p, kBurstColour, kBurstFrames, faded);
    SetAdditive(p);
  }
}

void ENE_CAT::SpawnSmoke(const RingPoint& at) const {
  nobra::Sprite* p = SpawnPuff(kDefSmoke, at, kEffectDepth, at.scale / 3, at.scale / 3);
  if (!p) return;
  ColorRGBA gone = kSmokeColour;
  gone.a = 0;
  nobra::SetSpriteColor(*p, kSmokeColour, kPuffFrames, gone);
}

void ENE_CAT::SpawnTrail(const RingPoint& at) const {
  nobra::Sprite* p = SpawnPuff(kDefTrail, at, kTrailDepth, at.scale / 3, at.scale / 2);
  if (p) nobra::FadeSpriteAlpha(*p, kPuffFrames, 1, 0);
}

// Jump spots: on the stretches whose floor is the one it stands on, near
// the step to the other level, every second time.
void ENE_CAT::TryJump(float x0) {
  const int32_t b = static_cast<int32_t>(std::floor(x / kStretch));
  const bool onItsLevel = (b % 2 == 1 && y > kLevelY) || (b % 2 == 0 && y < kLevelY);
  if (!onItsLevel) return;
  const float from = std::fmod(x0, kStretch);
  const float to = std::fmod(x, kStretch);
  // A jump needs the step to cross a mark: 120 going left, 200 going right. For x0 443 and x 436
  // in stretch 1 the remainders are 123 and 116, so the mark is crossed.
  const bool spot = facing == 1 ? (from > 120 && from < 140 && to > 100 && to <= 120)
                                : (from > 180 && from < 200 && to >= 200 && to < 220);
  if (spot && RandUnit() < 0.5f) {
    speed = kJumpSpeed;
    // From -15, with 0.5 added before each move, the cat rises 217.5 pixels in 29 frames if
    // nothing stops it.
    vy = kJumpVy;
  }
}
