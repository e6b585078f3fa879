#pragma once
// RIFF WAVE files of plain 16-bit PCM: the writer the data tool makes the
// effect sounds with, and a bounded reader for `check` and `dump`.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace makedata {

struct WaveSound {
  int channels = 1;
  int sampleRate = 22050;
  std::vector<int16_t> samples;  // interleaved
};

// "RIFF", "WAVE", a 16-byte "fmt " chunk (format tag 1) and one "data" chunk.
std::vector<uint8_t> MakeWaveFile(const WaveSound& sound);

// The sound of a WAVE file holding 16-bit PCM; nothing (and a reason in
// `error`) when the file is damaged or of another kind. Unknown chunks are
// skipped, chunk sizes are checked against the file.
std::optional<WaveSound> ReadWaveFile(std::span<const uint8_t> file, std::string* error = nullptr);

}  // namespace makedata
