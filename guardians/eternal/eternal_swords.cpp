/*
 * Flies the swords, carries their blades and leaves ice where they stick. A derived constructor
 * picks the first angle and calls StartSprites, which makes the sword's sprite and then attaches
 * the blade to it. Each Update goes to the death step, to StayStuck or to Fly. Fly follows the
 * sprite the engine moved, tests the map, redraws, and only then calls the subclass's Steer, which
 * turns the heading and sets the speed by counter. Entering a wall sets the stuck bit and restarts
 * the counter, from which StayStuck spawns the ice and times the fade.
 */
#include "guardians/eternal/eternal_swords.h"

#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eternal/eternal_effects.h"

namespace {

constexpr int32_t kDefSword = 218;
constexpr int32_t kDefIce = 325;
constexpr uint32_t kWordIce = 0x8C10008;
constexpr float kSwordDepth = 0.6f;
constexpr float kIceDepth = 0.49f;

constexpr int32_t kSwordLife = 30;
constexpr int32_t kSwordPower = 10;
constexpr float kHalfSize = 20;
constexpr float kBladeHalfLength = 50;
constexpr int32_t kBladePower = 4;
constexpr Knockback kBladeKnockback{4, -3, 4};

constexpr float kSpinStep = kPi / 10;
constexpr int32_t kAimFrame = 40;       // ENE_ETERNAL_SWORD: two turns, then at the player
constexpr int32_t kStraightFrame = 20;  // ENE_ETERNAL_SWORD2: one turn, then straight on
constexpr float kFlightSpeed = 10;

constexpr int32_t kStuckFadeFrame = 360;
constexpr int32_t kStuckEndFrame = 390;

// Shards above this height hang from a ceiling, the others stand on a floor.
constexpr float kArenaMiddleY = 400;
constexpr float kIceOffset = 40;
constexpr int32_t kIceGrowFrames = 8;
constexpr int32_t kIceLifeFrames = 360;

}  // namespace

// A sword or knight builds its blade before it has a sprite of its own, so only the hit values are
// stored here and Attach makes the sprite later.
ENE_ETERNAL_SWORD_H::ENE_ETERNAL_SWORD_H(int32_t bladePower, Knockback kb) : ESHOT_OBJ(1) {
  power = bladePower;
  knockbackX = kb.x;
  knockbackY = kb.y;
  stunFrames = kb.stunFrames;
}

bool ENE_ETERNAL_SWORD_H::Attach(uint32_t ownerSprite) {
  return StartBladeSprite(*this, ownerSprite, kBladeHalfLength, 0);
}

void ENE_ETERNAL_SWORD_H::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  SparkOnPlayerContact(*this, other, ownSprite, otherSprite);
}

void ENE_ETERNAL_SWORD_H::TestContacts() { TestShotContacts(*this); }

EternalSword::EternalSword(float worldX, float worldY, ObjRef guardian, int32_t startCounter)
    : WithHitTimers<OBJ_STATUS>(1), owner(guardian), blade(kBladePower, kBladeKnockback) {
  life = kSwordLife;
  power = kSwordPower;
  counter = startCounter;
  x = worldX;
  y = worldY;
  halfWidth = halfHeight = kHalfSize;
  // The first call of TestContacts only counts this down, so the sword tests nothing until the
  // second.
  hitCooldown = 1;
}

void EternalSword::StartSprites(float angle) {
  if (!StartEnemySprite(*this, kDefSword, kWordEnemy, kSwordDepth)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, angle);
  heading = angle;
  nobra::ComputeSpriteTransform(s, true);
  if (!blade.Attach(mainSprite)) alive = 0;
}

void EternalSword::Update() {
  if (EternalSignalsClear(owner)) life = 0;
  if (life <= 0) {
    StepEternalSummonDeath(*this);
    return;
  }
  if (state & kStateStuck)
    StayStuck();
  else
    Fly();
}

// The engine moved the picture along its heading; the world point follows
// it, and the first wall it enters holds it there for good.
void EternalSword::Fly() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const PlanePoint at = ScreenToWorld(s.pos.x, s.pos.y);
  if (OutsideMapRows(at.y)) {
    alive = 0;
    return;
  }
  x = at.x;
  // x is tested with the old y, and y afterwards with the settled x, so each hit is pushed out
  // along its own axis.
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) {
    state |= kStateStuck;
    speed = 0;
    // This is -1 and not 0 because the same call still adds one at its end; StayStuck then finds 0
    // and spawns the ice once. Steer runs in between, but at -1 it only turns the heading, so the
    // speed stays 0.
    counter = -1;
    x += hit.pushOutX;
  }
  y = at.y;
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) {
    state |= kStateStuck;
    speed = 0;
    counter = -1;
    y += hit.pushOutY;
  }
  const RingPoint ring = ProjectToRing(x, y);
  s.pos.x = ring.screenX;
  s.pos.y = ring.screenY;
  s.scale = {ring.scale, ring.scale};
  SetSpriteAngle(s, heading);
  RunHitFlash(*this, mainSprite);
  s.speed = speed * ring.scale;
  s.speedDelta = s.speedTarget = 0;
  // Steer comes after the sprite's speed is set, so a flight it starts on this frame reaches the
  // sprite on the next.
  Steer();
  counter += 1;
  SpawnSwordTrail(mainSprite);
}

