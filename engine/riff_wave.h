#pragma once
// RIFF WAVE files: the "fmt " chunk and the "data" chunk that follows it.
//
// Only plain PCM is accepted: a format chunk of 16, 18 or 40 bytes with tag 1,
// 1 or 2 channels of 8 or 16 bits and a consistent block size. Every chunk
// must lie inside the file; a missing or cut "data" chunk, an empty one or a
// damaged header refuses the whole file.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/wave_format.h"

namespace nobra {

struct WaveFile {
  WaveFormat format;
  std::span<const uint8_t> data;  // points into the bytes given to ParseWave
};

// Nothing when the file is refused, with the reason in `why` when given.
std::optional<WaveFile> ParseWave(std::span<const uint8_t> bytes, const char** why = nullptr);

}  // namespace nobra
