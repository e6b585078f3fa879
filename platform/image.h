#pragma once
// Picture files: PNG (and the other formats the decoder knows) to RGBA8, and
// RGBA8 to PNG for screenshots and render tests.
//
// Decoding takes bytes from outside the program: sizes come from the file's
// header and chunks, and are checked (kMaxImageSide, the file's own length)
// before anything is allocated.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace platform::image {

constexpr int kMaxImageSide = 8192;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // top row first
};

// Size from the header; false when the bytes are no picture we know, or when
// a chunk claims more bytes than the file holds (checked before any decoding,
// which would first grow its buffer to the claim).
bool readInfo(std::span<const uint8_t> bytes, int& width, int& height);
bool decode(std::span<const uint8_t> bytes, Image& out);
// Pixels whose colour (alpha included) equals the ARGB key become transparent
// black; a key of 0 leaves the picture alone.
void applyColorKey(Image& image, uint32_t argbKey);

bool writePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgba);
std::vector<uint8_t> encodePng(int width, int height, std::span<const uint8_t> rgba);

}  // namespace platform::image
