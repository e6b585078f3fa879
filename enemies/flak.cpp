/*
 * Runs a fixed gun whose turret turns after the player, charges, fires and recoils in a repeating
 * count of 180, and which stays behind as a dark wreck. The turret is a sprite of its own laid
 * over the base; barrel, muzzle and the firing effects are its children, so they turn with it and
 * are placed in its local coordinates. Update picks the steps from the remainder of counter, and
 * Aim runs before Fire, so the shell leaves along the angle just set. A hit flash or destruction
 * ends the frame before any of this.
 */
#include "enemies/flak.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/bombl_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefFlakBase = 227;
constexpr int32_t kDefFlakTurret = 228;
constexpr int32_t kDefFlakBarrel = 229;
constexpr int32_t kDefFlakMuzzle = 230;
constexpr int32_t kFlakLife = 500;
constexpr int32_t kFirstCount = 60;  // the first shell leaves 120 frames after the gun appears
constexpr int32_t kCycle = 180;
constexpr int32_t kAimUntil = 165;
constexpr int32_t kChargeAt = 150;
constexpr int32_t kRecoilUntil = 52;
constexpr int32_t kDestroyed = 1;
constexpr float kDegree = kPi / 180;
constexpr float kTurnLimit = 120 * kDegree;
constexpr float kBarrelY = 33;
constexpr float kMuzzleY = 55;
constexpr float kBarrelDepth = 0.002f;
constexpr float kMuzzleDepth = 0.004f;
constexpr float kWreckGrey = 32 / 255.0f;

// An effect on the turret at a local point; null when none could be had.
nobra::Sprite* TurretEffect(uint32_t turret, int32_t frames, nobra::Vec3 local) {
  const int32_t index = SpawnEffectSprite(frames, kDefBurstParticle, 1, local);
  if (index == 0) return nullptr;
  nobra::Sprite& s = nobra::SpritePool[index];
  s.parent = static_cast<int32_t>(turret);
  SetAdditive(s);
  return &s;
}

}  // namespace

ENE_FLAK::ENE_FLAK(float tileX, float tileY, int32_t orientation) : WithHitTimers<OBJ_STATUS>(1) {
  life = kFlakLife;
  power = kEnemyBodyPower;
  counter = kFirstCount;
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  halfWidth = halfHeight = 20;
  if (!StartEnemySprite(*this, kDefFlakBase, kWordEnemy, kDepthEnemyBody)) return;
  nobra::Sprite& base = nobra::SpritePool[mainSprite];
  SetSpriteAngle(base, base.angle + static_cast<float>(orientation) * kPi / 2);
  nobra::ComputeSpriteTransform(base, true);

  // The turret is a picture like the base, not a part anything can touch.
  turretSprite = StartPartSprite(kDefFlakTurret, {base.pos.x, base.pos.y, base.pos.z + 0.01f});
  barrelSprite = StartPartSprite(kDefFlakBarrel, {0, kBarrelY, kBarrelDepth});
  muzzleSprite = StartPartSprite(kDefFlakMuzzle, {0, kMuzzleY, kMuzzleDepth});
  // This has to come before the indices are used below. Parts that were obtained are still given
  // back by the destructor.
  if (!turretSprite || !barrelSprite || !muzzleSprite) {
    alive = 0;
    return;
  }
  nobra::Sprite& turret = nobra::SpritePool[turretSprite];
  // The turret is no child of the base, so place, angle and scale are copied by hand. Half a turn
  // from the base is the rest direction that Aim measures from.
  SetSpriteAngle(turret, base.angle + kPi);
  turret.scale = base.scale;
  nobra::SpritePool[barrelSprite].parent = static_cast<int32_t>(turretSprite);
  nobra::SpritePool[muzzleSprite].parent = static_cast<int32_t>(turretSprite);
}

ENE_FLAK::~ENE_FLAK() {
  nobra::FreeSprite(static_cast<int32_t>(turretSprite));
  nobra::FreeSprite(static_cast<int32_t>(barrelSprite));
  nobra::FreeSprite(static_cast<int32_t>(muzzleSprite));
}

void ENE_FLAK::Update() {
  const uint32_t parts[] = {mainSprite, turretSprite, barrelSprite, muzzleSprite};
  if (life <= 0) {
    // The blast and the darkening happen once, on the first frame without life. The fades are
    // stopped so that one still running from a hit cannot recolour the wreck.
    if (state != kDestroyed) {
      SpawnObject<BOMBL_OBJ>(x, y);
      for (uint32_t part : parts) {
        nobra::Sprite& s = nobra::SpritePool[part];
        s.color = {kWreckGrey, kWreckGrey, kWreckGrey, 1};
        s.fadeFrames = 0;
      }
      flashFrames = 0;
      state = kDestroyed;
    }
    // The contact test spends every frame counting this down: nothing
    // touches the wreck, and it touches nothing.
    hitCooldown = 1;
    return;
  }
  // The early return holds aim, recoil and counter alike, so a hit delays the next shell by as
  // long as the gun flashes.
  if (flashFrames != 0) {
    for (uint32_t part : parts) TintHitFlash(part, flashFrames);
    flashFrames -= 1;
    return;
  }
  const int32_t c = counter % kCycle;
  // The turret stands still for counts 165 to 179, the last 15 before the shot, and takes one more
  // step at 0 just before Fire. The charge effects start at 150 and last 30 frames, so they run
  // out as the shell leaves.
  if (c < kAimUntil) Aim();
  if (c == kChargeAt) Charge();
  if (c == 0) Fire();
  if (c < kRecoilUntil) Recoil(c);
  counter += 1;
}

