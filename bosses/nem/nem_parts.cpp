/*
 * Provides the effects and the hit rule that the tree boss's core and nodes share, as free
 * functions that keep no state: the light's index, the flash count and the cooldown belong to the
 * caller, who passes them in every frame. An appearance is timed by the caller's counter, which
 * also drives the light's brightness. On the hit side, TakeNemHit sets the cooldown that
 * TestNemContacts counts down before it tests contacts again.
 */
#include "bosses/nem/nem_parts.h"

#include <cmath>

#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/sprite_helpers.h"
#include "enemies/enemy_effects.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"

namespace nem {

namespace {

using nobra::Vec2;
using nobra::Vec3;

constexpr float kLightPeak = 3000;
constexpr int32_t kGatherFrames = 60;
constexpr float kGatherReach = 60;
constexpr float kGatherTime = 120;
constexpr int32_t kSparkFadeIn = 30;
constexpr int32_t kGatherCount = 8;
constexpr int32_t kFlashFrames = 16;
constexpr float kFlashSize = 6;
constexpr float kThrowSpeed = 8;
constexpr int32_t kHitFlash = 30;
constexpr int32_t kRingFrames = 30;
constexpr float kRingGrowFrames = 10;
constexpr int32_t kKindsInBurst = 7;

nobra::Sprite* SpriteAt(uint32_t index) { return index == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(index)); }

// An effect started with the definition at a point of the ring plane, at a
// random angle, additive; null when none could be had.
nobra::Sprite* SpawnTurnedEffect(int32_t frames, int32_t def, Vec3 at) {
  const int32_t index = SpawnEffectSprite(frames, def, 1, at);
  if (!index) return nullptr;
  nobra::Sprite& s = nobra::SpritePool[index];
  SetSpriteAngle(s, RandUnit() * kTwoPi);
  SetAdditive(s);
  return &s;
}

}  // namespace

// Returns 0 when no slot in the light's own range is free. The caller owns the result:
// StepAppearanceLight frees it at kAppearLightEnd, and the caller's destructor covers an earlier
// end.
uint32_t StartAppearanceLight(Vec3 at, float scale) {
  const int32_t index = nobra::FindFreeSprite(kLightSpriteFirst, kLightSpriteEnd);
  if (!index) return 0;
  // InitSprite takes the place from the shared CurrentPos, so this has to be set just before it.
  nobra::CurrentPos = {at.x, at.y, kDepthLight};
  nobra::Sprite& light = nobra::SpritePool[index];
  nobra::InitSprite(light, kDefAppearanceLight, 0, 1);
  light.scale = {scale, scale};
  SetSpriteAngle(light, RandUnit() * kTwoPi);
  light.color = {0, 0, 0, 0};
  light.fadeFrames = 0;
  return static_cast<uint32_t>(index);
}

void StepAppearanceLight(uint32_t& light, int32_t t) {
  if (light == 0) return;
  if (t == kAppearLightEnd) {
    nobra::FreeSprite(static_cast<int32_t>(light));
    light = 0;
    return;
  }
  nobra::Sprite* s = SpriteAt(light);
  if (!s) return;
  const float d = static_cast<float>(t - kAppearShowFrame);
  // A parabola that peaks at 1 on kAppearShowFrame, when the picture is switched on: 30 frames to
  // either side it gives (3000 - 900) / 3000 = 0.7, and it crosses 0 just under 55 frames away.
  s->color.a = (kLightPeak - d * d) / kLightPeak;
  s->targetColor = {s->color.r, s->color.g, s->color.b, 0};
  s->fadeFrames = 0;
}

void SpawnGatheringSparks(int32_t def, Vec3 at, float s, float size) {
  for (int32_t n = 0; n < kGatherCount; ++n) {
    const float d = RandUnit() * kGatherReach * s;
    const float a = RandUnit() * kTwoPi;
    nobra::Sprite* spark = SpawnEffect(kGatherFrames);
    if (!spark) continue;
    nobra::CurrentPos = {at.x + std::sin(a) * d, at.y + std::cos(a) * d, kDepthBurst};
    nobra::InitSprite(*spark, def, 0, 1);
    SetSpriteAngle(*spark, a);
    // The spark lasts 60 frames but is paced for 120, so it covers only half the way in: from d =
    // 60 it moves 0.5 a frame and ends 30 out.
    spark->speed = -d / kGatherTime;
    nobra::FadeSpriteAlpha(*spark, kSparkFadeIn, 0, 1);
    SetAdditive(*spark);
    const float k = (RandUnit() + 0.5f) * size;
    spark->scale = {k, k};
  }
}

