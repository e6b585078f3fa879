#include "platform/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace platform::memory {

namespace {

// The largest block the allocator will still take from the heap.
constexpr int kMmapThreshold = 32 << 20;

struct Worker {
  std::thread thread;
  // A run that ends before waiting must not leave the thread running into
  // the exit.
  ~Worker() {
    if (thread.joinable()) thread.join();
  }
};
Worker worker;

// Unused where the sanitizer keeps its own heap.
[[maybe_unused]] void touchAndFree(std::vector<uint8_t*> pieces, size_t pieceBytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  for (uint8_t* piece : pieces) {
    // Present pages still cost their first write something on the build
    // machine (about half what a fault costs): each is written too, so that
    // the main thread finds them wholly ready.
    populate(piece, pieceBytes);
    for (size_t i = 0; i < pieceBytes; i += page) static_cast<volatile uint8_t*>(piece)[i] = 0;
  }
  for (uint8_t* piece : pieces) std::free(piece);
}

}  // namespace

void prepareHeap(size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator has its own heap; these settings do not reach it.
  (void)bytes;
#else
  waitForHeap();
  // Without these, blocks above 128 KB are mapped on their own and every one
  // starts again from untouched pages; with them they are cut from the heap
  // and go back to it when freed.
  if (mallopt(M_MMAP_THRESHOLD, kMmapThreshold) != 1) return;
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes * 2));
  // The heap grows in pieces smaller than the threshold (a larger block
  // would be mapped on its own after all); they lie one after the other.
  // They are taken here, on the main thread, so that they belong to the heap
  // the main thread allocates from.
  constexpr size_t kPiece = kMmapThreshold / 2;
  std::vector<uint8_t*> pieces;
  for (size_t got = 0; got < bytes; got += kPiece) {
    auto* piece = static_cast<uint8_t*>(std::malloc(kPiece));
    if (piece == nullptr) break;
    pieces.push_back(piece);
  }
  if (pieces.empty()) return;
  // Small pages: asking for huge ones made a third of the starts on a busy
  // machine stall for 150-220 ms while the system compacted memory to find
  // them (and still does: 7-250 ms for 64 MB).
  worker.thread = std::thread(touchAndFree, std::move(pieces), kPiece);
#endif
}

void waitForHeap() {
  if (worker.thread.joinable()) worker.thread.join();
}

bool populate(void* start, size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = (reinterpret_cast<uintptr_t>(start) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(page - 1);
  if (end <= first) return true;
  // Older kernels refuse the advice (EINVAL); nothing is changed then.
  return madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
#else
  (void)start;
  (void)bytes;
  return false;
#endif
}

}  // namespace platform::memory
