/*
 * Validates a RIFF WAVE image in memory and returns its format with a view of the samples, copying
 * none of them. ParseWave walks the chunks with findChunk, and the position reached by the format
 * search carries over to the data search, so a data chunk ahead of the format chunk is not found.
 * The first check that fails ends the parse with its reason.
 */
#include "engine/riff_wave.h"

#include <cstring>

namespace nobra {

namespace {

// The top byte is widened to unsigned first: as an int, a value of 0x80 or more would shift into
// the sign bit.
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct Chunk {
  size_t body = 0;
  uint32_t size = 0;
};

// Cut means the wanted chunk is there but overruns the end; an unwanted chunk that overruns ends
// the search as Missing.
enum class Search { Found, Missing, Cut };

// Looks for the chunk with the id from pos on, up to end; pos is left after
// the chunk found.
Search findChunk(std::span<const uint8_t> bytes, size_t& pos, size_t end, const char* id, Chunk& out) {
  // Padding can leave pos one past end, where end - pos would wrap around, so pos < end is tested
  // first. The 8 bytes are the chunk's id and size.
  while (pos < end && end - pos >= 8) {
    uint32_t size = le32(&bytes[pos + 4]);
    size_t body = pos + 8;
    bool fits = size <= end - body;
    if (std::memcmp(&bytes[pos], id, 4) == 0) {
      if (!fits) return Search::Cut;
      out = {body, size};
      pos = body + size + (size & 1);
      return Search::Found;
    }
    if (!fits) return Search::Missing;
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return Search::Missing;
}

}  // namespace

std::optional<WaveFile> ParseWave(std::span<const uint8_t> bytes, const char** why) {
  auto refuse = [why](const char* reason) -> std::optional<WaveFile> {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0)
    return refuse("not a RIFF WAVE file");
  // Added in 64 bits, since a size field near 4 GiB would wrap to a tiny end. The smaller of this
  // and the real length bounds both searches.
  uint64_t riffEnd = uint64_t{le32(&bytes[4])} + 8;
  size_t end = riffEnd < bytes.size() ? static_cast<size_t>(riffEnd) : bytes.size();
  size_t pos = 12;

  Chunk fmt;
  if (const Search found = findChunk(bytes, pos, end, "fmt ", fmt); found != Search::Found)
    return refuse(found == Search::Cut ? "format chunk runs past the end of the file" : "no format chunk");
  if (fmt.size != 16 && fmt.size != 18 && fmt.size != 40) return refuse("format chunk of unexpected size");
  const uint8_t* f = &bytes[fmt.body];
  WaveFormat format;
  format.formatTag = le16(f);
  format.channels = le16(f + 2);
  format.samplesPerSec = le32(f + 4);
  format.avgBytesPerSec = le32(f + 8);
  format.blockAlign = le16(f + 12);
  format.bitsPerSample = le16(f + 14);
  // A 16-byte chunk stops before this field.
  format.extraBytes = fmt.size >= 18 ? le16(f + 16) : 0;
  if (format.formatTag != kWaveFormatPcm) return refuse("not PCM");
  if (format.channels != 1 && format.channels != 2) return refuse("neither one channel nor two");
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return refuse("neither 8-bit nor 16-bit samples");
  if (format.samplesPerSec == 0 || format.samplesPerSec > 384000) return refuse("sample rate out of range");
  if (format.blockAlign != format.channels * format.bitsPerSample / 8)
    return refuse("block align does not match the channels and sample size");

  Chunk data;
  if (const Search found = findChunk(bytes, pos, end, "data", data); found != Search::Found)
    return refuse(found == Search::Cut ? "data chunk runs past the end of the file"
                                       : "no data chunk after the format chunk");
  if (data.size < format.blockAlign) return refuse("no whole sample in the data");
  if (data.size > platform::audio::kMaxBufferBytes) return refuse("more data than a sound buffer takes");
  return WaveFile{format, bytes.subspan(data.body, data.size)};
}

}  // namespace nobra
