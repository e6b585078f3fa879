/*
 * Draws what happens to enemies and their shots: placing pictures on the ring, tinting flashes,
 * and spawning debris, rings, trails and muzzle flashes. Objects keep flat (x, y) positions, which
 * ProjectToRing turns into a screen place, angle and scale. Sprites are held by pool index, with 0
 * meaning none, so each spawn checks for 0 before it touches the pool. The deaths and the shot
 * burst are stepped once a frame by the owner's Update; state and counter carry their progress,
 * and they end by clearing alive. Most bursts are built from SpawnDebris and SpawnBurstRing.
 */
#include "enemies/enemy_effects.h"

#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/effect_slot.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_frame.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"

namespace {

using nobra::Vec2;
using nobra::Vec3;

constexpr int32_t kBurstFrames = 30;
constexpr int32_t kShotBurstStart = 100000;
constexpr int32_t kShotParticles = 10;
constexpr int32_t kDeathDebris = 30;
constexpr int32_t kWreckDebris = 10;
constexpr int32_t kWreckRingGrowFrames = 10;
constexpr float kAfterimageAlpha = 0.3f;
constexpr int32_t kWreckFrames = 64;
constexpr int32_t kWreckBurstPeriod = 8;
constexpr int32_t kMuzzleFrames = 16;
constexpr float kGlowDepth = 0.1f;
constexpr float kHaloGrey = 208 / 255.0f;

// Callers test the result for null, so an object without a picture passes through quietly.
nobra::Sprite* SpriteOf(uint32_t index) { return nobra::GetSprite(static_cast<int32_t>(index)); }

// Shrinks from `size` to nothing over the burst.
void ShrinkAway(nobra::Sprite& s, float size) {
  // The step is a thirtieth of the size: size 3 loses 0.1 a frame and reaches 0 as its 30 frames
  // end.
  nobra::SetSpriteScale(s, Vec2{size, size}, Vec2{-size / kBurstFrames, -size / kBurstFrames}, Vec2{0, 0});
}

// Flies out at `speed`, slows to a stop in 20 frames and drifts back.
void FlyOut(nobra::Sprite& s, float speed) {
  s.speed = speed;
  // At speed 10 the step is -0.5: still after 20 frames, and at -5 when the 30 frames of a burst
  // are over, so the target of -10 is not reached.
  s.speedDelta = -speed / 20;
  s.speedTarget = -speed;
}

}  // namespace

void SpawnDebris(int32_t def, int32_t count, Vec3 at, float s) {
  for (int32_t n = 0; n < count; ++n) {
    const int32_t index = SpawnEffectSprite(kBurstFrames, def, 1, at);
    // A failed piece is skipped, not retried, so a full pool gives a thinner burst.
    if (!index) continue;
    nobra::Sprite& d = nobra::SpritePool[index];
    ShrinkAway(d, (RandUnit() + 0.4f) * s);
    SetSpriteAngle(d, RandUnit() * kTwoPi);
    SetAdditive(d);
    FlyOut(d, (RandUnit() * 10 + 2) * s);
  }
}

void SpawnBurstRing(Vec3 at, float size, float growFrames, float alpha) {
  const int32_t index = SpawnEffectSprite(kBurstFrames, kDefBurstRing, 1, at);
  if (!index) return;
  nobra::Sprite& r = nobra::SpritePool[index];
  // Size 5 with 10 growFrames grows by 0.5 a frame, then holds at 5 while the fade runs on to
  // frame 30.
  nobra::SetSpriteScale(r, Vec2{0, 0}, Vec2{size / growFrames, size / growFrames}, Vec2{size, size});
  SetSpriteAngle(r, RandUnit() * kTwoPi);
  nobra::FadeSpriteAlpha(r, kBurstFrames, alpha, 0);
  SetAdditive(r);
}

uint32_t StartPartSprite(int32_t def, Vec3 at, uint32_t parent, uint32_t collisionWord) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return 0;
  // InitSpriteAt takes no position, so CurrentPos has to be set before it.
  nobra::CurrentPos = at;
  nobra::InitSpriteAt(index, def, collisionWord, 1);
  nobra::SpritePool[index].parent = static_cast<int32_t>(parent);
  return static_cast<uint32_t>(index);
}

