#pragma once
// Ogg Vorbis files decoded to 16-bit signed little-endian interleaved PCM.
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>

#include "engine/pcm_decoder.h"

namespace nobra {

// How many bytes from the start of an Ogg file (from where the file stands)
// the decoder may read: the whole, intact pages of its first link, and of the
// links after it up to the first one it could not go on into. 0 when no page
// begins the file.
struct OggLinks {
  int64_t firstLink = 0;
  int64_t allLinks = 0;
};
OggLinks ScanOggLinks(std::FILE* file);

class OggDecoder final : public PCMDecoder {
 public:
  // An object whose file failed to open exists with `opened` 0.
  OggDecoder(std::string_view path, double loopStart);
  ~OggDecoder() override;

  // A hole in the stream counts as nothing read; after a few in a row the
  // rest of the buffer stays silent, so a damaged stream never spins. Any
  // other failure of the decoder ends the stream for good: the library must
  // not be asked again once it has failed (it would decode with a half-built
  // state). A loop start that gives no samples loops from the top, and a
  // stream that is empty even there ends.
  bool Read(uint8_t* buffer, uint32_t bytes, uint32_t* written, uint8_t* ended) override;
  int64_t GetLengthBytes() override;
  void Rewind() override;
  // Refuses a file whose headers the library reads but cannot build a
  // decoder from (a damaged codebook, say): its first packet is decoded
  // here, so such music is refused like any unreadable file.
  bool Open(std::string_view path, double loopStart) override;
  void SetLoopStart(double seconds) override;
  void Close() override;

 private:
  OggVorbis_File vf_{};
  bool broken_ = false;  // the library failed: nothing more is asked of it
};

}  // namespace nobra
