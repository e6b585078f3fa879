#pragma once
// Pictures and effects of stage objects, placed at the ring projection of a
// world point. Stage objects stand still, so most place their sprites once.
//
// Many show nothing of their own: the main sprite is the invisible hit
// circle (definition 300) scaled up, and what the player sees is effect
// sprites parented to it. Every effect is skipped silently when the effect
// table or the pool is full.
#include <cstdint>

#include "core/map/map_data.h"
#include "engine/sprite.h"

// Position (at depth), ring angle and ring scale times `scale`; returns the
// projection.
RingPoint PlaceOnRing(nobra::Sprite& s, float x, float y, float depth, float scale = 1);

// The same for pool sprite `index`, turned by `turn` beyond the ring's angle
// and scaled by (sx, sy) times the ring scale, with its transform computed
// at once so that hit tests in the same frame see the new place. Index 0 (a
// full pool) is left alone; the projection is returned either way.
RingPoint PlaceSpriteOnRing(uint32_t index, float x, float y, float depth, float turn = 0, float sx = 1, float sy = 1);
// Starts pool sprite `index` with a definition and collision word in draw
// group 1, then places it as above.
RingPoint StartSpriteOnRing(uint32_t index, int32_t defIndex, uint32_t word, float x, float y, float depth);

// An effect of EFFECT_SLOT started with the definition (collision word 0,
// draw group 1) and placed on the ring; null when the effect table or the
// sprite pool is full.
nobra::Sprite* SpawnRingEffect(int32_t frames, int32_t defIndex, float x, float y, float depth);

// An effect that starts as a copy of a sprite (every field) showing another
// definition; null when none could be had. A copy of index 0 is inactive.
nobra::Sprite* SpawnSpriteCopy(int32_t frames, uint32_t source, int32_t defIndex);

constexpr int32_t kDefHitCircle = 300;
constexpr int32_t kDefHitCapsule = 301;
constexpr int32_t kDefColourGlow = 302;  // + colour kind
constexpr int32_t kDefColourDot = 327;   // + colour kind
constexpr int32_t kDefLight = 335;
// The lights the darkness pass draws; taken first-free, not from the allocator.
constexpr int32_t kLightSpriteFirst = 7001;
constexpr int32_t kLightSpriteEnd = 7301;
constexpr uint32_t kBlendInvSrcColor = 4;

// Starts a taken sprite at the projection of world point (x, y): depth, the
// ring angle plus turn, scaleFactor times the ring scale, additive; its
// transform is computed at once so that it can be hit in its first frame.
RingPoint StartOnRing(uint32_t sprite, int32_t def, uint32_t collisionWord, uint32_t drawGroup, float x, float y,
                      float depth, float turn, float scaleFactor);

// An endless effect of definition 335 on parent (dest colour / src alpha),
// the halo switches and obelisks wear; 0 when none could be had.
uint32_t AttachHalo(uint32_t parent, float localDepth, float scale);
// The first free sprite of the light range as an additive light of
// definition 335 on parent; 0 when the range is full.
uint32_t AttachLight(uint32_t parent, float localDepth, float scale);

// One decoration on a parent sprite: alpha fades to 0 over fadeFrames.
struct ChildEffect {
  int32_t frames = 8;
  int32_t def = kDefColourGlow;
  uint32_t parent = 0;
  nobra::Vec3 local{0, 0, 0};
  float angle = 0;
  nobra::Vec2 scale{1, 1};
  float alpha = 1;
  int32_t fadeFrames = 8;
};
// Additive, collision word 0, draw group 1; null when none could be had.
nobra::Sprite* SpawnChildEffect(const ChildEffect& effect);
