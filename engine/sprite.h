#pragma once
// The sprite pool: every picture on screen is a Sprite of SpritePool, taken
// from an allocator, started with InitSprite, written directly by its owner
// every frame and freed by writing active = 0 (or FreeSprite), by its
// lifetime or by the death of its parent.
//
// Coordinates are pixels of the 640 x 480 logical screen, y down. The facing
// direction of angle a is (sin a, cos a): angle 0 points down the screen.
// Code that writes angle also writes sinAngle and cosAngle; the pool
// recomputes them only while spin is non-zero.
//
// Index 0 means "no sprite" everywhere. Its record exists so that code
// holding a 0 from a full allocator can write to it harmlessly: it is never
// started, updated, drawn, hit-tested or found.
//
// Fixed ranges: 1-5 background layers, 6-99 fixed sprites, 100-6599 objects
// and effects (AllocSprite), 6600-6999 in front of the front tiles,
// 7001-7300 render-target layers, 7302-7401 screen layer, 7402-7425 overlay.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/current_pos.h"
#include "engine/matrix.h"
#include "engine/sprite_def.h"

namespace nobra {

constexpr int32_t kSpriteCount = 7500;
constexpr int32_t kSpriteAllocFirst = 100;
constexpr int32_t kSpriteAllocEnd = 6600;  // also the end of FindSpriteByMask
constexpr int32_t kTitleSpriteFirst = 100;
constexpr int32_t kTitleSpriteEnd = 1100;
constexpr int32_t kMenuSpriteFirst = 3100;
constexpr int32_t kMenuSpriteEnd = 4100;

// Direct3D blend factors the sprite records hold.
constexpr uint32_t kBlendZero = 1;
constexpr uint32_t kBlendOne = 2;
constexpr uint32_t kBlendSrcColor = 3;
constexpr uint32_t kBlendInvSrcColor = 4;
constexpr uint32_t kBlendSrcAlpha = 5;
constexpr uint32_t kBlendInvSrcAlpha = 6;
constexpr uint32_t kBlendDestColor = 9;
constexpr uint32_t kBlendInvDestColor = 10;

struct ColorRGBA {
  float r, g, b, a;
};

// The in-use flag of a sprite. It reads and writes as a byte; setting it on
// a record of the pool also enters the record in the pool's live set, which
// is what the per-frame passes walk instead of all 7499 records. Clearing it
// needs nothing: the passes drop records they find free.
struct SpriteActiveFlag {
  uint8_t value = 0;

  SpriteActiveFlag() = default;
  SpriteActiveFlag(const SpriteActiveFlag&) = default;
  SpriteActiveFlag& operator=(uint8_t v) {
    value = v;
    if (v != 0) NoteLive();
    return *this;
  }
  SpriteActiveFlag& operator=(const SpriteActiveFlag& other) { return *this = other.value; }
  operator uint8_t() const { return value; }

