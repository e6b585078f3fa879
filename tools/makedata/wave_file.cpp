#include "tools/makedata/wave_file.h"

#include <cstring>

#include "tools/makedata/byte_io.h"

namespace makedata {

std::vector<uint8_t> MakeWaveFile(const WaveSound& sound) {
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  const uint32_t blockAlign = static_cast<uint32_t>(sound.channels * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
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
  auto fail = [&](const char* why) -> std::optional<WaveSound> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");
  WaveSound sound;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= file.size()) {
    const uint8_t* tag = file.data() + pos;
    uint32_t size = GetU32(file, pos + 4);
    pos += 8;
    if (size > file.size() - pos) return fail("chunk runs past the end of the file");
    if (std::memcmp(tag, "fmt ", 4) == 0) {
      if (size != 16 && size != 18) return fail("format chunk of unexpected size");
      if (GetU16(file, pos) != 1) return fail("not PCM");
      sound.channels = GetU16(file, pos + 2);
      sound.sampleRate = static_cast<int>(GetU32(file, pos + 4));
      if (GetU16(file, pos + 14) != 16) return fail("not 16-bit samples");
      if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate < 1000 || sound.sampleRate > 192000)
        return fail("channels or sample rate out of range");
      if (GetU16(file, pos + 12) != sound.channels * 2) return fail("block align does not match the channels");
      haveFormat = true;
    } else if (std::memcmp(tag, "data", 4) == 0) {
      if (!haveFormat) return fail("data before the format chunk");
      if (size % (2u * static_cast<uint32_t>(sound.channels)) != 0) return fail("data is not whole frames");
      sound.samples.resize(size / 2);
      for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = static_cast<int16_t>(GetU16(file, pos + 2 * i));
      return sound;
    }
    pos += size + (size & 1);
  }
  return fail(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace makedata
