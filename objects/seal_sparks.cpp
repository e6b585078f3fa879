/*
 * Builds a seal out of short-lived effects, spawned anew on each call to ShowSeal. The sparks come
 * first, and their pool indices are then handed to SpawnBolt, which reads the positions back to
 * stretch a bolt between each pair. Nothing is remembered between calls: the motion comes entirely
 * from the caller's counter.
 */
#include "objects/seal_sparks.h"

#include <cmath>

#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"

namespace {

constexpr int32_t kDefSpark = 306;
constexpr int32_t kDefDarkRing = 309;
constexpr int32_t kDefBolt = 340;
constexpr float kBoltLength = 24;  // of definition 340, along its local y
constexpr int32_t kRingFrames = 32;
constexpr int32_t kRingPeriod = 8;
constexpr int32_t kSparkFrames = 8;
constexpr int32_t kCirclingSparks = 4;

void SpawnDarkRing(float x, float y, float depth, float size) {
  nobra::Sprite* ring = SpawnRingEffect(kRingFrames, kDefDarkRing, x, y, depth);
  if (!ring) return;
  const float s = ring->scale.x;
  // Black fading to transparent, and not made additive, because adding black would leave the
  // picture unchanged.
  nobra::SetSpriteColor(*ring, {0, 0, 0, 1}, kRingFrames, nobra::ColorRGBA{0, 0, 0, 0});
  // Start, step per frame and limit: with size 2 and ring scale 0.5 the ring starts at 1 and grows
  // by 0.1 a frame towards a limit of 10.
  nobra::SetSpriteScale(*ring, nobra::Vec2{size * s, size * s}, nobra::Vec2{0.1f * size * s, 0.1f * size * s},
                        nobra::Vec2{10 * size * s, 10 * size * s});
}

// A spark swelling to twice its size as it fades; 0 when none could be had.
int32_t SpawnSpark(float x, float y, float depth) {
  int32_t index = 0;
  nobra::Sprite* s = SpawnEffect(kSparkFrames, &index);
  if (!s) return 0;
  nobra::InitSprite(*s, kDefSpark, 0, 1);
  const float scale = PlaceOnRing(*s, x, y, depth).scale;
  nobra::FadeSpriteAlpha(*s, kSparkFrames, 0.5f, 0);
  nobra::SetSpriteScale(*s, std::nullopt, nobra::Vec2{0.1f * scale, 0.1f * scale}, nobra::Vec2{2 * scale, 2 * scale});
  SetAdditive(*s);
  return index;
}

// A bolt between two sparks made this frame.
void SpawnBolt(int32_t a, int32_t b, int32_t frames, float fadedAlpha) {
  // Index 0 marks a spark that could not be spawned, so its bolts are dropped too.
  if (a == 0 || b == 0) return;
  const nobra::Vec3 p = nobra::SpritePool[a].pos;
  const nobra::Vec3 q = nobra::SpritePool[b].pos;
  nobra::Sprite* s = SpawnEffect(frames);
  if (!s) return;
  nobra::InitSprite(*s, kDefBolt, 0, 1);
  s->pos = {(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2};
  const float dx = q.x - p.x;
  const float dy = q.y - p.y;
  // The sprite's local y axis along the bolt.
  SetSpriteAngle(*s, std::atan2(dx, dy));
  // Scales width along with length: sparks 48 apart give k = 2.
  const float k = std::sqrt(dx * dx + dy * dy) / kBoltLength;
  s->scale = {k, k};
  // The fade takes 8 frames whatever the bolt's lifetime. A bolt to an end, living 60 frames,
  // drops from 0.25 to 0.025 and then lingers faintly.
  nobra::FadeSpriteAlpha(*s, kSparkFrames, 0.25f, fadedAlpha);
  SetAdditive(*s);
}

}  // namespace

void ShowSeal(const SealLook& look, float x, float y, int32_t counter, bool sparks, bool bolts) {
  if (counter % kRingPeriod == 0) SpawnDarkRing(x, y, look.depth, look.ringSize);
  if (!sparks) return;
  const int32_t top = SpawnSpark(x, y - look.endOffset, look.depth);
  const int32_t bottom = SpawnSpark(x, y + look.endOffset, look.depth);
  int32_t circling[kCirclingSparks];
  for (int32_t i = 0; i < kCirclingSparks; ++i) {
    // The sparks stand a quarter turn apart; with turnFrames 240, after 60 frames each has reached
    // the place of the next.
    const float theta = static_cast<float>(i) * kTwoPi / kCirclingSparks +
                        static_cast<float>(counter) * kTwoPi / static_cast<float>(look.turnFrames);
    circling[i] = SpawnSpark(x + look.circleX * std::sin(theta), y + look.circleY * std::cos(theta),
                             look.depth + 0.01f * std::cos(theta));
  }
  if (!bolts) return;
  for (int32_t i = 0; i < kCirclingSparks; ++i) {
    SpawnBolt(circling[i], top, look.endBoltFrames, look.endBoltFaint);
    SpawnBolt(circling[i], bottom, look.endBoltFrames, look.endBoltFaint);
    // The modulo closes the loop by joining spark 3 to spark 0.
    SpawnBolt(circling[i], circling[(i + 1) % kCirclingSparks], kSparkFrames, 0);
  }
}
