#include "core/resources/load_texture.h"

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/resources/picture_container.h"
#include "engine/graphics.h"
#include "platform/files.h"

namespace {

constexpr int32_t kReservedSlots = 3;

struct Prefetched {
  std::string path;
  bool ready = false;
  nobra::DecodedPicture picture;
  std::thread worker;  // writes only this entry; joined before it is read
};

// Only start-up and display resets prefetch, from the main thread. The table
// is not resized while workers run, so their entries stay put.
std::vector<Prefetched> prefetched;

bool IsContainer(std::string_view path) { return path.find(".spd") != std::string_view::npos; }

std::optional<std::vector<uint8_t>> ReadPicture(std::string_view path) {
  if (!IsContainer(path)) return platform::files::readAll(path, nobra::kMaxPictureBytes);
  auto file = platform::files::readAll(path, kPictureBufferSize + kPictureKeySize);
  if (!file) return std::nullopt;
  return UnpackPictureContainer(*file);
}

void WaitFor(Prefetched& p) {
  if (p.worker.joinable()) p.worker.join();
}

bool PrefetchingThese(std::span<const char* const> paths) {
  if (prefetched.size() != paths.size()) return false;
  for (size_t i = 0; i < paths.size(); ++i)
    if (prefetched[i].path != paths[i]) return false;
  return true;
}

nobra::DecodedPicture* TakePrefetched(std::string_view path) {
  for (Prefetched& p : prefetched) {
    if (p.path != path) continue;
    WaitFor(p);
    if (p.ready) {
      p.ready = false;
      return &p.picture;
    }
  }
  return nullptr;
}

}  // namespace

void PrefetchPictures(std::span<const char* const> paths) {
  if (PrefetchingThese(paths)) return;
  DiscardPrefetchedPictures();
  prefetched = std::vector<Prefetched>(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    Prefetched& entry = prefetched[i];
    entry.path = paths[i];
    entry.worker = std::thread([&entry] {
      if (auto bytes = ReadPicture(entry.path)) entry.ready = nobra::DecodePicture(*bytes, entry.picture);
    });
  }
}

void WaitForPrefetchedPictures() {
  for (Prefetched& p : prefetched) WaitFor(p);
}

void DiscardPrefetchedPictures() {
  WaitForPrefetchedPictures();
  prefetched.clear();
}

int32_t LoadTexture(int32_t slot, std::string_view path, int32_t mipLevels) {
  using namespace nobra;
  const bool slotInRange = slot >= 0 && slot < static_cast<int32_t>(Graphics.textureSlots.size());
  const uint32_t mips = mipLevels < 0 ? 1u : static_cast<uint32_t>(mipLevels);
  if (DecodedPicture* picture = TakePrefetched(path)) {
    if (slot < kReservedSlots || !slotInRange) return E_FAIL;
    return LoadTextureDecoded(Graphics.textureSlots[static_cast<size_t>(slot)], *picture, Graphics.colorKey, mips);
  }
  if (path.find(".spd") == std::string_view::npos) {
    if (slot < kReservedSlots || !slotInRange) return E_FAIL;
    return LoadTextureFile(Graphics.textureSlots[static_cast<size_t>(slot)], path, Graphics.colorKey, mips);
  }

  // A container is read and unscrambled before its slot is looked at, so a
  // reserved slot costs the same reading as any other.
  std::optional<std::vector<uint8_t>> image;
  if (auto file = platform::files::readAll(path, kPictureBufferSize + kPictureKeySize))
    image = UnpackPictureContainer(*file);
  if (slot < kReservedSlots || !slotInRange) return E_FAIL;
  // A container that is missing, shorter than its key or larger than the
  // picture buffer leaves the slot empty, as a failed load from memory would.
  TextureSlot& target = Graphics.textureSlots[static_cast<size_t>(slot)];
  ReleaseTexture(target);
  if (!image) return E_FAIL;
  return LoadTextureMemory(target, image->data(), static_cast<uint32_t>(image->size()), Graphics.colorKey, mips);
}
