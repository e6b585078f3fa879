#pragma once
// The glow every figure of the Life room wears: an 8-frame additive flash
// at a sprite's place and angle, fading out.
#include <cstdint>

constexpr int32_t kLifeGlowFrames = 8;
constexpr float kLifeGlowDepth = 0.4f;

// Skipped when the effect table or the pool is full, or the sprite is 0.
void SpawnLifeGlow(uint32_t sprite, int32_t def, float scale);
