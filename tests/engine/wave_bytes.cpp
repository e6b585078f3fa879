/*
 * Builds WAVE files in memory, byte by byte in little-endian order whatever the host. Format and
 * sample bodies are made first, then wrapped as chunks behind a RIFF header; PcmWave does both
 * steps for a plain file.
 */
#include "tests/engine/wave_bytes.h"

namespace test {

namespace {

void put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
  put16(v, static_cast<uint16_t>(x));
  put16(v, static_cast<uint16_t>(x >> 16));
}

}  // namespace

std::vector<uint8_t> FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, bool withExtra) {
  std::vector<uint8_t> v;
  // Bytes of one sample frame: 2 channels of 16 bits give 4, and at a rate of 44100 that is 176400
  // bytes a second.
  uint16_t block = static_cast<uint16_t>(channels * bits / 8);
  put16(v, tag);
  put16(v, channels);
  put32(v, rate);
  put32(v, rate * block);
  put16(v, block);
  put16(v, bits);
  if (withExtra) put16(v, 0);
  return v;
}

std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> v;
  for (int16_t s : samples) put16(v, static_cast<uint16_t>(s));
  return v;
}

std::vector<uint8_t> RiffWave(const std::vector<Chunk>& chunks) {
  std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
  for (const Chunk& c : chunks) {
    body.insert(body.end(), c.id.begin(), c.id.end());
    // A declared size other than UINT32_MAX is written as it is, even when it disagrees with the
    // body.
    put32(body, c.declaredSize == UINT32_MAX ? static_cast<uint32_t>(c.body.size()) : c.declaredSize);
    body.insert(body.end(), c.body.begin(), c.body.end());
    // The pad byte counts in the RIFF size but not in the chunk's own.
    if (c.body.size() % 2 != 0) body.push_back(0);
  }
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  put32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<uint8_t> PcmWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
  return RiffWave({{"fmt ", FmtBody(1, channels, rate, 16)}, {"data", Samples16(samples)}});
}

}  // namespace test
