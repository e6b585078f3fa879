#pragma once
// Engine services the resource tables load through. They belong to the
// graphics device, the bitmap font and the sound slots; this header only
// names what the tables call until those land in engine/.
#include <cstdint>
#include <optional>

#include "engine/current_pos.h"

namespace nobra {

// Loads a picture (through the picture loader, colour key applied) into a
// texture slot with the given mip levels; 0 on success, else the failure code.
int32_t LoadTexture(int32_t slot, const char* path, int32_t mipLevels);
// Loads "data/pic/font.png" into the font slot and sets the metrics; 0 on
// success, else the texture failure.
int32_t LoadBitmapFont(float advance, std::optional<Vec2> cell);

// Returns at once (true) when sound already exists.
bool InitSound();
// Loads a sound into slot (below 64); false when it could not.
bool LoadSound(int32_t slot, const char* path, int32_t duplicates, int32_t group, bool stream, double loopStart);
// SoundGroupVolume[group] from a percentage.
void SetSoundGroupVolume(int32_t group, float percent);
// Hundredths of a decibel added to the group volume whenever the slot plays.
void SetSoundVolumeOffset(int32_t slot, int32_t offset);

}  // namespace nobra