// Each tile of height multiplies the scale by RingGrowth once more: two tiles up gives its square,
// y = 0 gives 1.
float RingScaleAt(float y) { return std::pow(RingGrowth(), y / kTileSize); }

bool StartEnemySprite(OBJ_STATUS& self, int32_t def, uint32_t collisionWord, float depth) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    // An enemy without a picture is ended at once; a constructor should stop its setup on false.
    self.alive = 0;
    return false;
  }
  self.mainSprite = static_cast<uint32_t>(index);
  if (self.hitSpriteCount > 0) self.hitSprites[0] = self.mainSprite;
  const RingPoint at = ProjectToRing(self.x, self.y);
  nobra::CurrentPos = {at.screenX, at.screenY, depth};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, def, collisionWord, 1);
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
  // Angle and scale are set after InitSprite, so the transform must be computed last to include
  // them.
  nobra::ComputeSpriteTransform(s, true);
  return true;
}

void MoveShotAcross(OBJ_STATUS& shot, float vx) {
  shot.x += vx;
  const BoxMapHit side = CollideBoxWithMap(shot, CHIP_ENEMYSHOT);
  if (side.hit) {
    // Replaces the whole state word, as TakeShotHit does, so no other bit outlives the hit.
    shot.state = kStateBursting;
    shot.x += side.pushOutX;
  }
  // Wrapped last, because both the step and the push-out can carry x over the seam of the ring.
  shot.x = WrapIntoRing(shot.x, static_cast<float>(RingCircumference()));
}

bool MoveShotDown(OBJ_STATUS& shot, float vy) {
  shot.y += vy;
  const BoxMapHit hit = CollideBoxWithMap(shot, CHIP_ENEMYSHOT);
  // Added without asking for a hit, so it relies on pushOutY being 0 when no tile was touched. The
  // state is left to the caller, unlike in MoveShotAcross.
  shot.y += hit.pushOutY;
  return hit.hit;
}

RingPoint PlaceShotPicture(const OBJ_STATUS& shot, float scale) {
  const RingPoint at = ProjectToRing(shot.x, shot.y);
  if (nobra::Sprite* s = SpriteOf(shot.mainSprite)) {
    s->pos.x = at.screenX;
    s->pos.y = at.screenY;
    SetSpriteAngle(*s, at.angle);
    s->scale = {at.scale * scale, at.scale * scale};
  }
  // Returned even without a sprite, so the caller can still use the ring scale, for example to
  // size a burst.
  return at;
}

void ProjectEnemySprite(const OBJ_STATUS& self, uint32_t sprite, float depth) {
  nobra::Sprite* s = SpriteOf(sprite);
  if (!s) return;
  const RingPoint at = ProjectToRing(self.x, self.y);
  s->pos = {at.screenX, at.screenY, depth};
  const bool mirrored = self.state & kStateFacingLeft;
  // A half turn sends (x, y) to (-x, -y) and the negative y scale brings y back, which leaves (-x,
  // y): mirrored, but still upright. Both halves are needed; one alone would turn the picture
  // upside down.
  SetSpriteAngle(*s, mirrored ? at.angle + kPi : at.angle);
  s->scale = {at.scale, mirrored ? -at.scale : at.scale};
}

bool StartBladeSprite(OBJ_STATUS& blade, uint32_t parent, float halfLength, float offset) {
  constexpr int32_t kDefHitCapsule = 301;
  constexpr uint32_t kWordBlade = 0x8410028;
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return false;
  blade.mainSprite = static_cast<uint32_t>(index);
  if (blade.hitSpriteCount > 0) blade.hitSprites[0] = blade.mainSprite;
  // Local to the parent: the offset runs along the parent's own y axis, so the blade follows the
  // sword's turning and scale.
  nobra::CurrentPos = {0, offset, 0};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, kDefHitCapsule, kWordBlade, 1);
  s.parent = static_cast<int32_t>(parent);
  // No width, only length: the hit shape is a segment. Alpha 0 below hides it without taking it
  // out of the contact tests.
  s.scale = {0, halfLength};
  s.color.a = 0;
  nobra::ComputeSpriteTransform(s, true);
  return true;
}

