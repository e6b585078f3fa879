#pragma once
// The PCM format record of WAVE files and decoders.
#include <cstdint>

#include "platform/audio.h"

namespace nobra {

constexpr uint16_t kWaveFormatPcm = 1;

struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraBytes = 0;
};

inline platform::audio::Format ToBufferFormat(const WaveFormat& f) {
  return {f.channels, f.samplesPerSec, f.bitsPerSample};
}

}  // namespace nobra
