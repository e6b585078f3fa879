#pragma once
// Small writes the world's effects make to pool sprites, and the game's
// random unit value.
#include <cmath>

#include "engine/sprite.h"
#include "platform/crt_random.h"

// rand() / 32767: 0..1 from the runtime's stream.
inline float RandUnit() { return static_cast<float>(platform::crtRand()) / 32767.0f; }

inline void SetSpriteAngle(nobra::Sprite& s, float angle) {
  s.angle = angle;
  s.sinAngle = std::sin(angle);
  s.cosAngle = std::cos(angle);
}

// Source alpha onto one.
inline void SetAdditive(nobra::Sprite& s) {
  s.srcBlend = nobra::kBlendSrcAlpha;
  s.dstBlend = nobra::kBlendOne;
}

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.14159265f;