float PlaneAngleBetween(uint32_t from, uint32_t to) {
  const nobra::Sprite* a = SpriteOf(from);
  const nobra::Sprite* b = SpriteOf(to);
  if (!a || !b) return 0;
  // x comes first because sprite angles count from +y: a target straight along +x gives pi / 2,
  // one along +y gives 0.
  return std::atan2(b->pos.x - a->pos.x, b->pos.y - a->pos.y);
}

void TintHitFlash(uint32_t sprite, int32_t countdown) {
  nobra::Sprite* s = SpriteOf(sprite);
  if (!s) return;
  // Stops a running colour fade, which would otherwise go on changing the colour set here.
  s->fadeFrames = 0;
  // From 8 the colours run white, red, red, white, white, red, red, white, so a positive flash
  // leaves the sprite white at count 1. The bit test also works for negative counts: -4 and -3 are
  // white, -2 and -1 blue.
  if (!(countdown & 0x2))
    s->color = {1, 1, 1, 1};
  else if (countdown < 0)
    s->color = {0, 0, 1, 1};
  else
    s->color = {1, 0, 0, 1};
}

void TintDeflectFlash(uint32_t sprite, int32_t countdown) {
  nobra::Sprite* s = SpriteOf(sprite);
  if (!s) return;
  s->fadeFrames = 0;
  s->color = (countdown & 0x2) ? nobra::ColorRGBA{0, 0, 1, 1} : nobra::ColorRGBA{1, 1, 1, 1};
}

bool RunDeflectFlash(int32_t& flashFrames, uint32_t sprite) {
  if (flashFrames == 0) return false;
  TintDeflectFlash(sprite, flashFrames);
  // Only counts down, so the count must start positive; RunHitFlash takes either sign.
  flashFrames -= 1;
  return true;
}

bool RunHitFlash(OBJ_STATUS& self, uint32_t sprite) {
  HitTimers* timers = self.hitTimers();
  if (!timers || timers->flashFrames == 0) return false;
  // Tinted before the count moves, so the last tint is that of 1 or -1. That frame still returns
  // true, and callers see false only on the next.
  TintHitFlash(sprite, timers->flashFrames);
  timers->flashFrames += timers->flashFrames > 0 ? -1 : 1;
  if (timers->flashFrames == 0) self.state &= ~kStateFlashing;
  return true;
}

void SpawnDeathBurstPieces(const OBJ_STATUS& self, int32_t debrisDef) {
  const nobra::Sprite* main = SpriteOf(self.mainSprite);
  if (!main) return;
  // Sized by scale.x, since ProjectEnemySprite makes scale.y negative for an object facing left.
  SpawnDeathBurstPiecesAt({main->pos.x, main->pos.y, kDepthDebris}, main->scale.x, debrisDef);
}

void SpawnDeathBurstPiecesAt(Vec3 at, float s, int32_t debrisDef, float ringAlpha) {
  SpawnDebris(debrisDef, kDeathDebris, at, s);
  SpawnBurstRing(at, 5 * s, 10, ringAlpha);
}

void SpawnDeathBurst(OBJ_STATUS& self, int32_t debrisDef) {
  // First, so that a full effect table cannot keep the object alive.
  self.alive = 0;
  SpawnDeathBurstPieces(self, debrisDef);
}