void SpawnAppearanceFlash(Vec3 at, float s) {
  const int32_t index = SpawnEffectSprite(kFlashFrames, kDefFlash, 1, {at.x, at.y, kDepthShot});
  if (!index) return;
  nobra::Sprite& flash = nobra::SpritePool[index];
  const float k = kFlashSize * s;
  nobra::SetSpriteScale(flash, Vec2{k, k}, Vec2{-k / kFlashFrames, -k / kFlashFrames}, Vec2{0, 0});
  SetAdditive(flash);
}

void StepNemFlash(uint32_t sprite, int32_t& flashFrames) {
  if (flashFrames == 0) return;
  TintHitFlash(sprite, flashFrames);
  flashFrames -= 1;
}

void TestNemContacts(OBJ_STATUS& self, int32_t& cooldown) {
  // A count of 3 skips three calls. A negative count only moves further from 0, so an object held
  // at -1 stays untouchable until its own code sets 0.
  if (cooldown != 0) {
    cooldown -= 1;
    return;
  }
  TestContactsThrowingPlayer(self, kThrowSpeed);
}

bool TakeNemHit(OBJ_STATUS& self, HitTimers& timers, OBJ_STATUS* other, uint32_t otherSprite) {
  if (!other || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return false;
  const int32_t kind = other->attackKind();
  // The cooldown is tested here too, so a second contact that arrives after a hit in the same
  // frame is refused.
  if (kind == kAttackSunBlast || kind == kAttackStamp || timers.hitCooldown != 0) return false;
  self.life -= other->power;
  timers.flashFrames = kHitFlash;
  // The attack's own life sets how many contact tests the target then skips; a life of 0 would let
  // the next contact hit at once.
  timers.hitCooldown = other->life;
  return true;
}

void SpawnNemBurst(const NemBurst& burst, Vec3 at, float S) {
  const Vec3 point{at.x, at.y, kDepthBurst};
  const float frames = static_cast<float>(burst.frames);
  for (int32_t n = 0; n < burst.glowCount; ++n) {
    // Random kinds add 0 to 6, so the given definition has to be the first of seven in a row.
    const int32_t def = burst.randomKinds ? burst.glowDef + platform::crtRand() % kKindsInBurst : burst.glowDef;
    nobra::Sprite* glow = SpawnTurnedEffect(burst.frames, def, point);
    if (!glow) continue;
    const float k = (RandUnit() + 0.4f) * S;
    nobra::SetSpriteScale(*glow, Vec2{k, k}, Vec2{-k / frames, -k / frames}, Vec2{0, 0});
    const float speed = (RandUnit() * 10 + 2) * S;
    glow->speed = speed;
    // Brakes the glow to a stop after glowSlowing frames, then draws it back: at speed 10 with
    // glowSlowing 20 it loses 0.5 a frame, so by frame 30 it moves backwards at 5.
    glow->speedDelta = -speed / burst.glowSlowing;
    glow->speedTarget = -speed;
  }
  for (int32_t n = 0; n < burst.glowCount; ++n) {
    const int32_t def = burst.randomKinds ? burst.shardDef + platform::crtRand() % kKindsInBurst : burst.shardDef;
    nobra::Sprite* shard = SpawnTurnedEffect(burst.frames, def, point);
    if (!shard) continue;
    const float k = (RandUnit() + 0.4f) * S;
    shard->scale = {k, k};
    shard->spin = (RandUnit() - 0.5f) * kTwoPi / 30;
    const float g = RandUnit() * kTwoPi;
    const float v = (RandUnit() * burst.shardSpeed + burst.shardSpeed / 5) * S;
    shard->vel = {std::sin(g) * v, std::cos(g) * v, 0};
    nobra::FadeSpriteAlpha(*shard, burst.frames, 1, 0);
  }
  if (nobra::Sprite* ring = SpawnTurnedEffect(kRingFrames, kDefBurstRing, point)) {
    const float size = burst.ringSize * S;
    // Full size is reached after 10 of the ring's 30 frames, while the fade below runs over all
    // 30.
    nobra::SetSpriteScale(*ring, Vec2{0, 0}, Vec2{size / kRingGrowFrames, size / kRingGrowFrames}, Vec2{size, size});
    nobra::FadeSpriteAlpha(*ring, kRingFrames, burst.ringAlpha, 0);
  }
}

void HideSprite(uint32_t sprite) {
  if (nobra::Sprite* s = SpriteAt(sprite)) {
    s->color.a = 0;
    s->targetColor = {s->color.r, s->color.g, s->color.b, 0};
    // With no fade left running, the alpha stays at 0. Position and scale are kept, so a hidden
    // node can still place and size its burst.
    s->fadeFrames = 0;
  }
}

void ShowSprite(uint32_t sprite) {
  if (nobra::Sprite* s = SpriteAt(sprite)) {
    s->color.a = 1;
    s->fadeFrames = 0;
  }
}

}  // namespace nem
