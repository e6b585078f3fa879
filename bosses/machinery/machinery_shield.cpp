/*
 * Moves the shield bearer's core and its plates, and gives both their shots and their reaction to
 * blows. The core creates the plates, holds them by handle and works through a command word. While
 * a set unfolds, the core places the plates' sprites and the plates only grow and work out their
 * world position. It then hands them the guard or cage command with counter 0, and they circle on
 * their own. A spent core passes its state on to the plates, and blows on either only flash and
 * sound.
 */
#include "bosses/machinery/machinery_shield.h"

#include <cmath>

#include "bosses/machinery/machinery_parts.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr uint32_t kWordShield = 0x430004;
constexpr int32_t kCoreRingKind = 3;
constexpr float kCoreDepth = 0.01f;
constexpr float kUnfoldDepth = 0.59f;
constexpr float kCircleDepth = 0.6f;
constexpr float kPlateStep = 4;
constexpr float kPlateTurn = 0.06283186f;   // 3.6 degrees a frame
constexpr float kPictureSpin = 0.0523599f;  // 3 degrees a frame
constexpr int32_t kAppearFrames = 30;
constexpr int32_t kFadeFrames = 60;
constexpr int32_t kFireFrame = 60;
// The cage's counter can start below zero: the warning ring and sound come at -60 and the plates
// move from 0, which leaves a second's notice at 60 frames a second.
constexpr int32_t kCageRingFrame = -60;

// The charge before a shot: a glow and sparks falling in on the firer.
struct Charge {
  int32_t glowDef;
  int32_t sparkDef;
  int32_t sparks;
  float reach;
  float sparkSize;
};
constexpr Charge kCoreCharge{kDefGlowBlue, kDefGlowBolt, 32, 90, 0.4f};
constexpr Charge kPlateCharge{kDefGlowRed, kDefGlowRed, 16, 60, 0.8f};
constexpr int32_t kChargeFrames = 60;
constexpr float kEffectWorldDepth = 0.2f;
constexpr int32_t kShotFlashFrames = 16;
constexpr int32_t kDefDarkPatch = 335;

nobra::Sprite* SpriteAt(uint32_t index) { return nobra::GetSprite(static_cast<int32_t>(index)); }

// A child effect of the sprite whose world depth is `worldDepth`.
nobra::Sprite* SpawnChildAt(uint32_t parent, int32_t frames, int32_t def, float worldDepth) {
  const nobra::Sprite* p = SpriteAt(parent);
  if (!p) return nullptr;
  // The depth is relative to the parent, so the parent's own is taken off: a parent at 0.6 and a
  // wanted 0.2 give -0.4. It relies on the parent's last computed transform.
  const int32_t index = SpawnEffectSprite(frames, def, 1, {0, 0, worldDepth - p->world.m[3][2]});
  if (!index) return nullptr;
  nobra::Sprite& s = nobra::SpritePool[index];
  s.parent = static_cast<int32_t>(parent);
  SetAdditive(s);
  return &s;
}

void SpawnCharge(uint32_t firer, const Charge& c) {
  if (nobra::Sprite* glow = SpawnChildAt(firer, kChargeFrames, c.glowDef, kEffectWorldDepth)) {
    glow->scale = {2, 2};
    nobra::FadeSpriteAlpha(*glow, 15, 0, 1);
  }
  for (int32_t i = 0; i < c.sparks; ++i) {
    nobra::Sprite* spark = SpawnChildAt(firer, kChargeFrames, c.sparkDef, kEffectWorldDepth);
    if (!spark) continue;
    const float r = RandUnit() * c.reach;
    const float a = RandUnit() * kTwoPi;
    const float k = (RandUnit() + 0.4f) * c.sparkSize;
    spark->pos.x = r * std::sin(a);
    // Sine goes to x and cosine to y, so angle 0 points along y, and the spark's angle points
    // straight away from the firer. A negative speed therefore draws it inward.
    spark->pos.y = r * std::cos(a);
    SetSpriteAngle(*spark, a);
    // Speeding up inward, it ends near the middle.
    spark->speed = 0;
    // Over 60 frames this covers about three quarters of the starting distance: a spark at 80 ends
    // near 20.
    spark->speedDelta = -1.5f * r / 3600;
    spark->speedTarget = -r;
    spark->scale = {k, 2 * k};
    nobra::FadeSpriteAlpha(*spark, 5, 0, 1);
  }
}