void EternalSword::StayStuck() {
  if (counter == 0) SpawnObject<ENE_ETERNAL_SWORD_ICE>(x, y, owner);
  counter += 1;
  if (counter == kStuckFadeFrame) {
    StartEternalSwordFade(mainSprite);
    hitCooldown = -1;
  }
  if (counter == kStuckEndFrame) alive = 0;
}

void EternalSword::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  SparkAndLoseHpOnPlayerContact(*this, other, ownSprite, otherSprite);
  TakeAttackHit(*this, other, otherSprite, DamageRule::kPlain, kHitFlashLength);
}

void EternalSword::TestContacts() {
  if (hitCooldown != 0) {
    hitCooldown -= 1;
    return;
  }
  TestContactsAlways(*this);
  // The blade's knock-back points away from the sword.
  blade.x = x;
  blade.y = y;
  blade.TestContacts();
}

ENE_ETERNAL_SWORD::ENE_ETERNAL_SWORD(float worldX, float worldY, ObjRef guardian, int32_t startCounter)
    : EternalSword(worldX, worldY, guardian, startCounter) {
  StartSprites(ProjectToRing(worldX, worldY).angle);
}

void ENE_ETERNAL_SWORD::Steer() {
  // A start counter of -20 gives 60 of these steps, which is three turns before the aim.
  if (counter < kAimFrame) heading += kSpinStep;
  if (counter == kAimFrame) {
    heading = PlaneAngleBetween(mainSprite, kPlayerPictureSprite);
    speed = kFlightSpeed;
  }
}

// The counter has to start at 0: starting at -5 would add five steps and leave the heading a
// quarter turn off the given one.
ENE_ETERNAL_SWORD2::ENE_ETERNAL_SWORD2(float worldX, float worldY, ObjRef guardian, float startHeading)
    : EternalSword(worldX, worldY, guardian, 0) {
  StartSprites(startHeading);
}

// Twenty tenths of a half turn bring the heading round to the given one.
void ENE_ETERNAL_SWORD2::Steer() {
  if (counter < kStraightFrame) heading += kSpinStep;
  if (counter == kStraightFrame) speed = kFlightSpeed;
}

ENE_ETERNAL_SWORD_ICE::ENE_ETERNAL_SWORD_ICE(float worldX, float worldY, ObjRef guardian)
    : ESHOT_OBJ(1), owner(guardian) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  life = 100;
  power = 20;
  halfWidth = halfHeight = kHalfSize;
  x = worldX;
  const bool ceiling = worldY < kArenaMiddleY;
  // y grows downward: a sword stuck at 200 leaves its ice at 240, one stuck at 600 leaves it at
  // 560.
  y = ceiling ? worldY + kIceOffset : worldY - kIceOffset;
  if (!StartEnemySprite(*this, kDefIce, kWordIce, kIceDepth)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  if (y < kArenaMiddleY) SetSpriteAngle(s, at.angle + kPi);
  const float k = at.scale;
  // The scale goes from 0 by k/8 a step to a target of 2k, so full size takes 16 steps, twice the
  // 8 in the divisor.
  nobra::SetSpriteScale(s, nobra::Vec2{0, 0}, nobra::Vec2{k / kIceGrowFrames, k / kIceGrowFrames},
                        nobra::Vec2{2 * k, 2 * k});
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
}

void ENE_ETERNAL_SWORD_ICE::Update() {
  // Jumping to the last frame makes the test below shatter the ice in this same Update, and only
  // once even if its time runs out on the same frame.
  if (EternalSignalsClear(owner)) counter = kIceLifeFrames;
  if (counter == kIceLifeFrames) Shatter();
  counter += 1;
}

void ENE_ETERNAL_SWORD_ICE::Shatter() {
  ShatterIceShard(mainSprite);
  alive = 0;
}

// It hurts whatever it touches and is hurt by nothing: its own reaction is
// the base's, which ignores every touch.
void ENE_ETERNAL_SWORD_ICE::TestContacts() { TestContactsAlways(*this); }
