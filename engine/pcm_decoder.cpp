/*
 * Resets the fields that decoders share and describes an open stream as a PCM wave format.
 */
#include "engine/pcm_decoder.h"

#include <cstring>

namespace nobra {

void PCMDecoder::Close() {
  // Cleared too, so a caller sets looping again after reopening.
  loop = 0;
  opened = 0;
  std::memset(name, 0, sizeof name);
  channels = 0;
  sampleRate = 0;
  bitsPerSample = 0;
  loopStart = 0.0;
}

bool PCMDecoder::GetWaveFormat(WaveFormat& out) const {
  if (!opened) return false;
  out = WaveFormat{};
  out.formatTag = kWaveFormatPcm;
  out.channels = static_cast<uint16_t>(channels);
  out.samplesPerSec = static_cast<uint32_t>(sampleRate);
  out.bitsPerSample = static_cast<uint16_t>(bitsPerSample);
  // 16-bit stereo at 44100 Hz gives 4 bytes a frame, 176400 a second.
  out.blockAlign = static_cast<uint16_t>(bitsPerSample * channels / 8);
  out.avgBytesPerSec = out.blockAlign * out.samplesPerSec;
  return true;
}

}  // namespace nobra
