#pragma once
// Effect bursts: sets of short-lived sprites in EFFECT_SLOT, spawned at once.
// Coordinates are ring-plane points (a RingPoint's screenX, screenY); size is
// usually the ring scale there. A full effect table or sprite pool drops
// pieces silently.
#include <cstdint>

// Colour kinds of rings and shard bolts (definitions 302 + kind, 336 + kind).
constexpr int32_t kColourKindCount = 8;

// A flash and 30 pieces of definition 306.
void SpawnExplosion(float x, float y, float size);
// The same with the given definition for flash and pieces. Callers that speak
// of a colour kind k pass 302 + k.
void SpawnExplosionOf(int32_t def, float x, float y, float size);
// A flash of 312 and 30 red sparks of 319.
void SpawnSparkExplosion(float x, float y, float size);
// 30 additive sparks of the definition with no flash, smaller and slower
// than an explosion's pieces (a candle breaking).
void SpawnSparkBurst(int32_t def, float x, float y, float size);
// Two closing rings of 128 pieces of definition 302 + kind.
void SpawnRing(int32_t kind, float x, float y, float size);
// A zig-zag bolt of count shards from (x, y) under a hidden parent sprite;
// returns the parent's index, 0 (and nothing spawned) when it could not be
// made.
int32_t SpawnShards(int32_t count, int32_t kind, float x, float y, float depth, float size, float angle);
// A bolt from world point (x0, y0) to (x1, y1). A count below 1 spawns
// nothing and returns 0.
int32_t SpawnShardsEx(int32_t count, int32_t kind, float x0, float y0, float x1, float y1, float thickness,
                      float jitter, float depth, int32_t lifetime);
