/*
 * Runs a boss fight as a chain of phases: it sleeps dark until the player is near, wakes, then
 * makes two rushes followed by either a volley from its bits or a ring of shots, and rushes again.
 * Update steps the current phase first, then draws the glow, lets the core drift by its sprite's
 * velocity, and places bits and petals from the core's new position, spin and scale. The phases
 * share one counter, which each sets to 0 as it hands over, since their timed steps test for exact
 * frames. Dying leaves the chain and skips the shared steps.
 */
#include "bosses/flower/flower.h"

#include <cmath>

#include "bosses/boss_effects.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/screen_fade.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "objects/obj_door.h"
#include "objects/stage_sprites.h"

namespace {

using nobra::ColorRGBA;

constexpr FightParams kFlowerFight = [] {
  FightParams p;
  p.fullLife = 3000;
  p.contactPower = 0;
  p.explosionRadius = 40;
  p.finaleFrame = 120;
  p.defeatFlag = kSaveByteFlowerBeaten;
  // Leaves 60 frames after finaleFrame, as long as the petals' last colour change in Die takes.
  p.removalFrame = 180;
  return p;
}();

constexpr int32_t kDefPetal = 370;  // 371 is its mirror image
constexpr uint32_t kWordCore = 0x00430004;
constexpr float kHalfBox = 50;
constexpr float kCoreSize = 15;
constexpr float kBitStartSize = 10;
constexpr float kBitSize = 5;
constexpr float kBitOrbit = 51;
constexpr int32_t kPetalPower = 20;
constexpr int32_t kFlash = 20;

struct PetalPlace {
  float x, y, angle, depth;
};
// Petals come in pairs, 13 to either side of an axis and 60 out from the core. StartSprites gives
// odd indices the mirrored picture, so the order within a pair matters.
constexpr PetalPlace kPetalPlaces[kFlowerPetals] = {
    {-13, -60, 0, 0},     {13, -60, 0, 0.02f},   {-60, 13, kPi / 2, 0.02f},     {-60, -13, kPi / 2, 0.02f},
    {13, 60, kPi, 0.02f}, {-13, 60, kPi, 0.02f}, {60, -13, 3 * kPi / 2, 0.02f}, {60, 13, 3 * kPi / 2, 0.02f},
};

constexpr float kWakeDistance = 80;
constexpr int32_t kPetalFadeFrames = 40;
constexpr int32_t kAwakeningLength = 161;
// With 181 frames the sine in Rush runs from 0 to 180 degrees and the velocity is back near zero
// at the end. Volley and ShotRing don't set it, so a shorter rush would leave the core drifting
// through them.
constexpr int32_t kRushLength = 181;
constexpr int32_t kBladesFrom = 30;
constexpr int32_t kBladesUntil = 150;
constexpr int32_t kAfterimagesFrom = 20;
constexpr int32_t kVolleyLength = 91;
constexpr int32_t kShotRingLength = 241;
constexpr int32_t kDestroyedBitsForRing = 3;
constexpr float kRushSpeed = 3;
constexpr float kRushSpin = kPi / 15;

constexpr int32_t kDefStreak = 312;
constexpr int32_t kDefGlow = 306;
constexpr int32_t kDefFlashGlow = 302;
constexpr int32_t kSeAwaken = 34;
constexpr int32_t kSeRing = 28;

constexpr ColorRGBA kBlack{0, 0, 0, 1};
constexpr ColorRGBA kWhite{1, 1, 1, 1};
constexpr ColorRGBA kPetalTrail{1.0f, 0.251f, 0.251f, 0.502f};
constexpr ColorRGBA kPetalEnd{1.0f, 0.502f, 0.502f, 1.0f};

nobra::Sprite* SpriteAt(uint32_t index) { return index == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(index)); }

}  // namespace

void DefineFlowerSprites() {
  for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
    RoomSpriteCut cut{kDefPetal + mirrored, 400, 400, 40, 80, 8, 16, mirrored ? 16.0f : 24.0f, 35};
    cut.flags = mirrored ? nobra::kMirrorU : 0;
    DefineRoomSprite(cut);
    nobra::SpriteDefTable[static_cast<size_t>(kDefPetal + mirrored)].capsule = 1;
  }
}

// ---- BOSS_FLOWER_BODY

BOSS_FLOWER_BODY::BOSS_FLOWER_BODY() : WithHitTimers<ESHOT_OBJ>(1) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  power = kPetalPower;
  life = 0;
}

