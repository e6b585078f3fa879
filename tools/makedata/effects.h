#pragma once
// The 43 effect sounds of the start-up sound table, synthesized.
#include <span>
#include <string_view>

#include "tools/makedata/wave_file.h"

namespace makedata {

struct EffectName {
  int slot;
  std::string_view name;  // file name under "data/se/"
};

// Slots 10-53 without 38, in slot order.
std::span<const EffectName> EffectNames();

// The stand-in sound of the named effect (22050 Hz mono); an unknown name
// gives a plain short tone.
WaveSound MakeEffect(std::string_view name);

}  // namespace makedata