int32_t StepFadingDeath(OBJ_STATUS& self, float spin) {
  constexpr int32_t kDeathFrames = 64;
  // The bit marks the death as begun, so counter restarts only once. Clearing it during the death
  // would start the 64 frames again.
  if (!(self.state & kStateBursting)) {
    self.state |= kStateBursting;
    self.counter = 0;
  }
  if (HitTimers* timers = self.hitTimers()) {
    // Set again each frame, because the after-cooldown test counts it down; a single 1 would
    // protect the object for one frame only.
    timers->hitCooldown = 1;
    timers->flashFrames = 0;
  }
  self.counter += 1;
  nobra::Sprite* main = SpriteOf(self.mainSprite);
  // Counter is 1 on the first call alone, so the fade and the burst start once.
  if (self.counter == 1 && main) {
    main->speed = main->speedDelta = main->speedTarget = 0;
    nobra::SetSpriteColor(*main, {1, 1, 1, 1}, kDeathFrames, nobra::ColorRGBA{0, 0, 0, 1});
    main->spin = spin;
    SpawnDeathBurstPieces(self, kDefDebris);
  }
  if (self.counter == kDeathFrames) self.alive = 0;
  return self.counter;
}

void SpawnWreckBurst(const OBJ_STATUS& self, float reach) {
  const nobra::Sprite* main = SpriteOf(self.mainSprite);
  if (!main) return;
  const float s = RingScaleAt(self.y);
  // With reach 40 and ring scale 0.5 the burst lies at most 20 from the centre. The distance is
  // drawn evenly, so bursts crowd toward the middle.
  const float distance = RandUnit() * reach * s;
  const float direction = RandUnit() * kTwoPi;
  SpawnWreckBurstAt(
      {main->pos.x + std::sin(direction) * distance, main->pos.y + std::cos(direction) * distance, kDepthDebris}, s);
}

void SpawnWreckBurstAt(Vec3 at, float ringScale) {
  SpawnDebris(kDefDebris, kWreckDebris, at, ringScale);
  SpawnBurstRing(at, (RandUnit() * 4 + 1) * ringScale, kWreckRingGrowFrames);
  StartEffectSound(kSeWreckBurst);
}

int32_t StepWreckDeath(OBJ_STATUS& self) {
  if (!(self.state & kStateBursting)) {
    self.counter = 0;
    self.state |= kStateBursting;
  }
  // Tested before the count goes up, so bursts come at 0, 8, 16 and so on to 56: eight in all, the
  // first on the first frame.
  if (self.counter % kWreckBurstPeriod == 0) SpawnWreckBurst(self);
  self.counter += 1;
  if (HitTimers* timers = self.hitTimers()) {
    // The after-cooldown test spends each frame counting this down, so
    // nothing reaches the wreck.
    timers->hitCooldown = 1;
    timers->flashFrames = 0;
  }
  if (self.counter >= kWreckFrames) self.alive = 0;
  return self.counter;
}

void FadeWreckPart(uint32_t sprite, nobra::ColorRGBA from) {
  // Lasts as long as StepWreckDeath, so a part started at its frame 1 turns black as the wreck
  // ends. Calling it each frame would restart the fade.
  if (nobra::Sprite* s = SpriteOf(sprite)) nobra::SetSpriteColor(*s, from, kWreckFrames, nobra::ColorRGBA{0, 0, 0, 1});
}

