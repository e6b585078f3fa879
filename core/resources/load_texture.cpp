#include "core/resources/load_texture.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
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
  bool done = false;  // decoded or failed; set under the lock
  bool ready = false;
  nobra::DecodedPicture picture;
};

// Only start-up and display resets prefetch, from the main thread. A few
// workers take the pictures in load order, so the first to be loaded is the
// first decoded, and the rest of start-up keeps cores to run on. The entries
// are not resized while workers run; a worker writes only the entry it took,
// and the main thread reads one only after it is done.
struct Prefetch {
  std::vector<Prefetched> entries;
  std::vector<std::thread> workers;
  std::atomic<size_t> next{0};
  std::mutex lock;
  std::condition_variable finished;

  // A run that ends without discarding (a failed test) must not leave
  // workers running into the exit.
  ~Prefetch() {
    for (std::thread& t : workers) t.join();
  }
};
Prefetch prefetch;

bool IsContainer(std::string_view path) { return path.find(".spd") != std::string_view::npos; }

std::optional<std::vector<uint8_t>> ReadPicture(std::string_view path) {
  if (!IsContainer(path)) return platform::files::readAll(path, nobra::kMaxPictureBytes);
  auto file = platform::files::readAll(path, kPictureBufferSize + kPictureKeySize);
  if (!file) return std::nullopt;
  return UnpackPictureContainer(*file);
}

void Work() {
  for (size_t i; (i = prefetch.next++) < prefetch.entries.size();) {
    Prefetched& entry = prefetch.entries[i];
    bool ready = false;
    if (auto bytes = ReadPicture(entry.path)) ready = nobra::DecodePicture(*bytes, entry.picture);
    {
      std::lock_guard hold(prefetch.lock);
      entry.ready = ready;
      entry.done = true;
    }
    prefetch.finished.notify_all();
  }
}

void WaitFor(Prefetched& p) {
  std::unique_lock hold(prefetch.lock);
  prefetch.finished.wait(hold, [&] { return p.done; });
}

bool PrefetchingThese(std::span<const char* const> paths) {
  if (prefetch.entries.size() != paths.size()) return false;
  for (size_t i = 0; i < paths.size(); ++i)
    if (prefetch.entries[i].path != paths[i]) return false;
  return true;
}

nobra::DecodedPicture* TakePrefetched(std::string_view path) {
  for (Prefetched& p : prefetch.entries) {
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
  prefetch.entries = std::vector<Prefetched>(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) prefetch.entries[i].path = paths[i];
  prefetch.next = 0;
  const size_t cores = std::max(std::thread::hardware_concurrency(), 2u);
  const size_t workers = std::min(paths.size(), cores / 2);
  for (size_t i = 0; i < workers; ++i) prefetch.workers.emplace_back(Work);
}

void WaitForPrefetchedPictures() {
  for (Prefetched& p : prefetch.entries) WaitFor(p);
}

void DiscardPrefetchedPictures() {
  for (std::thread& t : prefetch.workers) t.join();
  prefetch.workers.clear();
  prefetch.entries.clear();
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
