/*
 * Turns a chip type number into its resting collision classes and per-frame behaviour through one
 * constant table, from which SetChipType fills a chip and ChipTypeFlags reads the classes alone.
 */
#include <array>
#include <cstddef>

#include "core/map/chip_behaviours.h"
#include "core/map/map_chip.h"

namespace {

struct ChipType {
  uint32_t flags;
  ChipBehaviour behaviour;
};

// The index is the type number, so entries must keep their order. Flags are sums of the CHIP_
// classes: 47 is 15 (player, thrown, enemy, enemy shot) plus 32 (breakable).
constexpr std::array<ChipType, kChipTypeCount> kChipTypes{{
    {0, nullptr},                  // 0 drawn only
    {15, nullptr},                 // 1 plain wall
    {16, UpdateVanishingChip},     // 2
    {47, UpdateBreakableChip},     // 3
    {79, UpdateSealChip},          // 4
    {4, nullptr},                  // 5
    {12, nullptr},                 // 6
    {50, UpdateBreakableChip7},    // 7
    {79, UpdateSealChipAcross},    // 8
    {6, nullptr},                  // 9
    {8, nullptr},                  // 10
    {132, UpdateVanishingChip11},  // 11
    {142, UpdateVanishingChip12},  // 12
    {5, nullptr},                  // 13
    {1, nullptr},                  // 14
    {3, nullptr},                  // 15
    {79, UpdateSealChipCross},     // 16
    {10, nullptr},                 // 17
    {14, nullptr},                 // 18
    {11, nullptr},                 // 19
    {79, UpdateSealChipPlain},     // 20
    {2, nullptr},                  // 21
    {174, UpdateBreakableChip22},  // 22
    {33, UpdateBreakableChip23},   // 23
    {128, UpdateVanishingChip24},  // 24
    {512, nullptr},                // 25 floor stop
    {0, UpdateGlowChip},           // 26 drawn only
}};

}  // namespace

uint32_t ChipTypeFlags(int32_t type) {
  return type >= 0 && type < kChipTypeCount ? kChipTypes[static_cast<size_t>(type)].flags : 0;
}

// Overwrites the whole flags word, so a struck kind in the high half is lost too; timer and def
// stay as they were. A bad type clears both fields, leaving no earlier behaviour running.
void MAP_CHIP::SetChipType(int32_t type) {
  if (type < 0 || type >= kChipTypeCount) {
    flags = 0;
    behaviour = nullptr;
    return;
  }
  flags = kChipTypes[static_cast<size_t>(type)].flags;
  behaviour = kChipTypes[static_cast<size_t>(type)].behaviour;
}