// A petal loses no life to an attack. It only cools down for as many frames as the attack's life
// says, and a cooldown already running is not extended by further touches.
void BOSS_FLOWER_BODY::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (other && hitCooldown == 0 && (Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack))
    hitCooldown = other->life;
}

void BOSS_FLOWER_BODY::TestContacts() { TestContactsAfterCooldown(*this); }

// ---- BOSS_FLOWER

BOSS_FLOWER::BOSS_FLOWER(float tileX, float tileY) : FightFrame(1, kFlowerFight) {
  DefineFlowerSprites();
  // The order matters: petals and core are attached to the mainSprite that StartBody provides.
  if (!StartBody(tileX, tileY, kHalfBox, kDefHitPoint, kWordCore, 1) || !StartSprites()) {
    alive = 0;
    return;
  }
  fightPhase = kFlowerDormant;
  state = kFlowerDark;
}

// The main sprite and the core on it are transparent; Glow makes them visible. Petals hang on the
// main sprite and follow its motion and spin, but start without a collision word, which Rush gives
// them for a time. Bits get parent 0, so PlaceBits has to move them. The first sprite that can't
// be had ends the setup with false.
bool BOSS_FLOWER::StartSprites() {
  nobra::SpritePool[mainSprite].color.a = 0;
  const uint32_t core = StartPartSprite(kDefHitPoint, {0, 0, 0}, mainSprite, kWordCore);
  if (!core) return false;
  hitSprites[0] = core;
  nobra::SpritePool[core].scale = {kCoreSize, kCoreSize};
  nobra::SpritePool[core].color.a = 0;
  for (int32_t i = 0; i < kFlowerPetals; ++i) {
    const PetalPlace& p = kPetalPlaces[i];
    const uint32_t petal = StartPartSprite(kDefPetal + i % 2, {p.x, p.y, p.depth}, mainSprite);
    if (!petal) return false;
    petals[static_cast<size_t>(i)].mainSprite = petal;
    petals[static_cast<size_t>(i)].hitSprites[0] = petal;
    nobra::Sprite& s = nobra::SpritePool[petal];
    SetSpriteAngle(s, p.angle);
    s.color = kBlack;
  }
  for (int32_t j = 0; j < kFlowerBits; ++j) {
    const uint32_t bit = StartPartSprite(kDefHitPoint, {0, 0, 0}, 0, kWordCore);
    if (!bit) return false;
    bits[static_cast<size_t>(j)].TakeSprite(bit);
    nobra::Sprite& s = nobra::SpritePool[bit];
    s.scale = {kBitStartSize, kBitStartSize};
    s.color.a = 0;
    SetSpriteAngle(s, static_cast<float>(j) * kPi / 2 + kPi / 4);
  }
  return true;
}

void BOSS_FLOWER::Update() {
  EnterDyingWhenSpent(kFlowerDying);
  UpdatePlayerDx();
  switch (fightPhase) {
    case kFlowerDormant:
      Sleep();
      break;
    case kFlowerAwakening:
      Awaken();
      break;
    case kFlowerRushForward:
    case kFlowerRushBackward:
      Rush();
      break;
    case kFlowerVolley:
      Volley();
      break;
    case kFlowerShotRing:
      ShotRing();
      break;
    case kFlowerDying:
      Die();
      return;
    default:
      break;
  }
  // Drift has to come before PlaceBits and the petal loop, as both build on the position and scale
  // it sets.
  Glow();
  Drift();
  PlaceBits();
  for (BOSS_FLOWER_BODY& petal : petals) {
    nobra::Vec3 at;
    float angle = 0;
    if (!SpritePlaneTransform(petal.mainSprite, at, angle)) continue;
    const PlanePoint world = ScreenToWorld(at.x, at.y);
    petal.x = world.x;
    petal.y = world.y;
  }
}

void BOSS_FLOWER::Sleep() {
  state = kFlowerDark;
  if (SleepUntilWithin(kWakeDistance)) {
    fightPhase = kFlowerAwakening;
    counter = 0;
  }
}

