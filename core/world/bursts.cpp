/*
 * Builds explosions, rings and jagged lines of shards out of short-lived effect sprites that are
 * set up once and then left to their own tweens. Explosions pair one stretched flash with up to 30
 * flying pieces; the shard functions make a parent sprite and chain segments in its local space,
 * so placing, scaling and turning the parent carries the whole line. A sprite index of 0 means
 * none was to be had: a lost piece is skipped, while a lost parent ends the call with 0.
 */
#include "core/world/bursts.h"

#include <algorithm>
#include <cmath>

#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"

namespace {

constexpr int32_t kDefExplosion = 306;
constexpr int32_t kDefFlash = 312;
constexpr int32_t kDefSpark = 319;
constexpr int32_t kDefRing = 302;
constexpr int32_t kDefHitCircle = 300;
constexpr int32_t kDefShard = 336;
constexpr float kDepth = 0.2f;

using nobra::Vec2;

// Kinds are added to a base sprite definition, so an out-of-range one would pick an unrelated
// definition.
int32_t ClampKind(int32_t kind) { return std::clamp(kind, 0, kColourKindCount - 1); }

// Shards start white and opaque; alpha 0 in each target makes them fade out as they take on the
// colour.
nobra::ColorRGBA ShardTarget(int32_t kind) {
  switch (kind) {
    case 0:
      return {1, 0, 0, 0};
    case 1:
      return {1, 1, 0, 0};
    case 2:
      return {0, 1, 0, 0};
    case 3:
      return {0, 1, 1, 0};
    case 4:
      return {0, 0, 1, 0};
    case 5:
      return {1, 0, 1, 0};
    default:
      return {1, 1, 1, 0};
  }
}

void SpawnFlash(int32_t def, float x, float y, float size) {
  int32_t index = SpawnEffectSprite(8, def, 1, {x, y, kDepth});
  if (!index) return;
  nobra::Sprite& s = nobra::SpritePool[index];
  // Over the 8 frames the width shrinks from 4 to 0 and the height grows from 8 to 40 times
  // `size`; the 100 is not reached.
  nobra::SetSpriteScale(s, Vec2{4 * size, 8 * size}, Vec2{-0.5f * size, 4 * size}, Vec2{0, 100 * size});
  SetSpriteAngle(s, kTwoPi * RandUnit());
  SetAdditive(s);
}

struct PieceKind {
  int32_t def;
  float scaleBase, scaleRange;  // g = (base + range u1) x size
  float speedBase, speedRange;  // e = (base + range u3) x size
  bool redSpark;                // red, normal blend; else additive
};

// 30 pieces of scale g, a random facing, speed e tweening back to -e: they
// fly out, stop after 20 frames and drift back until they die at 30.
void SpawnPieces(const PieceKind& k, float x, float y, float size) {
  for (int n = 0; n < 30; ++n) {
    int32_t index = SpawnEffectSprite(30, k.def, 1, {x, y, kDepth});
    if (!index) continue;
    nobra::Sprite& s = nobra::SpritePool[index];
    float g = (k.scaleBase + k.scaleRange * RandUnit()) * size;
    nobra::SetSpriteScale(s, Vec2{g, g}, Vec2{-g / 30, -g / 30}, Vec2{0, 0});
    SetSpriteAngle(s, kTwoPi * RandUnit());
    float e = (k.speedBase + k.speedRange * RandUnit()) * size;
    s.speed = e;
    s.speedDelta = -e / 20;
    // Not reached: 30 steps of -e / 20 end at -e / 2.
    s.speedTarget = -e;
    if (k.redSpark)
      s.color = {0.627451f, 0, 0, 1};
    else
      SetAdditive(s);
  }
}

// `p` and `q` are the segment's ends relative to the parent; the sprite sits at their midpoint.
void SpawnShard(int32_t parent, int32_t frames, int32_t kind, Vec2 p, Vec2 q, float angle, Vec2 scale) {
  int32_t index = SpawnEffectSprite(frames, kDefShard + kind, 1, {(p.x + q.x) / 2, (p.y + q.y) / 2, 0});
  if (!index) return;
  nobra::Sprite& s = nobra::SpritePool[index];
  s.parent = parent;
  s.scale = scale;
  SetSpriteAngle(s, angle);
  SetAdditive(s);
  nobra::SetSpriteColor(s, {1, 1, 1, 1}, frames, ShardTarget(kind));
}

}  // namespace

void SpawnExplosion(float x, float y, float size) { SpawnExplosionOf(kDefExplosion, x, y, size); }

void SpawnExplosionOf(int32_t def, float x, float y, float size) {
  SpawnFlash(def, x, y, size);
  SpawnPieces({def, 0.6f, 0.8f, 4, 20, false}, x, y, size);
}

void SpawnSparkExplosion(float x, float y, float size) {
  SpawnFlash(kDefFlash, x, y, size);
  SpawnPieces({kDefSpark, 0.4f, 0.5f, 2, 10, true}, x, y, size);
}

void SpawnSparkBurst(int32_t def, float x, float y, float size) {
  SpawnPieces({def, 0.4f, 1, 2, 10, false}, x, y, size);
}