// The flash of a shot fired: a shrinking flash, a growing fading one and a
// dark patch that darkens what lies behind.
void SpawnShotFlash(uint32_t firer, int32_t def) {
  const nobra::Sprite* p = SpriteAt(firer);
  if (!p) return;
  const auto child = [firer](int32_t d) -> nobra::Sprite* {
    const int32_t index = SpawnEffectSprite(kShotFlashFrames, d, 1, {0, 0, -0.2f});
    if (!index) return nullptr;
    nobra::Sprite& s = nobra::SpritePool[index];
    s.parent = static_cast<int32_t>(firer);
    return &s;
  };
  if (nobra::Sprite* s = child(def)) {
    // Sixteen steps of 0.1875 make exactly 3, so this flash vanishes as its life ends.
    nobra::SetSpriteScale(*s, Vec2{3, 3}, Vec2{-0.1875f, -0.1875f}, Vec2{0, 0});
    SetAdditive(*s);
  }
  if (nobra::Sprite* s = child(def)) {
    // Growth of 0.6 a frame reaches the limit of 10 after about 12 of the 16 frames, and the fade
    // covers the rest.
    nobra::SetSpriteScale(*s, Vec2{3, 3}, Vec2{0.6f, 0.6f}, Vec2{10, 10});
    nobra::FadeSpriteAlpha(*s, kShotFlashFrames, 0.5f, 0);
    SetAdditive(*s);
  }
  if (nobra::Sprite* s = child(kDefDarkPatch)) {
    s->scale = {2, 2};
    constexpr float kGrey = 64 / 255.0f;
    nobra::SetSpriteColor(*s, {kGrey, kGrey, kGrey, 1}, kShotFlashFrames, ColorRGBA{0, 0, 0, 1});
    nobra::SetSpriteBlend(*s, 3);
  }
}

// A point of a sprite's own frame carried to the ring plane.
Vec2 Carry(const nobra::Sprite& frame, float lx, float ly) {
  const auto& m = frame.world.m;
  // The first two matrix rows turn and scale the local point and the fourth adds the sprite's
  // place, so (0, 0) gives the sprite's own position.
  return {lx * m[0][0] + ly * m[1][0] + m[3][0], lx * m[0][1] + ly * m[1][1] + m[3][1]};
}

float Radians(float degrees) { return degrees * kPi / 180; }

}  // namespace

