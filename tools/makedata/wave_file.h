#pragma once
// RIFF WAVE files: the writer the data tool makes the effect sounds with
// (plain 16-bit PCM), and the reader of `check` and `dump`, which takes
// exactly the files the game's own reader takes.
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
  int bitsPerSample = 16;        // as the file stores them; the samples are 16-bit whatever it is
};

// "RIFF", "WAVE", a 16-byte "fmt " chunk (format tag 1) and one "data" chunk.
std::vector<uint8_t> MakeWaveFile(const WaveSound& sound);

// The sound of a WAVE file the game plays (engine/riff_wave.h: 8-bit or
// 16-bit PCM, one or two channels); nothing, and the reason in `error`, when
// the game refuses it.
std::optional<WaveSound> ReadWaveFile(std::span<const uint8_t> file, std::string* error = nullptr);

}  // namespace makedata
