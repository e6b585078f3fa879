#pragma once
// Little-endian byte helpers for the tool's writers and readers. Getters take
// offsets the caller has already checked against the span.
#include <cstdint>
#include <span>
#include <vector>

namespace makedata {

inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, static_cast<uint16_t>(v));
  PutU16(out, static_cast<uint16_t>(v >> 16));
}
inline void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
inline uint16_t GetU16(std::span<const uint8_t> in, size_t at) {
  return static_cast<uint16_t>(in[at] | (in[at + 1] << 8));
}
inline uint32_t GetU32(std::span<const uint8_t> in, size_t at) {
  return GetU16(in, at) | (static_cast<uint32_t>(GetU16(in, at + 2)) << 16);
}

}  // namespace makedata
