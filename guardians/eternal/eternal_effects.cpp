/*
 * Makes the short-lived pictures that the guardian and its summons leave behind. The afterimage,
 * halo, sword fade and shatter are each started by one call: colour, growth and speed are handed
 * to the sprites, which then run by themselves for about 30 frames. StepEternalSummonDeath is
 * different and must be called once a frame, since it counts the summon's last frames in `counter`
 * and starts the sword fade itself.
 */
#include "guardians/eternal/eternal_effects.h"

#include <cmath>

#include "core/world/effect_slot.h"
#include "core/world/hit_timers.h"
#include "core/world/sprite_helpers.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"

namespace {

using nobra::Vec2;

constexpr int32_t kEffectFrames = 30;
constexpr int32_t kDefLivingSword = 218;
constexpr int32_t kHaloCopies = 16;
constexpr float kHaloReach = 60;
constexpr float kHaloDepth = 0.61f;
constexpr int32_t kDeathFrames = 30;
constexpr int32_t kShatterPieces = 30;

// Keeps red, green and blue, so a fade toward the result changes only the alpha.
nobra::ColorRGBA Clear(nobra::ColorRGBA c) {
  c.a = 0;
  return c;
}

// Grows evenly over the effect's frames up to `times` its size (a mirrored
// axis grows the same way toward its negative multiple).
void GrowTo(nobra::Sprite& s, Vec2 size, float times) {
  // For a doubling the step is 1/30 of the size, so the target is met on the copy's last frame.
  const float step = (times - 1) / kEffectFrames;
  nobra::SetSpriteScale(s, size, Vec2{size.x * step, size.y * step}, Vec2{times * size.x, times * size.y});
}

void GrowToDouble(nobra::Sprite& s, Vec2 size) { GrowTo(s, size, 2); }

}  // namespace

bool EternalSignalsClear(const ObjRef& owner) {
  const OBJ_STATUS* guardian = owner.get();
  return !guardian || (guardian->state & kEternalClearSignal);
}

void SpawnEternalAfterimage(uint32_t sprite, nobra::ColorRGBA tint, float driftZ, float growTimes) {
  nobra::Sprite* copy = SpawnEffectCopy(sprite, kEffectFrames);
  if (!copy) return;
  nobra::SetSpriteColor(*copy, tint, kEffectFrames, Clear(tint));
  GrowTo(*copy, copy->scale, growTimes);
  copy->vel = {0, 0, driftZ};
  SetAdditive(*copy);
}

void SpawnEternalHalo(uint32_t sprite) {
  const nobra::Sprite* main = nobra::GetSprite(static_cast<int32_t>(sprite));
  if (!main || !main->active) return;
  const float size = main->scale.x;
  for (int32_t k = 0; k < kHaloCopies; ++k) {
    // Steps of 22.5 degrees counted from the body's own angle, so the halo turns with it; its
    // reach also follows the body's scale.
    const float t = static_cast<float>(k) * kTwoPi / kHaloCopies + main->angle;
    const nobra::Vec3 at{main->pos.x + kHaloReach * size * std::sin(t), main->pos.y + kHaloReach * size * std::cos(t),
                         kHaloDepth};
    const int32_t index = SpawnEffectSprite(kEffectFrames, kDefLivingSword, 1, at);
    if (!index) continue;
    nobra::Sprite& h = nobra::SpritePool[index];
    const bool odd = k % 2 == 1;
    nobra::SetSpriteColor(h, kEternalRed, kEffectFrames, Clear(kEternalRed));
    const float k0 = odd ? size / 2 : size;
    GrowToDouble(h, Vec2{k0, k0});
    SetSpriteAngle(h, odd ? t + kPi : t);
    SetAdditive(h);
  }
}

void StartEternalSwordFade(uint32_t sprite) {
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  if (!s) return;
  nobra::SetSpriteColor(*s, {1, 1, 1, 1}, kDeathFrames, nobra::ColorRGBA{0, 0, 0, 1});
  const float w = s->scale.x;
  // The length gains w / 15 a frame, 2w over the 30 frames, with 4w as its limit.
  nobra::SetSpriteScale(*s, std::nullopt, Vec2{-w / kDeathFrames, w / 15}, Vec2{0, 4 * w});
}

void ShatterIceShard(uint32_t sprite) {
  const nobra::Sprite* own = nobra::GetSprite(static_cast<int32_t>(sprite));
  const float size = own ? own->scale.x : 0;
  for (int32_t n = 0; n < kShatterPieces; ++n) {
    nobra::Sprite* piece = SpawnEffectCopy(sprite, kEffectFrames);
    if (!piece) continue;
    nobra::SetSpriteDef(*piece, kDefSnowDebris);
    SetSpriteAngle(*piece, RandUnit() * kTwoPi);
    nobra::FadeSpriteAlpha(*piece, kEffectFrames, 1, 0);
    // The piece slows evenly to a stop as its fade ends: a speed of 3 loses 0.1 a frame.
    const float v = RandUnit() * 5 * size;
    piece->speed = v;
    piece->speedDelta = -v / kEffectFrames;
    piece->speedTarget = 0;
    SetAdditive(*piece);
  }
}

void StepEternalSummonDeath(OBJ_STATUS& self) {
  // The living summon uses `counter` for its own timing, so it is restarted once, with the state
  // bit marking that this was done. The first call therefore reaches the burst below with a count
  // of 1.
  if (!(self.state & kStateBursting)) {
    self.state |= kStateBursting;
    self.counter = 0;
  }
  self.counter += 1;
  if (HitTimers* timers = self.hitTimers()) {
    timers->hitCooldown = 1;
    timers->flashFrames = 0;
  }
  if (self.counter == 1) {
    // Only the stop and the fade need the sprite; the debris is asked for even without one.
    if (nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(self.mainSprite))) {
      s->speed = s->speedDelta = s->speedTarget = 0;
      StartEternalSwordFade(self.mainSprite);
    }
    SpawnDeathBurstPieces(self, kDefDebris);
  }
  if (self.counter == kDeathFrames) self.alive = 0;
}
