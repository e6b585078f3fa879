#pragma once
// Ogg page checksums set right over bytes changed by hand or by a fuzzer:
// a page whose checksum is wrong is dropped by the page reader, and the
// decoder behind it never sees the change.
#include <ogg/ogg.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace test {

// Every whole page from the start (and after any bytes that begin none) gets
// its checksum; a page cut short by the end of the bytes stays as it is.
inline void MendOggPageChecksums(std::span<uint8_t> file) {
  constexpr size_t kHeader = 27;
  size_t at = 0;
  while (at + kHeader <= file.size()) {
    if (std::memcmp(&file[at], "OggS", 4) != 0) {
      ++at;
      continue;
    }
    const size_t segments = file[at + 26];
    if (at + kHeader + segments > file.size()) break;
    size_t body = 0;
    for (size_t k = 0; k < segments; ++k) body += file[at + kHeader + k];
    const size_t header = kHeader + segments;
    if (at + header + body > file.size()) break;
    ogg_page page{file.data() + at, static_cast<long>(header), file.data() + at + header, static_cast<long>(body)};
    ogg_page_checksum_set(&page);
    at += header + body;
  }
}

}  // namespace test
