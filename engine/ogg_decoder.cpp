#include "engine/ogg_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace nobra {

namespace {

constexpr uint32_t kReadPiece = 4096;
constexpr int kMaxReadErrors = 8;

size_t readFile(void* ptr, size_t size, size_t count, void* source) {
  return std::fread(ptr, size, count, static_cast<std::FILE*>(source));
}
int seekFile(void* source, ogg_int64_t offset, int whence) {
  return fseeko(static_cast<std::FILE*>(source), static_cast<off_t>(offset), whence);
}
int closeFile(void* source) { return std::fclose(static_cast<std::FILE*>(source)); }
long tellFile(void* source) { return static_cast<long>(ftello(static_cast<std::FILE*>(source))); }

constexpr ov_callbacks kFileCallbacks = {readFile, seekFile, closeFile, tellFile};

}  // namespace

OggDecoder::OggDecoder(std::string_view path, double start) {
  loopStart = start;
  Open(path, start);
}

OggDecoder::~OggDecoder() { OggDecoder::Close(); }

bool OggDecoder::Open(std::string_view path, double start) {
  Close();
  std::FILE* file = platform::files::openRead(path);
  if (file == nullptr) return false;
  if (ov_open_callbacks(file, &vf_, nullptr, 0, kFileCallbacks) != 0) {
    std::fclose(file);
    vf_ = OggVorbis_File{};
    return false;
  }
  const vorbis_info* info = ov_info(&vf_, -1);
  if (info == nullptr || info->channels < 1 || info->rate < 1) {
    ov_clear(&vf_);
    vf_ = OggVorbis_File{};
    return false;
  }
  size_t n = std::min(path.size(), sizeof name - 1);
  std::memcpy(name, path.data(), n);
  name[n] = '\0';
  channels = info->channels;
  sampleRate = static_cast<int32_t>(info->rate);
  bitsPerSample = 16;
  loopStart = start;
  opened = 1;
  return true;
}

void OggDecoder::Close() {
  if (opened) ov_clear(&vf_);
  vf_ = OggVorbis_File{};
  PCMDecoder::Close();
}

bool OggDecoder::Read(uint8_t* buffer, uint32_t bytes, uint32_t* written, uint8_t* ended) {
  if (!opened) return false;
  if (buffer == nullptr) {
    if (ended != nullptr) *ended = 1;
    if (written != nullptr) *written = 0;
    return false;
  }
  if (ended != nullptr) *ended = 0;
  std::memset(buffer, 0, bytes);
  const uint32_t frame = std::max<uint32_t>(1, static_cast<uint32_t>(bitsPerSample * channels / 8));
  uint32_t total = 0;
  int errors = 0;
  bool jumped = false;
  bool fromTop = false;
  uint32_t sinceJump = 0;
  while (total < bytes) {
    uint32_t want = std::min(kReadPiece, bytes - total);
    want -= want % frame;  // the decoder hands out whole frames only
    if (want == 0) break;
    int link = 0;
    long got = ov_read(&vf_, reinterpret_cast<char*>(buffer + total), static_cast<int>(want), 0, 2, 1, &link);
    if (got > 0) {
      total += static_cast<uint32_t>(got);
      sinceJump += static_cast<uint32_t>(got);
      errors = 0;
      continue;
    }
    if (got < 0) {
      if (++errors >= kMaxReadErrors) break;
      continue;
    }
    if (!loop) {
      if (ended != nullptr) *ended = 1;
      break;
    }
    if (jumped && sinceJump == 0) {
      if (fromTop) {  // nothing even from the top: an empty stream
        if (ended != nullptr) *ended = 1;
        break;
      }
      fromTop = true;
    }
    if (fromTop || ov_time_seek(&vf_, loopStart) != 0) {
      fromTop = true;
      if (ov_time_seek(&vf_, 0.0) != 0) {
        if (ended != nullptr) *ended = 1;
        break;
      }
    }
    jumped = true;
    sinceJump = 0;
  }
  if (written != nullptr) *written = total;
  return true;
}

int64_t OggDecoder::GetLengthBytes() {
  if (!opened) return 0;
  ogg_int64_t samples = ov_pcm_total(&vf_, -1);
  const int64_t frameBytes = int64_t{bitsPerSample} * channels / 8;
  if (samples < 0 || frameBytes <= 0) return 0;
  if (samples > INT64_MAX / frameBytes) return INT64_MAX;  // a damaged length; no buffer is that large
  return samples * frameBytes;
}

void OggDecoder::Rewind() {
  if (opened) ov_time_seek(&vf_, 0.0);
}

void OggDecoder::SetLoopStart(double seconds) { loopStart = seconds; }

}  // namespace nobra
