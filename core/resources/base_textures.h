#pragma once
// The pictures that stay loaded for the whole run, and the chip cells cut
// from the chip picture. Runs at start-up and again after every device reset.
#include <cstdint>
#include <span>

struct BaseTexture {
  int8_t slot;
  const char* path;
  int8_t mipLevels;
  bool required;  // a failure stops start-up
};

// In load order; the font comes first and is always required.
std::span<const BaseTexture> BaseTextures();

// Starts decoding the pictures on worker threads, so that the decoding can
// run while the window and the device come up; LoadBaseTextures takes them.
void PrefetchBaseTextures();

// 0, or the failure of the font or of the first required picture that fails.
int32_t LoadBaseTextures();

// Cuts chip definitions 1-99 from the picture in the chip slot. Nothing is
// cut while the slot is empty (its size is unknown); false then.
bool DefineChipSprites();
