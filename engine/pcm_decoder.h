#pragma once
// A source of 16-bit PCM that can loop back to a start point.
//
// Read fills the whole buffer: what the stream cannot give (it ended without
// looping, or failed) is silence. With `loop` set the stream continues from
// `loopStart` seconds after its last sample. `loop` is written by the main
// thread and read by a stream's refill thread.
#include <atomic>
#include <cstdint>
#include <string_view>

#include "engine/wave_format.h"

namespace nobra {

class PCMDecoder {
 public:
  PCMDecoder() = default;
  PCMDecoder(const PCMDecoder&) = delete;
  PCMDecoder& operator=(const PCMDecoder&) = delete;
  virtual ~PCMDecoder() = default;

  // written and ended may be null.
  virtual bool Read(uint8_t* buffer, uint32_t bytes, uint32_t* written, uint8_t* ended) = 0;
  virtual int64_t GetLengthBytes() = 0;
  virtual void Rewind() = 0;
  // path is a game path (platform::files).
  virtual bool Open(std::string_view path, double loopStart) = 0;
  virtual void SetLoopStart(double seconds) = 0;
  virtual void Close();

  // False when no stream is open.
  bool GetWaveFormat(WaveFormat& out) const;

  std::atomic<uint8_t> loop = 0;
  uint8_t opened = 0;
  char name[256] = {};  // the open path, cut to 255 bytes
  int32_t channels = 0;
  int32_t sampleRate = 0;
  int32_t bitsPerSample = 0;
  double loopStart = 0.0;
};

}  // namespace nobra