// Setting hitCooldown on each frame keeps the core on cooldown for the whole awakening. The petals
// take 40 frames to turn from black to white, and just then state leaves kFlowerDark, which lets
// Glow begin. Bits follow at 80, the first ring of shots at 120.
void BOSS_FLOWER::Awaken() {
  hitCooldown = 1;
  const int32_t c = counter;
  if (c == 0) {
    for (BOSS_FLOWER_BODY& petal : petals)
      if (nobra::Sprite* s = SpriteAt(petal.mainSprite)) nobra::SetSpriteColor(*s, kBlack, kPetalFadeFrames, kWhite);
    CloseDoor(doorObjects[kFlowerEntryDoor]);
  }
  if (c == 40) {
    SpawnStreakRing(mainSprite, {kDefStreak});
    StartEffectSound(kSeAwaken);
    state = 0;
  }
  if (c == 80) {
    for (BOSS_FLOWER_BIT& bit : bits) bit.Command(kBitAwakening);
    StartEffectSound(kSeAwaken);
  }
  if (c == 120) FireRing(0);
  counter += 1;
  if (counter == kAwakeningLength) {
    fightPhase = kFlowerRushForward;
    counter = 0;
  }
}

// Sends eight shots out 45 degrees apart. The random turn r is shared by all of them, so the gaps
// stay even but can't be foreseen.
void BOSS_FLOWER::FireRing(int32_t destructible) const {
  const nobra::Sprite& main = nobra::SpritePool[mainSprite];
  const float r = RandUnit() * kTwoPi;
  for (int32_t i = 0; i < 8; ++i)
    SpawnObject<BOSS_FLOWER_SHOT>(main.pos.x, main.pos.y, static_cast<float>(i) * kPi / 4 + main.angle + r,
                                  destructible);
}

// Both rushes take aim at the player at c 0 and keep that direction unless Drift turns it back at
// a wall; forward and backward differ in the spin alone.
void BOSS_FLOWER::Rush() {
  nobra::Sprite& main = nobra::SpritePool[mainSprite];
  const int32_t c = counter;
  if (c == 0) {
    const nobra::Sprite& player = nobra::SpritePool[kPlayerPictureSprite];
    rushDirection = std::atan2(player.pos.x - main.pos.x, player.pos.y - main.pos.y);
  }
  // Petals carry the blade word from c 30 to 149 only, leaving out the slow start and end of the
  // rush.
  if (c == kBladesFrom || c == kBladesUntil) {
    for (BOSS_FLOWER_BODY& petal : petals)
      if (nobra::Sprite* s = SpriteAt(petal.mainSprite)) s->collisionWord = c == kBladesFrom ? kWordPetalBlade : 0;
  }
  if (c >= kAfterimagesFrom && c < kBladesUntil && c % 8 == 0)
    for (BOSS_FLOWER_BODY& petal : petals) SpawnSwellingAfterimage(petal.mainSprite, kPetalTrail, 30, -0.01f);
  // The swing peaks at c 90 with a turn of 12 degrees per frame and a speed of 3 times the core's
  // scale.
  const float swing = std::sin(static_cast<float>(c) * kPi / 180);
  const float turn = swing * kRushSpin;
  SetSpriteAngle(main, fightPhase == kFlowerRushForward ? main.angle + turn : main.angle - turn);
  const float v = swing * kRushSpeed * main.scale.x;
  main.vel = {v * std::sin(rushDirection), v * std::cos(rushDirection), 0};
  counter += 1;
  if (counter < kRushLength) return;
  counter = 0;
  if (fightPhase == kFlowerRushForward) {
    fightPhase = kFlowerRushBackward;
    return;
  }
  // Reached after the backward rush only. Three or more destroyed bits bring the shot ring, which
  // revives them; with two or fewer the volley follows.
  int32_t destroyed = 0;
  for (const BOSS_FLOWER_BIT& bit : bits) destroyed += bit.state == kBitDestroyed;
  fightPhase = destroyed >= kDestroyedBitsForRing ? kFlowerShotRing : kFlowerVolley;
}

void BOSS_FLOWER::Volley() {
  if (counter == 60)
    for (BOSS_FLOWER_BIT& bit : bits) bit.Command(kBitFireDestructible);
  counter += 1;
  if (counter == kVolleyLength) {
    fightPhase = kFlowerRushForward;
    counter = 0;
  }
}

// The ring effect at 60 announces the shots 60 frames ahead. At 120 destroyed bits are told to
// revive, while the others fire along with the core.
void BOSS_FLOWER::ShotRing() {
  if (counter == 60) {
    StartEffectSound(kSeRing);
    const nobra::Sprite& main = nobra::SpritePool[mainSprite];
    SpawnRing(4, main.pos.x, main.pos.y, main.scale.x);
  }
  if (counter == 120) {
    FireRing(1);
    for (BOSS_FLOWER_BIT& bit : bits) {
      if (bit.state == kBitDestroyed)
        bit.Command(kBitReviving);
      else
        bit.mode = kBitFireOrdinary;
    }
    StartEffectSound(kSeAwaken);
  }
  counter += 1;
  if (counter == kShotRingLength) {
    fightPhase = kFlowerRushForward;
    counter = 0;
  }
}

