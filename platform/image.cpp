#include "platform/image.h"

#include <climits>
#include <cstring>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform::image {

namespace {

bool sizeOk(size_t bytes) { return bytes > 0 && bytes <= static_cast<size_t>(INT_MAX); }

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

uint32_t bigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

// Every chunk up to IEND lies inside the bytes. The decoder grows its
// buffer to a chunk's stated length before it finds the data missing, so a
// forged length would cost gigabytes (and seconds) before the refusal.
bool chunksFit(std::span<const uint8_t> bytes) {
  constexpr size_t kSignature = 8, kFraming = 12;  // length, type, CRC
  size_t pos = kSignature;
  while (bytes.size() - pos >= kFraming) {
    const uint32_t length = bigEndian32(&bytes[pos]);
    if (length > bytes.size() - pos - kFraming) return false;
    if (std::memcmp(&bytes[pos + 4], "IEND", 4) == 0) return true;
    pos += kFraming + length;
  }
  return true;  // a cut file: the decoder refuses it on its own
}

}  // namespace

bool readInfo(std::span<const uint8_t> bytes, int& width, int& height) {
  if (!sizeOk(bytes.size())) return false;
  int w = 0, h = 0, channels = 0;
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) == 0) return false;
  if (!chunksFit(bytes)) return false;
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return false;
  width = w;
  height = h;
  return true;
}

bool decode(std::span<const uint8_t> bytes, Image& out) {
  int w = 0, h = 0;
  if (!readInfo(bytes, w, h)) return false;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (pixels == nullptr) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return true;
}

void applyColorKey(Image& image, uint32_t argbKey) {
  if (argbKey == 0) return;
  const uint8_t key[4] = {static_cast<uint8_t>(argbKey >> 16), static_cast<uint8_t>(argbKey >> 8),
                          static_cast<uint8_t>(argbKey), static_cast<uint8_t>(argbKey >> 24)};
  for (size_t i = 0; i + 4 <= image.rgba.size(); i += 4) {
    if (std::memcmp(&image.rgba[i], key, 4) == 0) std::memset(&image.rgba[i], 0, 4);
  }
}

std::vector<uint8_t> encodePng(int width, int height, std::span<const uint8_t> rgba) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return out;
  stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

bool writePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgba) {
  std::vector<uint8_t> bytes = encodePng(width, height, rgba);
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace platform::image
