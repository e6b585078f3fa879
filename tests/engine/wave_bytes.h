#pragma once
// WAVE files built in code.
#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct Chunk {
  std::string id;
  std::vector<uint8_t> body;
  uint32_t declaredSize = UINT32_MAX;  // UINT32_MAX: the body's size
};

// A 16- or 18-byte "fmt " body.
std::vector<uint8_t> FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, bool withExtra = false);
std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples);
// "RIFF" size "WAVE" and the chunks, each padded to an even size.
std::vector<uint8_t> RiffWave(const std::vector<Chunk>& chunks);
// A plain PCM WAVE file of 16-bit samples.
std::vector<uint8_t> PcmWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples);

}  // namespace test
