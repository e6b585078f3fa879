// BOSS_EYEKING2_BITEYE: the satellite eye.
#include <cmath>

#include "bosses/eye_king2/eye_king2.h"
#include "bosses/eye_king2/eye_king2_shots.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eye_king/eye_king_effects.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr uint32_t kWordEye = 0x430004;
// Sixteen frames below zero match the fade-in and the starting cooldown. Orbit therefore runs 256
// updates, at one degree each, before the eye flies off.
constexpr int32_t kFirstCounter = -16;
constexpr int32_t kFadeInFrames = 16;
constexpr float kOrbitRadius = 100;
constexpr float kOrbitStep = 0.0174533f;
constexpr int32_t kFlightLength = 240;
constexpr int32_t kFlightStart = -30;
// Modes 0 and 1 orbit and 2 to 4 are the three flights; the step that ends the third flight gives
// 5.
constexpr uint8_t kModeBurst = 5;
constexpr int32_t kEffectFrames = 30;
constexpr int32_t kSeBurst = 43;
constexpr float kDepthFirst = 0.6f;
constexpr float kDepthFlying = 0.61f;
constexpr ColorRGBA kTrailFrom{96 / 255.0f, 1, 96 / 255.0f, 1};
constexpr ColorRGBA kTrailTo{128 / 255.0f, 1, 96 / 255.0f, 0};

float RingAngleOf(float x) { return x * kTwoPi / static_cast<float>(RingCircumference()); }

}  // namespace

BOSS_EYEKING2_BITEYE::BOSS_EYEKING2_BITEYE(float worldX, float worldY, float angle, uint8_t kind,
                                           const BOSS_EYEKING2* boss)
    : WithHitTimers<OBJ_STATUS>(1), owner(ObjRef::Of(boss)), mode(kind), orbitAngle(angle) {
  x = worldX;
  y = worldY;
  halfWidth = halfHeight = 20;
  life = 150;
  power = 30;
  counter = kFirstCounter;
  state = kEyeStateWaiting;
  hitCooldown = 16;
  facingLeft = WrapDeltaX(x, gamePlayer.x) < 0;
  if (!StartEnemySprite(*this, kDefHitPoint, 0, kDepthFirst)) return;
  nobra::Sprite& anchor = nobra::SpritePool[mainSprite];
  anchor.scale = {0, 0};
  const int32_t eye = nobra::AllocSprite();
  if (!eye) {
    alive = 0;
    return;
  }
  hitSprites[0] = static_cast<uint32_t>(eye);
  nobra::CurrentPos = {0, 0, 0};
  nobra::Sprite& e = nobra::SpritePool[eye];
  nobra::InitSprite(e, kDefBitEye, kWordEye, 1);
  e.parent = static_cast<int32_t>(mainSprite);
  // Flipping y and turning by pi together mirror the picture left to right, so it faces left
  // without standing on its head.
  e.scale = {1, facingLeft ? -1.0f : 1.0f};
  SetSpriteAngle(e, facingLeft ? kPi : 0);
  nobra::SetSpriteColor(e, {0, 0, 0, 1}, kFadeInFrames, ColorRGBA{1, 1, 1, 1});
}

void BOSS_EYEKING2_BITEYE::Update() {
  const BOSS_EYEKING2* boss = owner.getAs<BOSS_EYEKING2>();
  if (state != kEyeStateDying) {
    // A boss that stops fighting, or is gone, takes its eyes with it.
    if (!boss || boss->state != kEyeStateFighting) life = 0;
    // This also protects Orbit, which uses the boss pointer unchecked: a missing boss has just set
    // life to 0, so the update returns from the dying branch below before reaching it.
    if (life <= 0) {
      state = kEyeStateDying;
      counter = 0;
    }
  }
  if (state == kEyeStateDying) {
    if (counter == 0) Burst(true);
    if (counter == 1) alive = 0;
    counter += 1;
    return;
  }
  if (mode <= 1) {
    Orbit(boss);
  } else if (mode < kModeBurst) {
    Fly();
  } else {
    // An eye that lives through its flights ends here without entering the dying state, and it
    // adds nothing to the boss's eyesDestroyed.
    const RingPlaneSpot at = SpotOfSprite(mainSprite);
    x = at.x;
    y = at.y;
    SpawnObject<BOSS_EYEKING2_SHOT2>(x, y, 0.0f, -5.0f);
    SpawnObject<BOSS_EYEKING2_SHOT2>(x, y, 2.0f, -3.0f);
    SpawnObject<BOSS_EYEKING2_SHOT2>(x, y, -2.0f, -3.0f);
    Burst(false);
    StartEffectSound(kSeBurst);
    alive = 0;
    return;
  }
  Tail();
}