// Draws on even counts only, with size 4 at counts 0, 4, 8 and 8 at 2, 6, 10, which makes the glow
// pulse. flashFrames falls only when a glow is drawn, so a flash of 20 lasts about 40 frames.
void BOSS_FLOWER::Glow() {
  if (state == kFlowerDark || counter % 2 != 0) return;
  const nobra::Sprite& main = nobra::SpritePool[mainSprite];
  const float k = (counter & 2) == 0 ? 4.0f : 8.0f;
  SpawnGlowCopy(mainSprite, flashFrames > 0 ? kDefFlashGlow : kDefGlow, k * main.scale.x, 3, main.pos.z);
  if (flashFrames > 0) flashFrames -= 1;
}

// The core drifts by its sprite's velocity; a shot-stopping chip in its box
// turns the drift's radial part back and pushes it out.
void BOSS_FLOWER::Drift() {
  nobra::Sprite& main = nobra::SpritePool[mainSprite];
  const PlanePoint world = ScreenToWorld(main.pos.x, main.pos.y);
  x = world.x;
  y = world.y;
  const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMYSHOT);
  if (hit.hit) {
    // x / RingRadius() is the core's angle on the ring. At angle 0 a direction of 0 becomes pi,
    // straight back, while pi / 2, along the ring, stays pi / 2. Rush turns the new direction into
    // velocity on its next step.
    rushDirection = 2 * (x / RingRadius()) - rushDirection + kPi;
    y += hit.pushOutY;
    // Placing the sprite on the ring would replace the spin angle, so it is saved and put back.
    const float angle = main.angle;
    PlaceSpriteOnRing(mainSprite, x, y, main.pos.z);
    SetSpriteAngle(main, angle);
  }
  // Scale is the distance from the ring centre over the radius: 0.5 halfway out. Rush speed, glow
  // size and bit orbit all take it from here.
  const float s = std::hypot(main.pos.x, main.pos.y) / RingRadius();
  main.scale = {s, s};
}

// Bits sit a quarter turn apart, 45 degrees off the core's angle and 51 times its scale away.
// bit.Update runs here even for a bit without a sprite, so a bit gets no update while the boss is
// dying.
void BOSS_FLOWER::PlaceBits() {
  const nobra::Sprite& main = nobra::SpritePool[mainSprite];
  const float s = main.scale.x;
  for (int32_t j = 0; j < kFlowerBits; ++j) {
    BOSS_FLOWER_BIT& bit = bits[static_cast<size_t>(j)];
    if (nobra::Sprite* b = SpriteAt(bit.mainSprite)) {
      const float t = main.angle + static_cast<float>(j) * kPi / 2 + kPi / 4;
      b->pos = {main.pos.x + kBitOrbit * s * std::sin(t), main.pos.y + kBitOrbit * s * std::cos(t), kFightBodyDepth};
      SetSpriteAngle(*b, t);
      b->scale = {kBitSize * s, kBitSize * s};
    }
    bit.Update();
  }
}

void BOSS_FLOWER::Die() {
  nobra::Sprite& main = nobra::SpritePool[mainSprite];
  if (counter == 0) {
    main.vel = {0, 0, 0};
    for (BOSS_FLOWER_BIT& bit : bits) bit.Command(kBitInert);
  }
  if (StepQuietDying() == params.finaleFrame) {
    for (BOSS_FLOWER_BODY& petal : petals) {
      nobra::Sprite* s = SpriteAt(petal.mainSprite);
      if (!s) continue;
      // The blend multiplies the petal by what lies behind and adds that to it, so a petal
      // brightens its background. As its colour falls to black the added part becomes zero and the
      // petal vanishes without a dark shape.
      nobra::SetSpriteColor(*s, kPetalEnd, 60, kBlack);
      s->srcBlend = nobra::kBlendDestColor;
      s->dstBlend = nobra::kBlendOne;
    }
  }
}

void BOSS_FLOWER::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeBodyOrAttackHit(*this, other, otherSprite, kFlash);
}

// Petals and bits are members of the boss, which passes the test on to them before its own.
void BOSS_FLOWER::TestContacts() {
  for (BOSS_FLOWER_BODY& petal : petals) petal.TestContacts();
  for (BOSS_FLOWER_BIT& bit : bits) bit.TestContacts();
  TestContactsAfterCooldown(*this);
}
