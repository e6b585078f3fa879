#pragma once
// Little-endian field packing over a fixed span. Records are stored field by
// field without gaps, whatever the in-memory layout; the caller sizes the span
// to the record, so a field past the end is a programming error (asserted)
// rather than something a file can cause.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

class PackedWriter {
 public:
  explicit PackedWriter(std::span<uint8_t> out) : out_(out) {}

  void u8(uint8_t v) { put(v, 1); }
  void u16(uint16_t v) { put(v, 2); }
  void i32(int32_t v) { put(static_cast<uint32_t>(v), 4); }
  void u64(uint64_t v) { put(v, 8); }
  void bytes(std::span<const uint8_t> v) {
    assert(pos_ + v.size() <= out_.size());
    if (!v.empty()) std::memcpy(out_.data() + pos_, v.data(), v.size());
    pos_ += v.size();
  }
  size_t position() const { return pos_; }

 private:
  void put(uint64_t v, int n) {
    assert(pos_ + static_cast<size_t>(n) <= out_.size());
    for (int i = 0; i < n; ++i) out_[pos_++] = static_cast<uint8_t>(v >> (8 * i));
  }
  std::span<uint8_t> out_;
  size_t pos_ = 0;
};

class PackedReader {
 public:
  explicit PackedReader(std::span<const uint8_t> in) : in_(in) {}

  uint8_t u8() { return static_cast<uint8_t>(get(1)); }
  uint16_t u16() { return static_cast<uint16_t>(get(2)); }
  int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(get(4))); }
  uint64_t u64() { return get(8); }
  void bytes(std::span<uint8_t> v) {
    assert(pos_ + v.size() <= in_.size());
    if (!v.empty()) std::memcpy(v.data(), in_.data() + pos_, v.size());
    pos_ += v.size();
  }
  void skip(size_t n) {
    assert(pos_ + n <= in_.size());
    pos_ += n;
  }
  size_t position() const { return pos_; }

 private:
  uint64_t get(int n) {
    assert(pos_ + static_cast<size_t>(n) <= in_.size());
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(in_[pos_++]) << (8 * i);
    return v;
  }
  std::span<const uint8_t> in_;
  size_t pos_ = 0;
};
