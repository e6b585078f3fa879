#pragma once
// Ogg Vorbis files decoded to 16-bit signed little-endian interleaved PCM.
#include <vorbis/vorbisfile.h>

#include "engine/pcm_decoder.h"

namespace nobra {

class OggDecoder final : public PCMDecoder {
 public:
  // An object whose file failed to open exists with `opened` 0.
  OggDecoder(std::string_view path, double loopStart);
  ~OggDecoder() override;

  // A negative read result (a hole, a bad link) counts as nothing read; after
  // a few in a row the rest of the buffer stays silent, so a damaged stream
  // never spins. A loop start that gives no samples loops from the top, and a
  // stream that is empty even there ends.
  bool Read(uint8_t* buffer, uint32_t bytes, uint32_t* written, uint8_t* ended) override;
  int64_t GetLengthBytes() override;
  void Rewind() override;
  bool Open(std::string_view path, double loopStart) override;
  void SetLoopStart(double seconds) override;
  void Close() override;

 private:
  OggVorbis_File vf_{};
};

}  // namespace nobra
