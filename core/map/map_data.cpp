/*
 * Derives the ring's measures from its tile counts and steps the front chips.
 */
#include "core/map/map_data.h"

MAP_DATA gameMap;

// For example, 32 columns give circumference 1280 and radius about 203.7.
void MAP_DATA::SetRingSize(int32_t newColumns, int32_t newRows) {
  columns = newColumns;
  rows = newRows;
  circumference = columns * kTileSize;
  radius = static_cast<float>(circumference) / kRingTwoPi;
}

void MAP_DATA::UpdateChips() {
  for (int32_t i = 0; i < frontCount; ++i) {
    MAP_CHIP& chip = frontChips[i];
    if (chip.behaviour) chip.behaviour(*this, chip);
  }
}
