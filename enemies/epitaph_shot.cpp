/*
 * Flies a spirit by moving its sprite in the ring's plane and letting the object's world position
 * follow. The frame counter picks the phase: retreat until 40, a halt, then homing that speeds up.
 * A map hit or a contact only sets the bursting state; from the next Update on, PopShot runs in
 * place of Fly, and the contact tests stop. The shot owns a light sprite besides its main one and
 * frees it when destroyed.
 */
#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/epitaph.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kSpiritPower = 15;
// Hurts like a blade and passes a dash guard; attacks reach it only from
// frame 50 on.
constexpr uint32_t kWordSpirit = kWordEnemyBlade;
constexpr uint32_t kWordSpiritOpen = 0x8430028;
constexpr int32_t kStopAt = 40;
constexpr int32_t kOpenAt = 50;
constexpr float kTopSpeed = 8;
constexpr float kSpeedUp = 0.2f;
constexpr float kSteer = 1.0f / 24;
constexpr int32_t kTrailFrames = 30;
constexpr float kLightAlpha = 0.4f;
constexpr ShotBurst kSpiritBurst{kDefTankParticle, kOnceShotBurst, true, 2};

}  // namespace

ENE_EPITAPH_SHOT::ENE_EPITAPH_SHOT(float worldX, float worldY, float heading_) : ESHOT_OBJ(1), heading(heading_) {
  knockbackX = 4;
  knockbackY = -6;
  stunFrames = 20;
  life = 1;
  power = kSpiritPower;
  x = worldX;
  y = worldY;
  halfWidth = halfHeight = 10;
  if (!StartEnemySprite(*this, kDefEyeShot, kWordSpirit, kDepthEnemyShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, heading);
  nobra::ComputeSpriteTransform(s, true);
  StartGuardedSound(kSeShotFired, kOnceShotFired);
  // The depth is an offset from the shot: 0.1 - 0.4 = -0.3 brings the light to 0.1, nearer than
  // the shot.
  lightSprite = AttachLight(mainSprite, 0.1f - kDepthEnemyShot, 1.5f);
  if (lightSprite != 0) nobra::SpritePool[lightSprite].color.a = kLightAlpha;
}

ENE_EPITAPH_SHOT::~ENE_EPITAPH_SHOT() { nobra::FreeSprite(static_cast<int32_t>(lightSprite)); }

void ENE_EPITAPH_SHOT::Update() {
  if (state & kStateBursting) {
    PopShot(*this, kSpiritBurst, RingScaleAt(y));
    return;
  }
  Fly();
}

void ENE_EPITAPH_SHOT::Fly() {
  const float k = FollowPlaneSprite(*this);
  // Homing has no end of its own; a spirit thrown clear of the rows ends.
  if (OutsideMapRows(y)) {
    alive = 0;
    return;
  }
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state = kStateBursting;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {k, k};
  // This uses the factor left by the frame before, so the first frame flies outward at the initial
  // 8 before the retreat begins.
  SetPlaneSpeed(s, speedFactor, k);
  // Out of the stone, back, still at frame 40; then steering toward the
  // player and speeding up.
  if (counter < kStopAt) {
    // From -6 at frame 0 through -3 at 20 to -0.15 at 39: the spirit backs away from its heading
    // and slows.
    speedFactor = static_cast<float>(counter - kStopAt) * 6 / kStopAt;
  } else if (counter == kStopAt) {
    speedFactor = 0;
  } else {
    const nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
    // With x first, angle 0 points toward larger y and pi/2 toward larger x.
    const float toPlayer = std::atan2(body.pos.x - s.pos.x, body.pos.y - s.pos.y);
    // Turns by a twenty-fourth of the angle still missing: 90 degrees off gives 3.75 this frame,
    // and the turn shrinks as the heading closes in.
    SetSpriteAngle(s, s.angle + AngleDelta(s.angle, toPlayer) * kSteer);
    if (speedFactor < kTopSpeed) speedFactor += kSpeedUp;
  }
  if (counter == kOpenAt) s.collisionWord = kWordSpiritOpen;
  SpawnTrail(s);
  counter += 1;
}

// Leaves two trails: every 8 frames a ring parented to the spirit, which travels with it and grows
// from 1 to about 4 in 30 frames, and every 2 frames a copy that stays where the spirit was.
void ENE_EPITAPH_SHOT::SpawnTrail(const nobra::Sprite& s) {
  const nobra::ColorRGBA colour{1, 96 / 255.0f, 1, 1};
  const nobra::ColorRGBA faded{colour.r, colour.g, colour.b, 0};
  if (counter % 8 == 0) {
    const int32_t index = SpawnEffectSprite(kTrailFrames, kDefEyeShot, 1, {0, 0, 0});
    if (index != 0) {
      nobra::Sprite& ring = nobra::SpritePool[index];
      ring.parent = static_cast<int32_t>(mainSprite);
      nobra::SetSpriteScale(ring, nobra::Vec2{1, 1}, nobra::Vec2{0.1f, 0.1f}, nobra::Vec2{10, 10});
      nobra::SetSpriteColor(ring, colour, kTrailFrames, faded);
      SetAdditive(ring);
    }
  }
  if (counter % 2 == 0) {
    const int32_t index = SpawnEffectSprite(kTrailFrames, kDefEyeShot, 1, s.pos);
    if (index != 0) {
      nobra::Sprite& copy = nobra::SpritePool[index];
      SetSpriteAngle(copy, RandUnit() * kTwoPi);
      copy.scale = s.scale;
      nobra::SetSpriteColor(copy, colour, kTrailFrames, faded);
      SetAdditive(copy);
    }
  }
}

void ENE_EPITAPH_SHOT::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (Categories(CollisionWordOf(otherSprite)) & (kCatPlayerBody | kCatPlayerAttack | kCatShotBlock))
    state = kStateBursting;
}

// A player in the first frames of a dash bursts the spirit unhurt.
void ENE_EPITAPH_SHOT::TestContacts() {
  if (state & kStateBursting) return;
  const bool dashGuard = gamePlayer.shotGuardFrames != 0;
  TestSpriteAgainstPlayer(*this, mainSprite, dashGuard ? ContactReply::Own : ContactReply::Both);
  TestSpriteAgainstObjects(*this, mainSprite, ContactReply::Both);
}
