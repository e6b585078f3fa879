#pragma once
// Per-frame behaviours of the front chip types (see the type table in
// chip_types.cpp). Attacks and the player start them by writing into a chip:
// a struck breakable chip gets timer = attack kind * 65536 + 0xffff, a struck
// seal chip gets the kind in the high half of its flags (unless 3 or 7 is
// already there), a damage burst or a crumble sets timer 180 or 16 and
// flags CHIP_OPENED.
#include "core/map/map_chip.h"

// Opening chips: open (flags F, invisible) while timer counts down, fading in
// over their last W frames; a player standing in the cell keeps them open.
void UpdateVanishingChip(MAP_DATA& map, MAP_CHIP& chip);    // type 2:  F 0x100, W 32
void UpdateBreakableChip(MAP_DATA& map, MAP_CHIP& chip);    // type 3:  F 0x104, W 32
void UpdateBreakableChip7(MAP_DATA& map, MAP_CHIP& chip);   // type 7:  F 0x100, W 32
void UpdateVanishingChip11(MAP_DATA& map, MAP_CHIP& chip);  // type 11: F 0x104, W 16
void UpdateVanishingChip12(MAP_DATA& map, MAP_CHIP& chip);  // type 12: F 0x104, W 16
void UpdateBreakableChip22(MAP_DATA& map, MAP_CHIP& chip);  // type 22: F 0x104, W 16
void UpdateBreakableChip23(MAP_DATA& map, MAP_CHIP& chip);  // type 23: F 0x100, W 32
void UpdateVanishingChip24(MAP_DATA& map, MAP_CHIP& chip);  // type 24: F 0x100, W 16

// Seal chips: sparkle, react to the attack kind in the high half of flags,
// and with kind 3 break and pass the break on to neighbouring seals.
void UpdateSealChip(MAP_DATA& map, MAP_CHIP& chip);        // type 4
void UpdateSealChipAcross(MAP_DATA& map, MAP_CHIP& chip);  // type 8
void UpdateSealChipCross(MAP_DATA& map, MAP_CHIP& chip);   // type 16
void UpdateSealChipPlain(MAP_DATA& map, MAP_CHIP& chip);   // type 20

// Type 26: alpha swings with a period of 150 frames, each row 4 frames late.
void UpdateGlowChip(MAP_DATA& map, MAP_CHIP& chip);

constexpr int32_t kSealEventByte = 94;  // SAVE_DATA byte a story character reads