void SpawnRing(int32_t kind, float x, float y, float size) {
  const int32_t def = kDefRing + ClampKind(kind);
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0; i < 128; ++i) {
      // The second ring is turned by 45 degrees, half the 90-degree spacing of the four speed
      // lobes, so its fast parts fall between those of the first.
      float a = static_cast<float>(i) * kTwoPi / 128 + (ring ? kPi / 4 : 0);
      int32_t index =
          SpawnEffectSprite(32, def, 1, {x + std::sin(a) * 120 * size, y + std::cos(a) * 120 * size, kDepth});
      if (!index) continue;
      nobra::Sprite& s = nobra::SpritePool[index];
      SetSpriteAngle(s, a);
      nobra::SetSpriteScale(s, Vec2{2 * size, 2 * size}, Vec2{-size / 16, 0.1875f * size}, Vec2{0, 8 * size});
      s.color.a = 0.6f;
      SetAdditive(s);
      // Negative: the ring closes in, four lobes faster than the rest.
      s.speed = (std::sin(static_cast<float>(i) * kTwoPi / 32) - 2) * size * 1.3f;
    }
  }
}

int32_t SpawnShards(int32_t count, int32_t kind, float x, float y, float depth, float size, float angle) {
  kind = ClampKind(kind);
  const float radius = RingRadius();
  int32_t parent = SpawnEffectSprite(16, kDefHitCircle, 0, {x, y, depth});
  if (!parent) return 0;
  nobra::Sprite& ps = nobra::SpritePool[parent];
  // A point at the ring's own radius gives scale 1, one twice as far out gives 2; without a radius
  // the scale stays 1.
  float ringScale = radius > 0 ? std::sqrt(x * x + y * y) / radius : 1;
  ps.scale = {ringScale, ringScale};
  SetSpriteAngle(ps, angle);

  float d = 0, t = size;
  Vec2 p{0, 0};
  for (int32_t n = 0; n < count; ++n) {
    // At thickness 1 a segment is 5 to 15 long, and its direction turns at most 60 degrees from
    // the one before.
    float f = (2 * RandUnit() + 1) * t * 5;
    d += (RandUnit() - 0.5f) * kTwoPi / 3;
    Vec2 q{p.x + std::sin(d) * f, p.y + std::cos(d) * f};
    SpawnShard(parent, 16, kind, p, q, d, {t, f / 24});
    // Needs the old `p`, so it comes before the step to `q`. With radius 400 and a midpoint at (0,
    // 40), the next thickness is 1.1 times `size`.
    Vec2 m{(p.x + q.x) / 2, (p.y + q.y) / 2};
    // Thicker toward the outside of the ring, as the tiles are.
    if (radius > 0) t = std::sqrt((radius + m.y) * (radius + m.y) + m.x * m.x) * size / radius;
    p = q;
  }
  return parent;
}

int32_t SpawnShardsEx(int32_t count, int32_t kind, float x0, float y0, float x1, float y1, float thickness,
                      float jitter, float depth, int32_t lifetime) {
  // Also keeps the divisions by `count` below from meeting a zero.
  if (count < 1) return 0;
  kind = ClampKind(kind);
  RingPoint rp = ProjectToRing(x0, y0);
  int32_t parent = SpawnEffectSprite(lifetime, kDefHitCircle, 0, {rp.screenX, rp.screenY, depth});
  if (!parent) return 0;
  nobra::Sprite& ps = nobra::SpritePool[parent];
  ps.scale = {rp.scale, rp.scale};
  SetSpriteAngle(ps, rp.angle);
  nobra::ComputeSpriteTransform(ps, true);

  const float radius = RingRadius();
  const float growth = RingGrowth();
  const float dx = WrapDeltaX(x0, x1), dy = y1 - y0;
  // A line of length 100 with 5 shards and `jitter` 0.5 lets each inner joint stray by up to 10.
  const float jitterRadius = std::sqrt(dx * dx + dy * dy) / static_cast<float>(count) * jitter;
  Vec2 p{0, 0};
  for (int32_t k = 1; k <= count; ++k) {
    float theta = kTwoPi * RandUnit();
    float r = jitterRadius * RandUnit();
    float fk = static_cast<float>(k) / static_cast<float>(count);
    Vec2 o{fk * dx + std::sin(theta) * r, fk * dy + std::cos(theta) * r};
    // The last joint takes no jitter, so the line ends exactly at the target.
    if (k == count) o = {dx, dy};
    float scale = std::pow(growth, o.y / 40);
    float a = radius > 0 ? o.x / radius : 0;
    // Bends the flat offset around the ring: `a` is the angle along it, and taking off `radius`
    // puts offset (0, 0) at the parent's origin.
    Vec2 q{std::sin(a) * scale * radius, std::cos(a) * scale * radius - radius};
    float len = std::hypot(q.x - p.x, q.y - p.y);
    SpawnShard(parent, lifetime, kind, p, q, std::atan2(q.x - p.x, q.y - p.y), {scale * thickness, len / 24});
    p = q;
  }
  return parent;
}