 private:
  void NoteLive() const;
};

struct Sprite {
  SpriteActiveFlag active;  // 1 in use; writing 0 frees
  uint32_t drawGroup;       // draw-pass mask; 0 = hit-only
  uint8_t transformDone;    // world computed this frame
  uint32_t collisionWord;   // low 16: categories it is in; high 16: it reacts to
  int32_t defIndex;
  SpriteDef* def;  // entry defIndex of SpriteDefTable
  uint32_t dstBlend;
  uint32_t srcBlend;
  int32_t parent;  // 0 = none; local transform relative to it
  Matrix world;    // row vectors; translation row = world position
  Vec3 pos;        // z orders the depth sort
  Vec2 scale;
  float angle;
  float sinAngle;
  float cosAngle;
  Vec3 vel;           // pixels per frame
  float speed;        // along the facing direction
  float spin;         // angle per frame
  int32_t lifetime;   // frames left; 0 = unlimited
  int32_t animTimer;  // frames left on this definition; 0 = none
  int32_t animNext;
  float worldAngle;
  float worldCapsule[4];  // axis start x, y, delta x, y
  float worldHitRadius;
  float worldCapsuleHalfLen;
  float speedDelta;  // 0 = no speed tween
  float speedTarget;
  Vec2 scaleDelta;  // 0 on an axis = no tween there
  Vec2 scaleTarget;
  ColorRGBA color;
  ColorRGBA targetColor;
  int32_t fadeFrames;  // <= 0 = no fade
  // Changes whenever InitSprite starts the record for a new owner, so that a
  // holder of the index can tell its sprite from a reused one. Never 0 once
  // started.
  uint32_t serial;
};

extern std::array<Sprite, kSpriteCount> SpritePool;

// Allocator cursors (each the next index its scan starts at).
extern int32_t AllocSpriteCursor;
extern int32_t AllocTitleSpriteCursor;
extern int32_t AllocMenuSpriteCursor;

// A free index of the range, 0 when it is full. The sprite stays free until
// InitSprite.
int32_t AllocSprite();
int32_t AllocTitleSprite();
int32_t AllocMenuSprite();
// First free index in [first, end), 0 if none.
int32_t FindFreeSprite(int32_t first, int32_t end);

// Starts the sprite at CurrentPos; targetColor and the world hit fields keep
// their old values. Does nothing to record 0.
void InitSprite(Sprite& s, int32_t defIndex, uint32_t collisionWord, uint32_t drawGroup);
void InitSpriteAt(int32_t index, int32_t defIndex, uint32_t collisionWord, uint32_t drawGroup);

// Definition with its animation timer and next frame.
void SetSpriteDef(Sprite& s, int32_t defIndex);
void SetSpriteDefAt(int32_t index, int32_t defIndex);
// Writes only what is given.
void SetSpriteScale(Sprite& s, std::optional<Vec2> scale, std::optional<Vec2> delta = std::nullopt,
                    std::optional<Vec2> target = std::nullopt);
void SetSpriteScaleAt(int32_t index, std::optional<Vec2> scale, std::optional<Vec2> delta = std::nullopt,
                      std::optional<Vec2> target = std::nullopt);
// No target: the old target stays.
void SetSpriteColor(Sprite& s, ColorRGBA color, int32_t fadeFrames, std::optional<ColorRGBA> target = std::nullopt);
void SetSpriteColorAt(int32_t index, ColorRGBA color, int32_t fadeFrames,
                      std::optional<ColorRGBA> target = std::nullopt);
// Fades alpha from alpha to targetAlpha, the colour staying as it is.
void FadeSpriteAlpha(Sprite& s, int32_t frames, float alpha, float targetAlpha);
void FadeSpriteAlphaAt(int32_t index, int32_t frames, float alpha, float targetAlpha);
// 0 alpha, 1 additive, 2 multiply, 3 dest colour / src alpha, 4 inverse
// dest colour / one. Other values leave the factors as they are.
void SetSpriteBlend(Sprite& s, int32_t preset);

// The whole record; index 0 (or one past the pool) gives a free record.
void CopySprite(Sprite& out, int32_t index);
// active := 0 for an index inside the pool.
void FreeSprite(int32_t index);
// nullptr outside the pool.
inline Sprite* GetSprite(int32_t index) {
  return index >= 0 && index < kSpriteCount ? &SpritePool[static_cast<size_t>(index)] : nullptr;
}

// World matrix and world hit shape, parents first; false when the sprite is
// not (or no longer) active. A sprite whose parent is dead is freed here.
// Cached per frame through transformDone unless forced.
bool ComputeSpriteTransform(Sprite& s, bool force);

// One frame of every sprite 1-7499: lifetime, dead parent, animation,
// motion, speed tween, scale tween, spin, colour fade.
void UpdateSprites();

// Every record free and zero, cursors at their range starts.
void ResetSpritePool();

// Hit-shape changes: a record's hit shape (world position, world hit radius,
// capsule, and whether its definition is a capsule) is written only by
// ComputeSpriteTransform, InitSprite, the definition setters, the animation
// step of UpdateSprites and ResetSpritePool, and each of them notes the
// record here. Lets a contact search keep an index of shapes between writes.
// ForEachHitShapeChange calls fn(index) for every record noted since the
// last walk and forgets them.
uint64_t HitShapeChangeCount();
template <typename Fn>
void ForEachHitShapeChange(Fn&& fn);

// Calls fn(index) for every active sprite of [first, end), in index order.
// Records set free since the last walk leave the live set here.
template <typename Fn>
void ForEachActiveSprite(int32_t first, int32_t end, Fn&& fn);

namespace detail {
constexpr int32_t kLiveWords = (kSpriteCount + 63) / 64;
extern std::array<uint64_t, kLiveWords> liveSprites;
extern std::array<uint64_t, kLiveWords> changedShapes;
extern uint64_t shapeChanges;
}  // namespace detail

inline uint64_t HitShapeChangeCount() { return detail::shapeChanges; }

template <typename Fn>
void ForEachHitShapeChange(Fn&& fn) {
  for (int32_t w = 0; w < detail::kLiveWords; ++w) {
    uint64_t bits = std::exchange(detail::changedShapes[static_cast<size_t>(w)], 0);
    while (bits != 0) {
      const int32_t i = w * 64 + __builtin_ctzll(bits);
      bits &= bits - 1;
      if (i < kSpriteCount) fn(i);
    }
  }
}

template <typename Fn>
void ForEachActiveSprite(int32_t first, int32_t end, Fn&& fn) {
  if (first < 1) first = 1;
  if (end > kSpriteCount) end = kSpriteCount;
  if (first >= end) return;
  for (int32_t w = first / 64; w <= (end - 1) / 64; ++w) {
    uint64_t bits = detail::liveSprites[static_cast<size_t>(w)];
    const int32_t base = w * 64;
    if (base < first) bits &= ~uint64_t{0} << (first - base);
    if (end - base < 64) bits &= (uint64_t{1} << (end - base)) - 1;
    while (bits != 0) {
      const int32_t i = base + __builtin_ctzll(bits);
      bits &= bits - 1;
      if (!SpritePool[static_cast<size_t>(i)].active) {
        detail::liveSprites[static_cast<size_t>(w)] &= ~(uint64_t{1} << (i - base));
        continue;
      }
      fn(i);
    }
  }
}

}  // namespace nobra
