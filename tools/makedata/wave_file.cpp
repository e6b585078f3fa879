/*
 * Writes 16-bit PCM sounds as RIFF WAVE bytes and reads WAVE bytes back into the same structure.
 * The writer lays out a fixed 44-byte header followed by the samples, while the reader leaves
 * parsing to the engine and only converts the data it is handed.
 */
#include "tools/makedata/wave_file.h"

#include <cstring>

#include "engine/riff_wave.h"
#include "tools/makedata/byte_io.h"

namespace makedata {

std::vector<uint8_t> MakeWaveFile(const WaveSound& sound) {
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  const uint32_t blockAlign = static_cast<uint32_t>(sound.channels * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, static_cast<uint16_t>(sound.channels));
  PutU32(out, static_cast<uint32_t>(sound.sampleRate));
  PutU32(out, static_cast<uint32_t>(sound.sampleRate) * blockAlign);
  PutU16(out, static_cast<uint16_t>(blockAlign));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (int16_t s : sound.samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

std::optional<WaveSound> ReadWaveFile(std::span<const uint8_t> file, std::string* error) {
  const char* why = nullptr;
  const std::optional<nobra::WaveFile> wave = nobra::ParseWave(file, &why);
  if (!wave) {
    if (error) *error = why;
    return std::nullopt;
  }
  WaveSound sound;
  sound.channels = wave->format.channels;
  sound.sampleRate = static_cast<int>(wave->format.samplesPerSec);
  sound.bitsPerSample = wave->format.bitsPerSample;
  const std::span<const uint8_t> data = wave->data;
  // Whole frames only: the bytes of a last frame cut short play as nothing.
  const size_t frames = data.size() / wave->format.blockAlign;
  sound.samples.resize(frames * static_cast<size_t>(sound.channels));
  // Eight-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes
  // 32512. Sixteen-bit ones are taken as they are.
  for (size_t i = 0; i < sound.samples.size(); ++i)
    sound.samples[i] = sound.bitsPerSample == 8 ? static_cast<int16_t>((data[i] - 128) * 256)
                                                : static_cast<int16_t>(GetU16(data, 2 * i));
  return sound;
}

}  // namespace makedata