void PopShot(OBJ_STATUS& shot, const ShotBurst& burst, float ringScale) {
  // Lifts the counter out of the flight's range once; from then on it counts the burst. A flight
  // count must therefore stay below 100000.
  if (shot.counter < kShotBurstStart) shot.counter = kShotBurstStart;
  nobra::Sprite* own = SpriteOf(shot.mainSprite);
  // Without a sprite there is no sound and no particles, but the count below still ends the shot.
  if (shot.counter == kShotBurstStart && own) {
    StartGuardedSound(kSeShotBurst, burst.soundGuard);
    const Vec3 at{own->pos.x, own->pos.y, kDepthDebris};
    for (int32_t n = 0; n < kShotParticles; ++n) {
      const int32_t index = SpawnEffectSprite(kBurstFrames, burst.particleDef, 1, at);
      if (!index) continue;
      nobra::Sprite& p = nobra::SpritePool[index];
      // The flash gets no FlyOut and so stays in place. If this first sprite could not be had, the
      // burst goes without a flash, as no later particle takes its part.
      if (n == 0 && burst.flashFirst) {
        ShrinkAway(p, burst.flashSize * ringScale);
        SetSpriteAngle(p, RandUnit() * kTwoPi);
      } else {
        ShrinkAway(p, (RandUnit() * 0.6f + 0.4f) * ringScale);
        SetSpriteAngle(p, RandUnit() * kTwoPi);
        FlyOut(p, (RandUnit() * 8 + 2) * ringScale);
      }
      SetAdditive(p);
    }
    own->speed = 0;
    own->speedDelta = 0;
    own->speedTarget = 0;
    nobra::FadeSpriteAlpha(*own, kBurstFrames, 1, 0);
    if (burst.picture == ShotBurst::Picture::kShrink) {
      // No start scale is given, so it shrinks from its present one, and each axis has its own
      // step so that both reach 0 together.
      nobra::SetSpriteScale(*own, std::nullopt, Vec2{-own->scale.x / kBurstFrames, -own->scale.y / kBurstFrames},
                            Vec2{0, 0});
    } else if (burst.picture == ShotBurst::Picture::kGrow) {
      const float size = own->scale.x;
      // A thirtieth a frame only doubles the size by the time the picture has faded; the limit of
      // ten times is not reached.
      nobra::SetSpriteScale(*own, Vec2{size, size}, Vec2{size / kBurstFrames, size / kBurstFrames},
                            Vec2{10 * size, 10 * size});
    }
  }
  // Compared before counting, so the shot ends on the call that finds 100030, when the 30 frames
  // of fading have passed.
  if (shot.counter == kShotBurstStart + kBurstFrames) shot.alive = 0;
  shot.counter += 1;
}

nobra::Sprite* SpawnEffectCopy(uint32_t sprite, int32_t frames, int32_t* outIndex) {
  nobra::Sprite* copy = SpawnEffect(frames, outIndex);
  if (!copy) return nullptr;
  // Copies the collision word along with everything else, so the word can be cleared only after
  // this.
  nobra::CopySprite(*copy, static_cast<int32_t>(sprite));
  // A copy is only a picture: nothing may touch it.
  copy->collisionWord = 0;
  return copy;
}

int32_t SpawnAfterimage(uint32_t sprite, int32_t frames) {
  int32_t index = 0;
  nobra::Sprite* copy = SpawnEffectCopy(sprite, frames, &index);
  if (!copy) return 0;
  // The copy brought the source's motion with it; without these the afterimage would fly on beside
  // its sprite.
  copy->speed = 0;
  copy->speedDelta = 0;
  copy->speedTarget = 0;
  nobra::FadeSpriteAlpha(*copy, frames, kAfterimageAlpha, 0);
  return index;
}

void SpawnSwordTrail(uint32_t sprite) {
  nobra::Sprite* copy = SpawnEffectCopy(sprite, kBurstFrames);
  if (!copy) return;
  nobra::SetSpriteColor(*copy, {64 / 255.0f, 64 / 255.0f, 1, 1}, kBurstFrames,
                        nobra::ColorRGBA{64 / 255.0f, 64 / 255.0f, 1, 0});
  // Replaces the copied velocity too. At 0.001 a frame the trail ends 0.03 deeper than it began.
  copy->vel = {0, 0, 0.001f};
  copy->speed = copy->speedDelta = copy->speedTarget = 0;
  SetAdditive(*copy);
}

void SpawnShotTrailRing(uint32_t shot, nobra::ColorRGBA from, nobra::ColorRGBA to) {
  const int32_t index = SpawnEffectSprite(kBurstFrames, kDefEyeShot, 1, {0, 0, 0});
  if (!index) return;
  nobra::Sprite& t = nobra::SpritePool[index];
  // Being parented, the ring's position of 0 is the shot's own, and the ring travels with it.
  t.parent = static_cast<int32_t>(shot);
  // At 0.1 a frame the ring goes from 1 to about 4 within its 30 frames; 10 is only the limit.
  nobra::SetSpriteScale(t, Vec2{1, 1}, Vec2{0.1f, 0.1f}, Vec2{10, 10});
  nobra::SetSpriteColor(t, from, kBurstFrames, to);
  SetSpriteAngle(t, RandUnit() * kTwoPi);
  SetAdditive(t);
}

