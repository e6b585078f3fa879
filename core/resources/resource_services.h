#pragma once
// The engine services the resource tables load through, as one table bound
// to the engine; tests install their own to see what is asked.
#include <cstdint>
#include <optional>

#include "engine/current_pos.h"

struct ResourceServices {
  // Picture into a texture slot (the picture loader; colour key applied).
  int32_t (*loadTexture)(int32_t slot, const char* path, int32_t mipLevels);
  // "data/pic/font.png" into the font slot, with its metrics.
  int32_t (*loadBitmapFont)(float advance, std::optional<nobra::Vec2> cell);
  bool (*initSound)();
  bool (*loadSound)(int32_t slot, const char* path, int32_t duplicates, int32_t group, bool stream, double loopStart);
  void (*setSoundGroupVolume)(int32_t group, float percent);
  // Hundredths of a decibel added to the group volume whenever the slot plays.
  void (*setSoundVolumeOffset)(int32_t slot, int32_t offset);
};

extern ResourceServices resourceServices;
// The engine's own services (what resourceServices holds at start).
ResourceServices EngineResourceServices();