// The ring alone when the eye bursts into its bombs; debris as well on death.
void BOSS_EYEKING2_BITEYE::Burst(bool asDeath) {
  if (asDeath) {
    SpawnDeathBurstPieces(*this, kDefDebris);
    return;
  }
  if (const nobra::Sprite* anchor = nobra::GetSprite(static_cast<int32_t>(mainSprite)))
    SpawnBurstRing({anchor->pos.x, anchor->pos.y, kDepthDebris}, 5 * anchor->scale.x, 10);
}

void BOSS_EYEKING2_BITEYE::Orbit(const BOSS_EYEKING2* boss) {
  // The place is worked out afresh from the boss each time, so the ring of eyes follows its strafe
  // and any push-out by the map in Tail does not add up.
  x = boss->x + kOrbitRadius * std::sin(orbitAngle);
  y = boss->y + kOrbitRadius * std::cos(orbitAngle);
  facingLeft = boss->facingLeft;
  eyeAngle = RingAngleOf(x) + (facingLeft ? -kPi / 2 : kPi / 2);
  if (counter == 60 || counter == 120 || counter == 180) FireNeedle();
  orbitAngle += kOrbitStep;
  counter += 1;
  if (counter == kFlightLength) {
    // orbitAngle is relative to the ring's local upright; adding the ring angle turns it into a
    // screen direction, so the eye leaves outward from the boss at 6 pixels a frame.
    const float phi = RingAngleOf(x) + orbitAngle;
    velocityX = 6 * std::sin(phi);
    velocityY = 6 * std::cos(phi);
    mode = 2;
    counter = kFlightStart;
  }
}

void BOSS_EYEKING2_BITEYE::Fly() {
  const RingPlaneSpot spot = SpotOfSprite(mainSprite);
  x = spot.x;
  y = spot.y;
  const int32_t c = counter;
  if (c == 0) {
    const float r = RandUnit() * 300;
    // t lies between pi/2 and 3 pi/2, where the cosine is not positive, so the point aimed at is
    // up to 300 from the player and never on his +y side.
    const float t = kPi / 2 + RandUnit() * kPi;
    targetX = r * std::sin(t);
    targetY = r * std::cos(t);
  }
  if (c < 0) {
    // Runs for the first flight only, since later ones start at count 0: thirty frames at 0.95
    // bring the speed of 6 down to about 1.3.
    velocityX *= 0.95f;
    velocityY *= 0.95f;
    targetX = targetY = 0;
  } else if (c < 60) {
    velocityX += 0.2f * std::sin(eyeAngle);
    velocityY += 0.2f * std::cos(eyeAngle);
  } else if (c < 90) {
    // k goes from 1/30 to 1, which takes the speed down in even steps to zero at count 89. The eye
    // then hangs in place until the flight ends.
    const float k = 1.0f / static_cast<float>(90 - c);
    velocityX -= velocityX * k;
    velocityY -= velocityY * k;
  }
  if (c <= 120) {
    float tx, ty;
    if (c < 90) {
      const RingPoint p = ProjectToRing(gamePlayer.x + targetX, gamePlayer.y + targetY);
      tx = p.screenX;
      ty = p.screenY;
    } else {
      const nobra::Sprite& picture = nobra::SpritePool[kPlayerPictureSprite];
      tx = picture.pos.x;
      ty = picture.pos.y;
    }
    const nobra::Sprite& anchor = nobra::SpritePool[mainSprite];
    // Turns by 1/32 of the remaining difference, so a target 32 degrees off moves the gaze 1
    // degree this frame. After count 120 the angle is held.
    eyeAngle += AngleDelta(eyeAngle, std::atan2(tx - anchor.pos.x, ty - anchor.pos.y)) / 32;
  }
  if (c == 30) FireNeedle();
  if (c == 60) SpawnObject<BOSS_EYEKING2_BITEYE_LASER>(x, y, eyeAngle, this);
  counter += 1;
  if (counter == kFlightLength) {
    mode += 1;
    counter = 0;
  }
}

void BOSS_EYEKING2_BITEYE::FireNeedle() {
  // Strays up to 18 degrees to either side: a draw of 0.5 flies straight along the gaze, a draw of
  // 0 gives -18.
  SpawnObject<BOSS_EYEKING2_BITEYE_SHOT1>(x, y, eyeAngle + (RandUnit() - 0.5f) * kTwoPi / 10);
}

