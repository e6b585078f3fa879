#pragma once
// One tile chip of the ring map, and the chip classes movers test against.
//
// The low 16 bits of `flags` are the classes; the high 16 bits hold the
// attack kind that last struck a seal chip. A mover's mask meets a chip when
// (flags & mask) != 0; no mover passes high bits.
#include <array>
#include <cstdint>

struct MAP_DATA;
struct MAP_CHIP;

constexpr uint32_t CHIP_PLAYER = 0x1;
constexpr uint32_t CHIP_THROWN = 0x2;
constexpr uint32_t CHIP_ENEMY = 0x4;
constexpr uint32_t CHIP_ENEMYSHOT = 0x8;
constexpr uint32_t CHIP_DAMAGE = 0x10;
constexpr uint32_t CHIP_BREAKABLE = 0x20;
constexpr uint32_t CHIP_SEAL = 0x40;
constexpr uint32_t CHIP_CRUMBLE = 0x80;
constexpr uint32_t CHIP_OPENED = 0x100;
constexpr uint32_t CHIP_FLOORSTOP = 0x200;

constexpr int32_t kChipTypeCount = 27;

// A point in the ring plane (offsets from the ring centre) or in the world.
struct PlanePoint {
  float x = 0;
  float y = 0;
};

// Runs once a frame for its chip, from MAP_DATA::UpdateChips.
using ChipBehaviour = void (*)(MAP_DATA& map, MAP_CHIP& chip);

struct MAP_CHIP {
  int32_t column = 0;
  int32_t row = 0;
  // Inner arc start, inner arc end, outer arc start, outer arc end: the quad
  // order of a sprite definition (top-left, top-right, bottom-left, bottom-right).
  std::array<PlanePoint, 4> corners{};
  std::array<float, 4> color{};  // r, g, b, a in 0..1
  uint32_t flags = 0;
  int32_t timer = 0;
  // Sprite definition number the chip shows (chip definitions 1-255); 0: not drawn.
  int32_t def = 0;
  ChipBehaviour behaviour = nullptr;

  // Classes and behaviour of chip type 0..26; any other type gives neither.
  void SetChipType(int32_t type);
};

// Rest flags of a chip type (0 for a type outside 0..26).
uint32_t ChipTypeFlags(int32_t type);