// Uses the same guards as TakeMachineryHit but never touches life, so attacks cannot wear the
// shield down. The cooldown still keeps one attack from sounding and flashing on every frame.
void DeflectShieldHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite) {
  HitTimers* timers = self.hitTimers();
  if (!other || !timers || timers->hitCooldown != 0) return;
  if (!(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return;
  StartGuardedSound(kSeShieldGuard, kOnceShieldGuard);
  timers->flashFrames = kMachineryFlashFrames;
  timers->hitCooldown = other->life;
}

// ---- Core.

BOSS_MACHINERY_GUARDMAN_SHILEDCORE::BOSS_MACHINERY_GUARDMAN_SHILEDCORE() : WithHitTimers<ESHOT_OBJ>(1) {
  power = 20;
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  state = kDormant;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  nobra::CurrentPos = {50, 0, kCoreDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefShieldCore, kWordShield, 1);
  s.color.a = 0;
  s.targetColor = s.color;
  // Plates are objects of their own in the table, reached through handles, so each use of plate()
  // has to check for null.
  for (int32_t i = 0; i < kShieldPlates; ++i)
    plates[static_cast<size_t>(i)] = ObjRef::Of(SpawnObject<BOSS_MACHINERY_GUARDMAN_SHILED>(i));
}

BOSS_MACHINERY_GUARDMAN_SHILED* BOSS_MACHINERY_GUARDMAN_SHILEDCORE::plate(int32_t i) const {
  return plates[static_cast<size_t>(i)].getAs<BOSS_MACHINERY_GUARDMAN_SHILED>();
}

uint32_t BOSS_MACHINERY_GUARDMAN_SHILEDCORE::RicochetPlateSprite(int32_t k) const {
  // The caller counts cage plates from 0, while the first three plates are the guards: k = 1 means
  // plate 4.
  const BOSS_MACHINERY_GUARDMAN_SHILED* p = plate(3 + k);
  return p ? p->mainSprite : 0;
}

void BOSS_MACHINERY_GUARDMAN_SHILEDCORE::Update() {
  if (state == kDormant) return;
  // The command test lets the fall start only once. It depends on the falling and fallen commands
  // being numbered above all the others.
  if (state == kSpent && command < kCoreFalling) {
    command = kCoreFalling;
    counter = 0;
  }
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  // World x as a fraction of the circumference becomes an angle: a quarter of the way round gives
  // a quarter turn.
  const float q = WorldUnderSprite(mainSprite).world.x * kTwoPi / static_cast<float>(RingCircumference());
  switch (command) {
    case kCoreAppear:
      // Renewed on every frame of this command, so no blow is answered while the core appears.
      hitCooldown = 1;
      if (counter == 0) picture.color.a = 1;
      if (counter < kAppearFrames) SpawnFadingAfterimage(mainSprite);
      if (counter == kAppearFrames) state = 1;
      counter += 1;
      break;
    case kCoreUnfoldGuards:
      Unfold(0, 2, q);
      // All three guards get counter 0 on the same frame. Their places differ only by index, so
      // equal counters are what keep them evenly spaced.
      if (counter == kUnfoldFrames) {
        command = kCoreIdle;
        for (int32_t i = 0; i < 3; ++i)
          if (BOSS_MACHINERY_GUARDMAN_SHILED* p = plate(i)) {
            p->command = kPlateGuard;
            p->counter = 0;
          }
      }
      counter += 1;
      break;
    case kCoreFire:
      if (counter == 0) SpawnCharge(mainSprite, kCoreCharge);
      if (counter == kFireFrame) {
        // The shot leaves from the core's world position and gets a handle to the core, not a
        // pointer, since the core may be gone before it.
        SpawnObject<BOSS_MACHINERY_GUARDMAN_REFLECTSHOT>(picture.world.m[3][0], picture.world.m[3][1],
                                                         ObjRef::Of(this));
        SpawnShotFlash(mainSprite, kDefGlowBlue);
        command = kCoreIdle;
      }
      counter += 1;
      break;
    case kCoreUnfoldCage:
      if (counter == kCageRingFrame) {
        StartEffectSound(kSeCharge);
        SpawnRing(kCoreRingKind, picture.world.m[3][0], picture.world.m[3][1], WorldUnderSprite(mainSprite).ringScale);
      }
      if (counter >= 0) Unfold(3, 4, q);
      if (counter == kUnfoldFrames) {
        for (int32_t i = 3; i < kShieldPlates; ++i)
          if (BOSS_MACHINERY_GUARDMAN_SHILED* p = plate(i)) {
            p->command = kPlateCage;
            p->counter = 0;
          }
        command = kCoreIdle;
      }
      counter += 1;
      break;
    case kCoreFalling:
      Fall();
      return;
    default:
      break;
  }
  if (command == kCoreFallen) return;
  if (flashFrames != 0) {
    TintDeflectFlash(mainSprite, flashFrames);
    flashFrames -= 1;
  }
  // The transform has to be computed before FollowMainSprite, which reads the world matrix;
  // otherwise x and y would trail the picture by a frame.
  nobra::ComputeSpriteTransform(picture, true);
  FollowMainSprite(*this);
}

// Three plates ride an ellipse in the core's frame, a third of a turn
// apart, widening to a half height of 90.
void BOSS_MACHINERY_GUARDMAN_SHILEDCORE::Unfold(int32_t first, uint8_t plateCommand, float ringAngle) {
  const nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  const int32_t c = counter;
  if (c == 0) StartGuardedSound(kSePower, kOncePower);
  for (int32_t k = 0; k < 3; ++k) {
    BOSS_MACHINERY_GUARDMAN_SHILED* p = plate(first + k);
    if (!p || p->mainSprite == 0) continue;
    nobra::Sprite& s = nobra::SpritePool[p->mainSprite];
    // The first frame only wakes the plates and stacks them on the core. Resetting their counters
    // here starts their growth together with the core's movement.
    if (c == 0) {
      p->state = 1;
      p->command = plateCommand;
      p->counter = 0;
      s.pos = {picture.world.m[3][0], picture.world.m[3][1], kUnfoldDepth};
      SetSpriteAngle(s, ringAngle + (facingLeft ? -kPi / 2 : kPi / 2));
      continue;
    }
    // Integer division widens the ellipse by one pixel every second frame.
    const float r = static_cast<float>(c / 2);
    // A full turn takes 240 frames and 80 steps separate neighbours. For k = 1 at frame 60 this is
    // 140 / 240 of a turn, or 210 degrees; with r = 30 the plate sits at about (-6, -26) in the
    // core's frame.
    const float t = static_cast<float>(80 * k + c) * kTwoPi / 240;
    const Vec2 at = Carry(picture, 0.4f * r * std::sin(t), r * std::cos(t));
    // Plates have no parent sprite, so the point must already be in ring coordinates, which is why
    // Carry is applied first.
    s.pos = {at.x, at.y, kUnfoldDepth};
  }
}

void BOSS_MACHINERY_GUARDMAN_SHILEDCORE::Fall() {
  // Update clears the counter on entering the fall, so the plates are told once, before StepFall
  // begins counting.
  if (counter == 0) {
    state = kSpent;
    for (int32_t i = 0; i < kShieldPlates; ++i)
      if (BOSS_MACHINERY_GUARDMAN_SHILED* p = plate(i)) p->state = kSpent;
  }
  if (StepFall(*this)) command = kCoreFallen;
}

void BOSS_MACHINERY_GUARDMAN_SHILEDCORE::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  DeflectShieldHit(*this, other, otherSprite);
}

void BOSS_MACHINERY_GUARDMAN_SHILEDCORE::TestContacts() { TestContactsWhileAwake(*this); }

// ---- Plate.

BOSS_MACHINERY_GUARDMAN_SHILED::BOSS_MACHINERY_GUARDMAN_SHILED(int32_t plateIndex)
    : WithHitTimers<ESHOT_OBJ>(1), index(plateIndex) {
  power = 20;
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  state = kDormant;
  // Each sprite is taken in turn; the destructor frees those taken when one
  // is missing.
  const auto take = [this](uint32_t& into, int32_t def, uint32_t word, nobra::Vec3 at, uint32_t parent) {
    // After one failure the remaining calls do nothing, so later sprites are not taken for an
    // object that is already ending.
    if (alive == 0) return;
    const int32_t index = nobra::AllocSprite();
    if (index == 0) {
      alive = 0;
      return;
    }
    into = static_cast<uint32_t>(index);
    nobra::CurrentPos = at;
    nobra::Sprite& s = nobra::SpritePool[index];
    nobra::InitSprite(s, def, word, 1);
    s.parent = static_cast<int32_t>(parent);
    s.color.a = 0;
    s.targetColor = s.color;
  };
  // The main sprite is an unseen root that carries place, angle and scale. The disc under it holds
  // the two pictures, and the hit capsule hangs directly on the root so the disc's flattening does
  // not reach it.
  take(mainSprite, kDefPoint, kWordShield, {0, 0, kUnfoldDepth}, 0);
  take(disc, kDefPoint, 0, {0, 0, 0.01f}, mainSprite);
  take(pictureA, kDefShieldPlate, 0, {0, 10, -0.02f}, disc);
  take(pictureB, kDefShieldPlate, 0, {0, -10, -0.01f}, disc);
  uint32_t hit = 0;
  take(hit, kDefCapsule, kWordShield, {0, 0, 0}, mainSprite);
  hitSprites[0] = hit;
  // Some indexes may be unset after a failure, so the pool must not be touched past this point.
  if (alive == 0) return;
  // Flattening the disc to 0.4 squashes both pictures, which then spin in opposite directions as
  // if seen at a slant.
  nobra::SpritePool[disc].scale = {1, 0.4f};
  nobra::SpritePool[pictureA].spin = kPictureSpin;
  nobra::Sprite& b = nobra::SpritePool[pictureB];
  b.spin = -kPictureSpin;
  b.color = {0.5f, 0.5f, 0.5f, 0};
  b.targetColor = b.color;
  nobra::Sprite& h = nobra::SpritePool[hit];
  h.scale = {6, 50};
  SetSpriteAngle(h, kPi / 2);
}

BOSS_MACHINERY_GUARDMAN_SHILED::~BOSS_MACHINERY_GUARDMAN_SHILED() {
  nobra::FreeSprite(static_cast<int32_t>(disc));
  nobra::FreeSprite(static_cast<int32_t>(pictureA));
  nobra::FreeSprite(static_cast<int32_t>(pictureB));
}

void BOSS_MACHINERY_GUARDMAN_SHILED::Update() {
  if (state == kDormant) return;
  if (state == kSpent && command < kPlateFalling) {
    command = kPlateFalling;
    counter = 0;
  }
  // One degree a frame plus 120 per index: plate 4 at counter 30 stands at 510, that is 150
  // degrees. Plates 3 and up fall on the same thirds as the guards.
  const float phi = Radians(static_cast<float>(counter + 120 * index));
  switch (command) {
    case kPlateDormant:
      hitCooldown = 1;
      break;
    // These are the numbers the core passes to Unfold, 2 for the guards and 4 for the cage; both
    // sets grow in the same way.
    case 2:
    case 4:
      Unfolding();
      break;
    case kPlateGuard: {
      const float tx = anchorX + kGuardRadius * std::sin(phi);
      const float ty = anchorY + kGuardRadius * std::cos(phi);
      // Guards start with equal counters, so the three charge and fire on the same frames.
      const int32_t cycle = counter % kPlateShotPeriod;
      if (cycle == kPlateChargeAt) SpawnCharge(mainSprite, kPlateCharge);
      if (cycle == kPlateShotAt) {
        const nobra::Sprite& s = nobra::SpritePool[mainSprite];
        SpawnObject<BOSS_MACHINERY_GUARDMAN_SHIELDSHOT>(s.pos.x, s.pos.y, s.angle);
        SpawnShotFlash(mainSprite, kDefGlowRed);
      }
      // The facing is the anchor's ring angle plus the plate's own direction, so a guard looks
      // outward from the anchor.
      Circle(tx, ty, anchorX * kTwoPi / static_cast<float>(RingCircumference()) + phi);
      counter += 1;
      break;
    }
    case kPlateCage: {
      const MY_STATUS& p = gamePlayer;
      // The added half turn makes cage plates face inward, toward the player they surround.
      Circle(p.x + kCageRadius * std::sin(phi), p.y + kCageRadius * std::cos(phi), p.ringAngle + phi + kPi);
      counter += 1;
      break;
    }
    case kPlateFalling:
      Fall();
      return;
    default:
      break;
  }
  if (command == kPlateFallen) return;
  if (flashFrames != 0) {
    TintDeflectFlash(pictureA, flashFrames);
    flashFrames -= 1;
  }
  nobra::ComputeSpriteTransform(nobra::SpritePool[mainSprite], true);
}

void BOSS_MACHINERY_GUARDMAN_SHILED::Unfolding() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // Here the sprite leads and the world position follows, the reverse of Circle. Keeping x and y
  // current lets Circle take over without a jump.
  const PlanePoint at = ScreenToWorld(s.pos.x, s.pos.y);
  x = WrapIntoRing(at.x, static_cast<float>(RingCircumference()));
  y = at.y;
  if (counter == 0) {
    for (uint32_t picture : {pictureA, pictureB}) {
      nobra::Sprite& p = nobra::SpritePool[picture];
      p.color.a = 1;
      p.fadeFrames = 0;
    }
  }
  const float k = std::sqrt(s.pos.x * s.pos.x + s.pos.y * s.pos.y) / RingRadius();
  // The size climbs to the ring scale over 100 frames: at frame 50 with a scale of 0.8 it is 0.4.
  const float grown = counter < 100 ? static_cast<float>(counter) * k / 100 : k;
  s.scale = {grown, grown};
  counter += 1;
}