void BOSS_EYEKING2_BITEYE::Tail() {
  const RingPoint at = ProjectToRing(x, y);
  const float s = at.scale;
  // Velocity is in screen pixels, so the step is made on screen and converted back to ring
  // coordinates. While the hit flash runs the step is skipped and a flying eye stops.
  if (flashFrames == 0) {
    const PlanePoint moved = gameMap.ScreenToWorld(at.screenX + s * velocityX, at.screenY + s * velocityY);
    x = moved.x;
    y = moved.y;
  }
  nobra::Sprite& eye = nobra::SpritePool[hitSprites[0]];
  if (flashFrames != 0) {
    eye.color = (flashFrames & 0x2) ? ColorRGBA{1, 0, 0, 1} : ColorRGBA{1, 1, 1, 1};
    eye.fadeFrames = 0;
    flashFrames -= 1;
  }
  const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMYSHOT);
  if (hit.hit) {
    // Off the floor and ceiling it bounces, harder than it came.
    y += hit.pushOutY;
    const float nx = std::sin(RingAngleOf(x));
    const float ny = std::cos(RingAngleOf(x));
    const float d = velocityX * nx + velocityY * ny;
    // d is the speed along the ring's radial direction. Taking away 2.5 d leaves -1.5 d, so an eye
    // arriving at -4 leaves at 6, while its sideways speed is kept.
    velocityX -= 2.5f * d * nx;
    velocityY -= 2.5f * d * ny;
  }
  const RingPoint placed = ProjectToRing(x, y);
  nobra::Sprite& anchor = nobra::SpritePool[mainSprite];
  anchor.pos = {placed.screenX, placed.screenY, kDepthFlying};
  SetSpriteAngle(anchor, eyeAngle);
  // The anchor starts at scale zero and gains an eighth of full size each update, so it is fully
  // grown after eight.
  const float grown = std::min(placed.scale, anchor.scale.x + placed.scale / 8);
  anchor.scale = {grown, grown};
  // The gaze is measured against the ring angle at the eye and brought into the range above -pi up
  // to pi; a negative result means it looks left.
  float facing = std::remainder(eyeAngle - x / RingRadius(), kTwoPi);
  if (facing <= -kPi) facing += kTwoPi;
  facingLeft = facing < 0;
  eye.scale = {1, facingLeft ? -1.0f : 1.0f};
  SetSpriteAngle(eye, facingLeft ? kPi : 0);
  if (counter % 4 == 0) {
    if (const int32_t index =
            SpawnEffectSprite(kEffectFrames, kDefBitEye, 1, {anchor.pos.x, anchor.pos.y, anchor.pos.z + 0.01f})) {
      nobra::Sprite& trail = nobra::SpritePool[index];
      trail.scale = {facingLeft ? -grown : grown, grown};
      SetSpriteAngle(trail, eyeAngle);
      nobra::SetSpriteColor(trail, kTrailFrom, kEffectFrames, kTrailTo);
      SetAdditive(trail);
    }
  }
  if (hitCooldown != 0) hitCooldown -= 1;
}

void BOSS_EYEKING2_BITEYE::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  // Touching the player's body costs life outside the cooldown test, and an eye used up this way
  // is not counted for the record.
  if (categories & kCatPlayerBody) life -= other->power;
  if (!(categories & kCatPlayerAttack) || hitCooldown != 0) return;
  const int32_t kind = other->attackKind();
  if (kind == kAttackSunBlast) return;
  const bool wasAlive = life > 0;
  life -= other->power;
  // With a power of 10, a knife takes 30 in all, a seal breaker 20 and other attacks 10, from a
  // starting life of 150.
  if (kind == kAttackKnife) life -= 2 * other->power;
  if (kind == kAttackSealBreaker) life -= other->power;
  // Counted once, by the hit that ends it, even when an attack with no
  // re-hit interval reaches it twice in one pass.
  if (wasAlive && life <= 0)
    if (BOSS_EYEKING2* boss = owner.getAs<BOSS_EYEKING2>()) boss->eyesDestroyed += 1;
  flashFrames = kHitFlashLength;
  // The attack's own life serves as the re-hit interval.
  hitCooldown = other->life;
}

void BOSS_EYEKING2_BITEYE::TestContacts() {
  if (state != kEyeStateDying) TestContactsPlayerAlwaysObjectsWhenCool(*this);
}