// A degree a frame toward the player, locking on within a degree, never
// further than 120 degrees from the rest direction (the base's back).
void ENE_FLAK::Aim() {
  nobra::Sprite& turret = nobra::SpritePool[turretSprite];
  const nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
  const float mainAngle = nobra::SpritePool[mainSprite].angle;
  const float t = std::atan2(body.pos.x - turret.pos.x, body.pos.y - turret.pos.y);
  const float rest = mainAngle + kPi;
  const float a = AngleDelta(rest, t);
  const float cur = AngleDelta(rest, turret.angle);
  // Both offsets are taken from the rest direction and their difference is not wrapped, so the
  // turret turns through the allowed arc. From 100 degrees to -100 this gives -200 and a turn back
  // through rest; the shorter way of 160 would lead through the barred sector.
  const float d = a - cur;
  float angle = turret.angle;
  if (std::fabs(d) < kDegree)
    angle = t;
  else if (a < -kTurnLimit)
    angle -= kDegree;
  else if (a > kTurnLimit)
    angle += kDegree;
  else
    angle += d > 0 ? kDegree : -kDegree;
  const float turned = AngleDelta(rest, angle);
  // Rest is the base's angle plus 180, so the limit at +120 is the base's angle plus 300, the same
  // as minus 60; the other limit is plus 60 in the same way.
  if (turned > kTurnLimit)
    angle = mainAngle - 60 * kDegree;
  else if (turned < -kTurnLimit)
    angle = mainAngle + 60 * kDegree;
  SetSpriteAngle(turret, angle);
}

// A glow at the mouth and sparks drawn into it.
void ENE_FLAK::Charge() {
  constexpr int32_t kFrames = 30;
  constexpr float kMouth = 95;
  if (nobra::Sprite* glow = TurretEffect(turretSprite, kFrames, {0, kMouth, 0.2f})) {
    glow->scale = {2, 2};
    nobra::FadeSpriteAlpha(*glow, 15, 0, 1);
  }
  for (int n = 0; n < 16; ++n) {
    const float d = RandUnit() * 60;
    const float theta = RandUnit() * kTwoPi;
    nobra::Sprite* p = TurretEffect(turretSprite, kFrames, {std::sin(theta) * d, std::cos(theta) * d + kMouth, 0.2f});
    if (!p) continue;
    SetSpriteAngle(*p, theta);
    p->speed = 0;
    // The negative change drives the spark backward along its own angle, toward the mouth. It
    // grows with the distance, -0.1 for a spark 60 away and -0.05 for one 30 away, so near and far
    // sparks close in at the same relative rate.
    p->speedDelta = -d / 600;
    p->speedTarget = -d;
    const float size = (RandUnit() + 0.4f) * 0.4f;
    p->scale = {size, 2 * size};
    nobra::FadeSpriteAlpha(*p, 5, 0, 1);
  }
}

void ENE_FLAK::Fire() {
  constexpr int32_t kFlashFrames = 16;
  constexpr float kMouth = 90;
  const nobra::Sprite& turret = nobra::SpritePool[turretSprite];
  // The shell is a separate object in screen coordinates, so the muzzle's local distance has to be
  // scaled and turned by hand; the effects below hang on the turret and take local points.
  const float reach = turret.scale.x * kMuzzleY;
  SpawnObject<ENE_FLAK_SHOT>(turret.pos.x + turret.sinAngle * reach, turret.pos.y + turret.cosAngle * reach,
                             turret.angle);
  if (nobra::Sprite* flash = TurretEffect(turretSprite, kFlashFrames, {0, kMouth, -0.2f}))
    nobra::SetSpriteScale(*flash, nobra::Vec2{3, 3}, nobra::Vec2{-0.1875f, -0.1875f}, nobra::Vec2{0, 0});
  if (nobra::Sprite* swell = TurretEffect(turretSprite, kFlashFrames, {0, kMouth, -0.2f})) {
    nobra::FadeSpriteAlpha(*swell, kFlashFrames, 0.5f, 0);
    nobra::SetSpriteScale(*swell, nobra::Vec2{3, 3}, nobra::Vec2{0.6f, 0.6f}, nobra::Vec2{10, 10});
  }
  SpawnMuzzlePuff(turretSprite, 0, kMouth, 32 / 255.0f);
}

// Barrel and muzzle kick back in two frames and slide out again by frame 51.
void ENE_FLAK::Recoil(int32_t c) {
  // How far the barrel is pushed in; the muzzle goes three times as far.
  const float back = c < 2 ? 6.0f * static_cast<float>(c + 1) : static_cast<float>(51 - c) * 12 / 50;
  nobra::SpritePool[barrelSprite].pos = {0, kBarrelY - back, kBarrelDepth};
  nobra::SpritePool[muzzleSprite].pos = {0, kMuzzleY - 3 * back, kMuzzleDepth};
}

void ENE_FLAK::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeLotusHit(*this, other, ownSprite, otherSprite);
}

void ENE_FLAK::TestContacts() { TestFlakContacts(*this); }