int32_t SpawnShotAfterimage(uint32_t shot, nobra::ColorRGBA from) {
  return SpawnShotAfterimage(shot, from, nobra::ColorRGBA{64 / 255.0f, 64 / 255.0f, 1, 0});
}

int32_t SpawnShotAfterimage(uint32_t shot, nobra::ColorRGBA from, nobra::ColorRGBA to) {
  const nobra::Sprite* own = SpriteOf(shot);
  if (!own) return 0;
  // Placed at the shot's position without a parent, so it stays behind as the shot flies on.
  const int32_t index = SpawnEffectSprite(kBurstFrames, kDefEyeShot, 1, own->pos);
  if (!index) return 0;
  nobra::Sprite& a = nobra::SpritePool[index];
  a.scale = {own->scale.x, own->scale.x};
  nobra::SetSpriteColor(a, from, kBurstFrames, to);
  SetSpriteAngle(a, RandUnit() * kTwoPi);
  SetAdditive(a);
  return index;
}

void SpawnEyeShotTrail(uint32_t shot, int32_t counter) {
  // At 8 both start, at 10 only the afterimage, at 9 neither.
  if (counter % 8 == 0)
    SpawnShotTrailRing(shot, {1, 96 / 255.0f, 96 / 255.0f, 1}, nobra::ColorRGBA{1, 96 / 255.0f, 128 / 255.0f, 0});
  if (counter % 2 == 0) SpawnShotAfterimage(shot, {1, 64 / 255.0f, 64 / 255.0f, 1});
}

uint32_t AttachEnemyHalo(uint32_t parent, float parentDepth) {
  // A child's depth adds to its parent's: a parent at 0.3 needs -0.2 for the halo to lie at 0.1. A
  // wrong parentDepth shifts the halo by the same amount.
  const uint32_t index = AttachHalo(parent, kGlowDepth - parentDepth, 1);
  if (index) nobra::SpritePool[index].color = {kHaloGrey, kHaloGrey, kHaloGrey, 1};
  return index;
}

uint32_t AttachEnemyLight(uint32_t parent, float parentDepth, float alpha, float scale) {
  const uint32_t index = AttachLight(parent, kGlowDepth - parentDepth, scale);
  // Index 0 means no light was made, so the alpha is set only for a real one.
  if (index) nobra::SpritePool[index].color.a = alpha;
  return index;
}

void SpawnMuzzleFlash(uint32_t parent, int32_t flashDef, Vec3 flashAt, Vec3 puffAt) {
  // Both pictures hang on the barrel's sprite, so they turn and move with it; index 0 is passed
  // back for the callers to test.
  const auto onParent = [parent](int32_t def, Vec3 at) {
    const int32_t index = SpawnEffectSprite(kMuzzleFrames, def, 1, at);
    if (index) nobra::SpritePool[index].parent = static_cast<int32_t>(parent);
    return index;
  };
  constexpr float kFlashSize = 1.5f;
  if (const int32_t flash = onParent(flashDef, flashAt)) {
    nobra::Sprite& s = nobra::SpritePool[flash];
    // 1.5 / 16 is about 0.094 a frame, which brings the flash to 0 just as its 16 frames end.
    const float step = kFlashSize / kMuzzleFrames;
    nobra::SetSpriteScale(s, Vec2{kFlashSize, kFlashSize}, Vec2{-step, -step}, Vec2{0, 0});
    SetAdditive(s);
  }
  if (const int32_t glow = onParent(flashDef, flashAt)) {
    nobra::Sprite& s = nobra::SpritePool[glow];
    nobra::FadeSpriteAlpha(s, kMuzzleFrames, 0.5f, 0);
    // The second picture grows instead: 1.5 plus 16 steps of 0.3 is 6.3, below the limit of 10,
    // while its alpha falls from 0.5 to 0.
    nobra::SetSpriteScale(s, Vec2{kFlashSize, kFlashSize}, Vec2{0.3f, 0.3f}, Vec2{10, 10});
    SetAdditive(s);
  }
  SpawnMuzzlePuff(parent, puffAt.x, puffAt.y, 128 / 255.0f, puffAt.z);
}
