#include "core/resources/picture_container.h"

#include <algorithm>
#include <array>

void ScramblePictureBody(std::span<uint8_t> body, std::span<const uint8_t, kPictureKeySize> key) {
  std::array<uint8_t, kPictureKeySize> k;
  std::copy(key.begin(), key.end(), k.begin());
  for (size_t i = 0; i < body.size(); ++i) {
    if (i % kPictureKeySize == 0) {
      // Each byte shifts on its own; only byte 0's top bit comes round, into
      // the bottom of the last byte.
      bool carry = (k[0] & 0x80) != 0;
      for (uint8_t& b : k) b = static_cast<uint8_t>(b << 1);
      if (carry) k[kPictureKeySize - 1] |= 1;
    }
    body[i] ^= k[i % kPictureKeySize];
  }
}

std::optional<std::vector<uint8_t>> UnpackPictureContainer(std::span<const uint8_t> file) {
  if (file.size() < kPictureKeySize) return std::nullopt;
  size_t bodySize = file.size() - kPictureKeySize;
  if (bodySize > kPictureBufferSize) return std::nullopt;
  std::vector<uint8_t> body(file.begin() + kPictureKeySize, file.end());
  ScramblePictureBody(body, file.first<kPictureKeySize>());
  return body;
}

std::vector<uint8_t> PackPictureContainer(std::span<const uint8_t> image,
                                          std::span<const uint8_t, kPictureKeySize> key) {
  // Sized once and filled in place: growing a vector by an insert after its
  // first bytes gives GCC's -Warray-bounds a false alarm in an optimised build.
  std::vector<uint8_t> file(kPictureKeySize + image.size());
  std::copy(key.begin(), key.end(), file.begin());
  std::copy(image.begin(), image.end(), file.begin() + kPictureKeySize);
  ScramblePictureBody(std::span(file).subspan(kPictureKeySize), key);
  return file;
}
