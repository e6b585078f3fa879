#pragma once
// The sound effects loaded at start-up into sound slots 10-53 (slot 38
// stays empty), all in the effect volume group.
#include <cstdint>
#include <span>

struct SoundEffect {
  int8_t slot;
  const char* path;
  int8_t duplicates;
  int16_t volumeOffset;  // hundredths of a decibel
};

constexpr int32_t kSoundGroupMusic = 0;
constexpr int32_t kSoundGroupEffects = 1;

std::span<const SoundEffect> SoundEffects();

// Sets the two group volumes from the settings' percentages, then loads
// every effect. A missing file leaves its slot empty. Always true.
bool LoadSoundEffects(int32_t musicVolume, int32_t effectVolume);