// Toward its place on the circle at 4 pixels a frame (onto it when nearer),
// turning toward its facing by at most 3.6 degrees a frame.
void BOSS_MACHINERY_GUARDMAN_SHILED::Circle(float targetX, float targetY, float targetAngle) {
  // The wrapped difference gives the short way across the ring's seam.
  const float dx = WrapDeltaX(x, targetX);
  const float dy = targetY - y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // This test also keeps the division from meeting a zero distance. With dx 6 and dy 8 the
  // distance is 10 and the step is (2.4, 3.2).
  if (d >= kPlateStep) {
    x += kPlateStep * dx / d;
    y += kPlateStep * dy / d;
  } else {
    x = targetX;
    y = targetY;
  }
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, kCircleDepth};
  s.scale = {at.scale, at.scale};
  const float turn = AngleDelta(s.angle, targetAngle);
  // A remaining turn of 0.2 takes three full steps and lands exactly on the target in the fourth
  // frame, so the plate never swings past it.
  SetSpriteAngle(s, std::fabs(turn) <= kPlateTurn ? targetAngle : s.angle + std::copysign(kPlateTurn, turn));
}

void BOSS_MACHINERY_GUARDMAN_SHILED::Fall() {
  state = kSpent;
  hitCooldown = 1;
  flashFrames = 0;
  // A plate never unfolded stays unseen as it falls.
  for (uint32_t picture : {pictureA, pictureB}) {
    nobra::Sprite& p = nobra::SpritePool[picture];
    nobra::FadeSpriteAlpha(p, kFadeFrames, p.color.a, 0);
    SetAdditive(p);
  }
  // Unlike the core, a plate goes to its fallen command in the same call; the sprites finish the
  // fade by themselves while Update returns early.
  command = kPlateFallen;
  counter = 0;
}

// Each plate has its own timers, so a blow on one leaves the other plates and the core ready to
// answer.
void BOSS_MACHINERY_GUARDMAN_SHILED::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  DeflectShieldHit(*this, other, otherSprite);
}

void BOSS_MACHINERY_GUARDMAN_SHILED::TestContacts() { TestContactsWhileAwake(*this); }
