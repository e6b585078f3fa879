#pragma once
// The player's hurt state: hits from objects (TakeHit), damage chips, the
// knock-back and its recovery with DASH, and the body's collision word.
#include <cstdint>

constexpr int32_t kSePlayerHurt = 22;
constexpr int32_t kSePlayerRecover = 23;
constexpr int32_t kSeChipSpark = 16;
constexpr int32_t kSeStoneWillBurst = 26;
constexpr uint32_t kSoundOncePlayerHurt = 0x10;

// Set while hurt when DASH is newly pressed; a hit that starts a new
// knock-back clears it. A recovery needs it.
extern uint8_t recoverArmed;

// LIFE lost to damage d: STONE WILL halves a d of 2 or more.
int32_t DamageTaken(int32_t d, bool stoneWill);
