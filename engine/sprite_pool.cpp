/*
 * Holds the sprite pool and carries its records from allocation to release. An allocator finds a
 * free index, InitSprite fills and activates the record, UpdateSprites ages, animates and moves
 * it, and ComputeTransform derives the world matrix and hit shape from the local values. Parents
 * are linked by index, and a sprite whose parent is gone is freed. Bitmaps beside the pool record
 * live sprites and changed shapes, so code that alters a shape has to note it.
 */
#include "engine/sprite.h"

#include <cmath>

#include "engine/sprite_draw.h"
#include "platform/memory.h"

namespace nobra {

std::array<Sprite, kSpriteCount> SpritePool{};

namespace detail {
std::array<uint64_t, kLiveWords> liveSprites{};
std::array<uint64_t, kLiveWords> changedShapes{};
uint64_t shapeChanges = 0;
}  // namespace detail

namespace {

// One bit per index: sprite 130 is bit 2 of word 2.
void NoteShapeChange(int32_t index) {
  detail::changedShapes[static_cast<size_t>(index) / 64] |= uint64_t{1} << (index % 64);
  ++detail::shapeChanges;
}

// A record outside the pool (a copy) has no index and nobody searches it.
void NoteShapeChange(const Sprite& s) {
  const auto at = reinterpret_cast<uintptr_t>(&s);
  const auto first = reinterpret_cast<uintptr_t>(SpritePool.data());
  // The first comparison has to precede the subtraction, which is unsigned and would wrap for an
  // address below the pool.
  if (at < first || at - first >= sizeof SpritePool) return;
  NoteShapeChange(static_cast<int32_t>((at - first) / sizeof(Sprite)));
}

}  // namespace

void SpriteActiveFlag::NoteLive() const {
  // Only records of the pool are tracked; a copy elsewhere is not drawn.
  const auto at = reinterpret_cast<uintptr_t>(this);
  const auto first = reinterpret_cast<uintptr_t>(&SpritePool[0].active);
  if (at < first) return;
  const uintptr_t offset = at - first;
  // Flags of pool records lie a whole number of records apart, so a remainder means the address is
  // no pool flag.
  if (offset % sizeof(Sprite) != 0) return;
  const uintptr_t index = offset / sizeof(Sprite);
  if (index == 0 || index >= static_cast<uintptr_t>(kSpriteCount)) return;
  detail::liveSprites[index / 64] |= uint64_t{1} << (index % 64);
}

int32_t AllocSpriteCursor = kSpriteAllocFirst;
int32_t AllocTitleSpriteCursor = kTitleSpriteFirst;
int32_t AllocMenuSpriteCursor = kMenuSpriteFirst;

namespace {

// Deep enough for any real parent chain; a longer one is a loop and its
// members are freed instead of recursing without end.
constexpr int kMaxParentDepth = 256;

// Searches from the cursor to the end, then from the start up to the cursor, so a slot just freed
// is usually not the next one reused. A cursor equal to end is valid: handing out the last index
// leaves it there. The record stays inactive until it is initialised, and 0 means the range is
// full.
int32_t AllocFrom(int32_t first, int32_t end, int32_t& cursor) {
  if (cursor < first || cursor > end) cursor = first;  // written from outside
  for (int32_t i = cursor; i < end; ++i)
    if (!SpritePool[i].active) return cursor = i + 1, i;
  for (int32_t i = first; i < cursor && i < end; ++i)
    if (!SpritePool[i].active) return cursor = i + 1, i;
  cursor = first;
  return 0;
}

bool InPool(int32_t index) { return index > 0 && index < kSpriteCount; }

// An index outside the table gives no definition: nothing is drawn and the
// hit shape is a circle of radius 0.
SpriteDef* DefEntry(int32_t index) { return index >= 0 && index < kSpriteDefCount ? &SpriteDefTable[index] : nullptr; }

bool IsRecordZero(const Sprite& s) { return &s == &SpritePool[0]; }

// One tween step: passing the target snaps to it and ends the tween;
// reaching it exactly does not.
void StepTween(float& value, float& delta, float target) {
  if (delta == 0) return;
  value += delta;
  // With target 10 and delta 2, a value of 9 becomes 11 and is set back to 10, ending the tween. A
  // value of 8 lands on 10 with delta still set; the next step overshoots to 12, returns to 10 and
  // ends it.
  if ((delta > 0 && value > target) || (delta < 0 && value < target)) {
    value = target;
    delta = 0;
  }
}

// Returns false for a sprite that is inactive or has just lost its parent. Parents are computed
// first, by recursion; force applies to this sprite alone, and ancestors already done are reused.
// In a loop of parents the recursion reaches the depth limit, and every member is freed on the way
// back.
bool ComputeTransform(Sprite& s, bool force, int depth) {
  if (!s.active || IsRecordZero(s)) return false;
  if (s.transformDone && !force) return true;

  float sx = s.scale.x, sy = s.scale.y;
  float sn = s.sinAngle, cs = s.cosAngle;
  Matrix& m = s.world;
  // Only the entries that depend on scale, angle and position are written; the rest rely on the
  // identity matrix set by InitSprite. Row 1, the local y axis, points along (sin, cos), the
  // direction in which speed moves the sprite.
  m.m[0][0] = sx * cs;
  m.m[0][1] = -sx * sn;
  m.m[1][0] = sy * sn;
  m.m[1][1] = sy * cs;
  m.m[3][0] = s.pos.x;
  m.m[3][1] = s.pos.y;
  m.m[3][2] = s.pos.z;

  NoteShapeChange(s);
  const SpriteDef* def = s.def;
  bool capsule = def && def->capsule;
  s.worldAngle = s.angle;
  // The radius follows the x scale and the capsule length the y scale, so uneven scaling does not
  // turn the circle into an ellipse.
  s.worldHitRadius = def ? def->hitRadius * sx : 0.0f;
  s.worldCapsuleHalfLen = def ? def->capsuleHalfLen * sy : 0.0f;
  if (capsule) {
    float h = s.worldCapsuleHalfLen;
    // Stored as a start point and the full extent, centred on the position. At (50, 50) with half
    // length 10 and angle 0, the start is (50, 40) and the extent (0, 20).
    s.worldCapsule[0] = s.pos.x - h * sn;
    s.worldCapsule[1] = s.pos.y - h * cs;
    s.worldCapsule[2] = 2 * h * sn;
    s.worldCapsule[3] = 2 * h * cs;
  }

  if (s.parent != 0) {
    bool parentAlive =
        InPool(s.parent) && depth < kMaxParentDepth && ComputeTransform(SpritePool[s.parent], false, depth + 1);
    if (!parentAlive) {
      s.active = 0;
      return false;
    }
    const Sprite& p = SpritePool[s.parent];
    const Matrix& pw = p.world;
    // Vectors are rows here, so the local matrix comes first and the parent's second; swapped, the
    // parent's rotation would not turn the child's offset.
    s.world = multiply(s.world, pw);
    s.worldAngle += p.worldAngle;
    if (capsule) {
      // The start is a point and takes the parent's translation; the extent is a direction and
      // goes through the rotation and scale entries only.
      Vec3 start = transformCoord({s.worldCapsule[0], s.worldCapsule[1], 0}, pw);
      float dx = s.worldCapsule[2], dy = s.worldCapsule[3];
      s.worldCapsule[0] = start.x;
      s.worldCapsule[1] = start.y;
      s.worldCapsule[2] = dx * pw.m[0][0] + dy * pw.m[1][0];
      s.worldCapsule[3] = dx * pw.m[0][1] + dy * pw.m[1][1];
    }
    int32_t a = s.parent;
    // The sprite's own scale is already in, so the walk multiplies in each ancestor's: radius 4 at
    // scale 2 under parents scaled 3 and 0.5 gives 12.
    for (int n = 0; a != 0 && InPool(a) && n < kMaxParentDepth; ++n) {
      s.worldHitRadius *= SpritePool[a].scale.x;
      s.worldCapsuleHalfLen *= SpritePool[a].scale.y;
      a = SpritePool[a].parent;
    }
  }
  // Marked only at the end: set before the recursion, it would make a loop of parents look
  // finished.
  s.transformDone = 1;
  return true;
}

}  // namespace

int32_t AllocSprite() { return AllocFrom(kSpriteAllocFirst, kSpriteAllocEnd, AllocSpriteCursor); }
int32_t AllocTitleSprite() { return AllocFrom(kTitleSpriteFirst, kTitleSpriteEnd, AllocTitleSpriteCursor); }
int32_t AllocMenuSprite() { return AllocFrom(kMenuSpriteFirst, kMenuSpriteEnd, AllocMenuSpriteCursor); }

int32_t FindFreeSprite(int32_t first, int32_t end) {
  if (first < 1) first = 1;
  if (end > kSpriteCount) end = kSpriteCount;
  for (int32_t i = first; i < end; ++i)
    if (!SpritePool[i].active) return i;
  return 0;
}

void InitSprite(Sprite& s, int32_t defIndex, uint32_t collisionWord, uint32_t drawGroup) {
  if (IsRecordZero(s)) return;
  static uint32_t lastSerial = 0;
  // Skips 0 when the counter wraps, so no initialised sprite gets serial 0.
  if (++lastSerial == 0) lastSerial = 1;
  s.serial = lastSerial;
  s.active = 1;
  s.transformDone = 0;
  s.drawGroup = drawGroup;
  s.collisionWord = collisionWord;
  SetSpriteDef(s, defIndex);
  s.pos = CurrentPos;
  s.scale = {1, 1};
  s.angle = 0;
  s.sinAngle = 0;
  s.cosAngle = 1;
  s.vel = {0, 0, 0};
  s.speed = 0;
  s.spin = 0;
  s.lifetime = 0;
  s.speedDelta = 0;
  s.speedTarget = 0;
  s.scaleDelta = {0, 0};
  s.scaleTarget = {0, 0};
  s.color = {1, 1, 1, 1};
  s.fadeFrames = 0;
  s.srcBlend = kBlendSrcAlpha;
  s.dstBlend = kBlendInvSrcAlpha;
  s.parent = 0;
  s.world = identityMatrix();
  NoteShapeChange(s);
}

void InitSpriteAt(int32_t index, int32_t defIndex, uint32_t collisionWord, uint32_t drawGroup) {
  if (InPool(index)) InitSprite(SpritePool[index], defIndex, collisionWord, drawGroup);
}

// Restarts the animation from the new definition. The world radius and capsule keep their old
// values until the next transform is computed.
void SetSpriteDef(Sprite& s, int32_t defIndex) {
  s.defIndex = defIndex;
  s.def = DefEntry(defIndex);
  NoteShapeChange(s);
  s.animTimer = s.def ? s.def->frameTime : 0;
  s.animNext = s.def ? s.def->nextDef : 0;
}

void SetSpriteDefAt(int32_t index, int32_t defIndex) {
  if (Sprite* s = GetSprite(index)) SetSpriteDef(*s, defIndex);
}

void SetSpriteScale(Sprite& s, std::optional<Vec2> scale, std::optional<Vec2> delta, std::optional<Vec2> target) {
  if (scale) s.scale = *scale;
  if (delta) s.scaleDelta = *delta;
  if (target) s.scaleTarget = *target;
}

void SetSpriteScaleAt(int32_t index, std::optional<Vec2> scale, std::optional<Vec2> delta, std::optional<Vec2> target) {
  if (Sprite* s = GetSprite(index)) SetSpriteScale(*s, scale, delta, target);
}

void SetSpriteColor(Sprite& s, ColorRGBA color, int32_t fadeFrames, std::optional<ColorRGBA> target) {
  s.color = color;
  s.fadeFrames = fadeFrames;
  // Without a target, a fade runs towards the targetColor the sprite already holds.
  if (target) s.targetColor = *target;
}

void SetSpriteColorAt(int32_t index, ColorRGBA color, int32_t fadeFrames, std::optional<ColorRGBA> target) {
  if (Sprite* s = GetSprite(index)) SetSpriteColor(*s, color, fadeFrames, target);
}

void FadeSpriteAlpha(Sprite& s, int32_t frames, float alpha, float targetAlpha) {
  s.color.a = alpha;
  // Copied after the start alpha is set, so red, green and blue have no distance to cover and only
  // alpha fades.
  s.targetColor = s.color;
  s.fadeFrames = frames;
  s.targetColor.a = targetAlpha;
}

void FadeSpriteAlphaAt(int32_t index, int32_t frames, float alpha, float targetAlpha) {
  if (Sprite* s = GetSprite(index)) FadeSpriteAlpha(*s, frames, alpha, targetAlpha);
}

void SetSpriteBlend(Sprite& s, int32_t preset) {
  struct Factors {
    uint32_t src, dst;
  };
  static constexpr Factors kPresets[5] = {
      {kBlendSrcAlpha, kBlendInvSrcAlpha}, {kBlendSrcAlpha, kBlendOne},     {kBlendZero, kBlendSrcColor},
      {kBlendDestColor, kBlendSrcAlpha},   {kBlendInvDestColor, kBlendOne},
  };
  if (preset < 0 || preset > 4) return;
  s.srcBlend = kPresets[preset].src;
  s.dstBlend = kPresets[preset].dst;
}

void CopySprite(Sprite& out, int32_t index) {
  // A bad index yields a copy of record 0, marked inactive below.
  out = InPool(index) ? SpritePool[index] : SpritePool[0];
  if (!InPool(index)) out.active = 0;
}

void FreeSprite(int32_t index) {
  // Children are not touched here; they are freed when an update or transform next finds the
  // parent inactive.
  if (index >= 0 && index < kSpriteCount) SpritePool[index].active = 0;
}

bool ComputeSpriteTransform(Sprite& s, bool force) { return ComputeTransform(s, force, 0); }

void UpdateSprites() {
  ForEachActiveSprite(1, kSpriteCount, [](int32_t i) {
    Sprite& s = SpritePool[i];
    // A lifetime of 1 ends in this update, before any movement; 0 means no limit.
    if (s.lifetime != 0 && --s.lifetime == 0) {
      s.active = 0;
      return;
    }
    if (s.parent != 0 && (!InPool(s.parent) || !SpritePool[s.parent].active)) {
      s.active = 0;
      return;
    }
    if (s.animTimer != 0 && --s.animTimer == 0) {
      s.defIndex = s.animNext;
      s.def = DefEntry(s.animNext);
      NoteShapeChange(i);
      s.animTimer = s.def ? s.def->frameTime : 0;
      s.animNext = s.def ? s.def->nextDef : 0;
    }

    // Moves with the speed and angle from before this update's tween and spin, which take effect
    // on the next one.
    s.pos.x += s.speed * s.sinAngle + s.vel.x;
    s.pos.y += s.speed * s.cosAngle + s.vel.y;
    s.pos.z += s.vel.z;

    StepTween(s.speed, s.speedDelta, s.speedTarget);
    StepTween(s.scale.x, s.scaleDelta.x, s.scaleTarget.x);
    StepTween(s.scale.y, s.scaleDelta.y, s.scaleTarget.y);

    // The sine and cosine are refreshed only while spinning, so code that sets angle directly has
    // to set both itself.
    if (s.spin != 0) {
      s.angle += s.spin;
      s.sinAngle = std::sin(s.angle);
      s.cosAngle = std::cos(s.angle);
    }

    if (s.fadeFrames > 0) {
      float n = static_cast<float>(s.fadeFrames);
      // Dividing what is left by the frames left gives even steps: 0 to 1 over 4 frames passes
      // 0.25, 0.5 and 0.75. The last frame assigns the target itself, which removes rounding
      // error.
      s.color.r += (s.targetColor.r - s.color.r) / n;
      s.color.g += (s.targetColor.g - s.color.g) / n;
      s.color.b += (s.targetColor.b - s.color.b) / n;
      s.color.a += (s.targetColor.a - s.color.a) / n;
      if (--s.fadeFrames == 0) s.color = s.targetColor;
    }
  });
}

void ResetSpritePool() {
  // A reset writes every page of the pool (2.6 MB). The first finds them
  // fresh: asked for at once they come far cheaper than one page fault
  // each; later, present already, the call costs next to nothing.
  platform::memory::populate(SpritePool.data(), sizeof SpritePool);
  platform::memory::populate(SpriteVertices.data(), sizeof SpriteVertices);
  SpritePool.fill(Sprite{});
  // A sprite switched on after the frame's vertex fill is drawn from what its
  // vertices last held: after a reset, nothing, as at the program's start.
  SpriteVertices.fill(SpriteVertex{});
  detail::liveSprites.fill(0);
  // Every record was replaced, so every bit is set, while the counter rises by just one.
  detail::changedShapes.fill(~uint64_t{0});
  ++detail::shapeChanges;
  AllocSpriteCursor = kSpriteAllocFirst;
  AllocTitleSpriteCursor = kTitleSpriteFirst;
  AllocMenuSpriteCursor = kMenuSpriteFirst;
}

}  // namespace nobra
