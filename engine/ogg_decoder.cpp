#include "engine/ogg_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/unusable_file.h"
#include "platform/files.h"

namespace nobra {

namespace {

constexpr uint32_t kReadPiece = 4096;
constexpr int kMaxReadErrors = 8;
constexpr size_t kScanPiece = 64 * 1024;
// Streams side by side in one link (music has one): more end the run of pages.
constexpr size_t kMaxLinkStreams = 16;

// The decoder sees the file only up to the end of the run of pages it is
// given.
struct PagedFile {
  std::FILE* file;
  int64_t end;
  int64_t pos = 0;
};

}  // namespace

namespace {

// The header packets of one link's first stream, checked as the decoder
// would read them, down to building the decoder from them.
class LinkHeaders {
 public:
  explicit LinkHeaders(int serial) : serial_(serial) {
    ogg_stream_init(&stream_, serial);
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~LinkHeaders() {
    ogg_stream_clear(&stream_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  LinkHeaders(const LinkHeaders&) = delete;
  LinkHeaders& operator=(const LinkHeaders&) = delete;

  void Feed(ogg_page& page) {
    if (failed_ || headers_ == 3 || ogg_page_serialno(&page) != serial_) return;
    if (ogg_stream_pagein(&stream_, &page) != 0) {
      failed_ = true;
      return;
    }
    ogg_packet packet;
    while (headers_ < 3 && !failed_) {
      const int got = ogg_stream_packetout(&stream_, &packet);
      if (got == 0) return;
      if (got < 0 || vorbis_synthesis_headerin(&info_, &comment_, &packet) != 0) failed_ = true;
      ++headers_;
    }
    if (!failed_ && headers_ == 3) {
      vorbis_dsp_state dsp;
      if (vorbis_synthesis_init(&dsp, &info_) != 0) {
        failed_ = true;
        return;
      }
      vorbis_dsp_clear(&dsp);
    }
  }
  bool Sound() const { return !failed_ && headers_ == 3; }
  bool SameFormat(const LinkHeaders& other) const {
    return info_.channels == other.info_.channels && info_.rate == other.info_.rate;
  }

 private:
  int serial_;
  ogg_stream_state stream_{};
  vorbis_info info_{};
  vorbis_comment comment_{};
  int headers_ = 0;
  bool failed_ = false;
};

}  // namespace

// A link is the streams whose first pages open it; a chained file is links
// one after another. Opening a seekable stream looks for the last page
// backwards from the end, and over megabytes of trailing junk that search
// takes minutes; bounded by the pages, opening costs no more than reading the
// music once. A page that fits no link (a stray page, bytes that begin no
// page) ends the run. A later link ends it too unless its headers are whole,
// build a decoder and have the first link's channels and rate: seeing a link
// with damaged headers, the library refuses the whole file and keeps what it
// had allocated for the search, and a link of another format would play as
// noise through the first one's output.
OggLinks ScanOggLinks(std::FILE* file) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  OggLinks links;
  std::vector<int> serials;  // the current link's streams
  std::unique_ptr<LinkHeaders> first;
  std::unique_ptr<LinkHeaders> current;
  bool inFirstLink = true;
  bool pastFirstPages = false;
  int64_t end = 0;
  // The link that just ended counts when the decoder can go on into it; the
  // first one is the library's to judge.
  auto closeLink = [&] {
    if (inFirstLink) {
      links.firstLink = links.allLinks = end;
      if (current && current->Sound()) first = std::move(current);
      inFirstLink = false;
      return true;
    }
    if (!first || !current || !current->Sound() || !current->SameFormat(*first)) return false;
    links.allLinks = end;
    return true;
  };
  bool done = false;
  bool refused = false;
  while (!done) {
    char* buffer = ogg_sync_buffer(&sync, kScanPiece);
    const size_t got = buffer ? std::fread(buffer, 1, kScanPiece, file) : 0;
    ogg_sync_wrote(&sync, static_cast<long>(got));
    ogg_page page;
    long n = 0;
    while ((n = ogg_sync_pageseek(&sync, &page)) > 0) {
      const int serial = ogg_page_serialno(&page);
      const bool bos = ogg_page_bos(&page) != 0;
      const bool known = std::find(serials.begin(), serials.end(), serial) != serials.end();
      if (bos && pastFirstPages && !known) {  // the next link
        if (!closeLink()) {
          refused = done = true;
          break;
        }
        serials.clear();
        current.reset();
        pastFirstPages = false;
      }
      const bool opensAStream = bos && !pastFirstPages && !known && serials.size() < kMaxLinkStreams;
      if (!opensAStream && (!known || bos)) {
        done = true;
        break;
      }
      if (opensAStream) {
        serials.push_back(serial);
        if (!current) current = std::make_unique<LinkHeaders>(serial);
      }
      current->Feed(page);
      pastFirstPages = !opensAStream;
      end += n;
    }
    done = done || n < 0 || got == 0;  // n < 0: bytes that begin no page
  }
  if (!refused) closeLink();
  ogg_sync_clear(&sync);
  return links;
}

namespace {

size_t readFile(void* ptr, size_t size, size_t count, void* source) {
  auto* f = static_cast<PagedFile*>(source);
  if (size == 0) return 0;
  const int64_t left = std::max<int64_t>(0, f->end - f->pos);
  const size_t n = std::fread(ptr, size, std::min<uint64_t>(count, static_cast<uint64_t>(left) / size), f->file);
  f->pos += static_cast<int64_t>(n * size);
  return n;
}
int seekFile(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<PagedFile*>(source);
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : f->end;
  const int64_t to = base + offset;
  if (to < 0 || to > f->end || fseeko(f->file, static_cast<off_t>(to), SEEK_SET) != 0) return -1;
  f->pos = to;
  return 0;
}
int closeFile(void* source) {
  auto* f = static_cast<PagedFile*>(source);
  const int result = std::fclose(f->file);
  delete f;
  return result;
}
long tellFile(void* source) { return static_cast<long>(static_cast<PagedFile*>(source)->pos); }

constexpr ov_callbacks kFileCallbacks = {readFile, seekFile, closeFile, tellFile};

// The library builds its decoder (the codebooks of the setup header among
// it) at the first decode. When that fails it reports it once; asking again
// finds the decoder marked built over codebooks it had already let go (a
// division by zero inside the library). So the first decode is made here,
// once, and the stream put back at its start (a damaged stream that will not
// seek plays on from where the probe left it, as its reads would anyway).
bool DecodesFirstPacket(OggVorbis_File& vf) {
  char probe[kReadPiece];
  for (int holes = 0; holes < kMaxReadErrors; ++holes) {
    int link = 0;
    const long got = ov_read(&vf, probe, sizeof probe, 0, 2, 1, &link);
    if (got == OV_HOLE) continue;
    if (got < 0) return false;
    if (got > 0) ov_pcm_seek(&vf, 0);
    return true;
  }
  return true;
}

}  // namespace

OggDecoder::OggDecoder(std::string_view path, double start) {
  loopStart = start;
  Open(path, start);
}

OggDecoder::~OggDecoder() { OggDecoder::Close(); }

bool OggDecoder::Open(std::string_view path, double start) {
  Close();
  std::FILE* file = platform::files::openRead(path);
  if (file == nullptr) return ReportUnusableFile(path, platform::files::exists(path) ? "unreadable" : "missing");
  const OggLinks links = ScanOggLinks(file);
  auto refuse = [&] {
    std::fprintf(stderr, "morvetalna: %.*s is not an Ogg Vorbis stream\n", static_cast<int>(path.size()), path.data());
    return false;
  };
  if (links.firstLink == 0) {
    std::fclose(file);
    return refuse();
  }
  // The whole chain when the library takes it, else its first link alone.
  auto* source = new PagedFile{file, links.allLinks};
  bool taken = fseeko(file, 0, SEEK_SET) == 0 && ov_open_callbacks(source, &vf_, nullptr, 0, kFileCallbacks) == 0;
  if (!taken && links.allLinks != links.firstLink) {
    vf_ = OggVorbis_File{};
    *source = PagedFile{file, links.firstLink};
    taken = fseeko(file, 0, SEEK_SET) == 0 && ov_open_callbacks(source, &vf_, nullptr, 0, kFileCallbacks) == 0;
  }
  if (!taken) {
    closeFile(source);
    vf_ = OggVorbis_File{};
    return refuse();
  }
  const vorbis_info* info = ov_info(&vf_, -1);
  if (info == nullptr || info->channels < 1 || info->rate < 1 || !DecodesFirstPacket(vf_)) {
    ov_clear(&vf_);
    vf_ = OggVorbis_File{};
    return refuse();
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
  broken_ = false;
  PCMDecoder::Close();
}

bool OggDecoder::Read(uint8_t* buffer, uint32_t bytes, uint32_t* written, uint8_t* ended) {
  if (!opened) return false;
  if (buffer == nullptr || broken_) {
    if (buffer != nullptr) std::memset(buffer, 0, bytes);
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
    if (got == OV_HOLE) {
      if (++errors >= kMaxReadErrors) break;
      continue;
    }
    if (got < 0) {
      broken_ = true;
      if (ended != nullptr) *ended = 1;
      break;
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
  if (opened && !broken_) ov_time_seek(&vf_, 0.0);
}

void OggDecoder::SetLoopStart(double seconds) { loopStart = seconds; }

}  // namespace nobra
