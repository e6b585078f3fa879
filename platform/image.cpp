#include "platform/image.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/memory.h"

namespace platform::image::detail {

// The decoder's large buffers (the unpacked rows, the picture) are written
// through from start to end: their pages are asked for at once instead of
// one page fault at a time.
constexpr size_t kPopulateFrom = size_t{1} << 16;

inline void* populated(void* block, size_t bytes) {
  if (block != nullptr && bytes >= kPopulateFrom) memory::populate(block, bytes);
  return block;
}
inline void* allocate(size_t bytes) { return populated(std::malloc(bytes), bytes); }
inline void* reallocate(void* block, size_t bytes) { return populated(std::realloc(block, bytes), bytes); }

}  // namespace platform::image::detail

#define STBI_MALLOC(bytes) platform::image::detail::allocate(bytes)
#define STBI_REALLOC(block, bytes) platform::image::detail::reallocate(block, bytes)
#define STBI_FREE(block) std::free(block)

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

// Deflate packs at most about 1032 bytes into one; a file whose image data
// could not unpack to the rows its header promises is refused before the
// decoder allocates them (a 90-byte file can promise 256 MB).
constexpr uint64_t kMaxDeflateRatio = 1100;

// Rows the header promises, as stored before filtering; 0 when unknown.
uint64_t promisedRawBytes(std::span<const uint8_t> ihdr) {
  if (ihdr.size() < 13) return 0;
  const uint64_t width = bigEndian32(&ihdr[0]), height = bigEndian32(&ihdr[4]);
  const uint8_t depth = ihdr[8], colourType = ihdr[9];
  const uint64_t channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  return height * (1 + (width * channels * depth + 7) / 8);
}

// Every chunk up to IEND lies inside the bytes, and the image data could
// hold what the header promises. The decoder grows its buffers to a stated
// length before it finds the data missing, so a forged one would cost
// gigabytes (and seconds) before the refusal. An empty IDAT before the first
// one with data is refused too: the decoder would copy it into a buffer it
// has not made yet.
bool chunksFit(std::span<const uint8_t> bytes) {
  constexpr size_t kSignature = 8, kHeader = 8, kFraming = 12;  // length and type; and CRC
  size_t pos = kSignature;
  uint64_t promised = 0, imageData = 0;
  // A chunk's length and type are enough to tell whether its data and CRC
  // fit; a file cut inside a chunk header is left to the decoder.
  while (bytes.size() - pos >= kHeader) {
    const uint32_t length = bigEndian32(&bytes[pos]);
    if (uint64_t{length} + kFraming > bytes.size() - pos) return false;
    const uint8_t* type = &bytes[pos + 4];
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "IHDR", 4) == 0) promised = promisedRawBytes(bytes.subspan(pos + 8, length));
    if (std::memcmp(type, "IDAT", 4) == 0) {
      if (length == 0 && imageData == 0) return false;
      imageData += length;
    }
    pos += kFraming + length;
  }
  return imageData == 0 || imageData * kMaxDeflateRatio >= promised;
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
  const size_t size = static_cast<size_t>(w) * h * 4;
  out.rgba.clear();
  out.rgba.reserve(size);
  detail::populated(out.rgba.data(), size);
  out.rgba.assign(pixels, pixels + size);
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
