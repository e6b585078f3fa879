#pragma once
// The player's effect sounds (sound slots).
#include <cstdint>

#include "engine/sound.h"

constexpr int32_t kSePlayerCrumble = 17;
constexpr int32_t kSePlayerLand = 18;
constexpr int32_t kSePlayerStep = 19;
constexpr int32_t kSePlayerDash = 31;
constexpr int32_t kSePlayerSlide = 35;

// Once, overlapping itself through the slot's duplicates, at the effect volume.
inline void PlayPlayerSound(int32_t slot) { nobra::StartSound(slot, false, true, nobra::kSoundGroupEffects); }
