#pragma once
// Direction codes of the four direction bits of a button word (bit 0 left,
// 1 up, 2 right, 3 down). Code k > 0 is the angle k pi / 4, moving by
// (sin, cos) x speed: 1 down-right, 2 right, 3 up-right, 4 up, 5 up-left,
// 6 left, 7 down-left, 8 down; 0 no direction. Opposite keys cancel, and
// of three keys the middle one is dropped.
#include <array>
#include <cmath>
#include <cstdint>

constexpr std::array<int32_t, 16> DASH_DIRECTIONS{0, 6, 4, 5, 2, 0, 3, 2, 8, 7, 0, 6, 1, 8, 2, 0};

inline int32_t DashDirectionOf(uint32_t buttons) { return DASH_DIRECTIONS[buttons & 0xf]; }

// Codes that point downward, refused on the ground.
constexpr bool IsDownwardDirection(int32_t code) { return code == 1 || code == 7 || code == 8; }

// Speed along direction code `code`.
inline float DirectionSpeedX(int32_t code, float speed) {
  return std::sin(static_cast<float>(code) * 3.14159265f / 4.0f) * speed;
}
inline float DirectionSpeedY(int32_t code, float speed) {
  return std::cos(static_cast<float>(code) * 3.14159265f / 4.0f) * speed;
}
