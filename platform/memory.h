#pragma once
// The process's heap made ready for the large blocks the graphics driver
// allocates at start-up (textures, render targets, streaming buffers).
//
// A software rasteriser fills every texture it makes, and the first touch of
// fresh memory costs far more than the filling: left alone, a good part of
// start-up goes to it, on the main thread. Keeping large blocks in the heap
// and touching a stretch of it on another thread, while the window comes up,
// moves that cost off the main thread.
#include <cstddef>

namespace platform::memory {

// Large blocks come from the heap and freed ones stay there; `bytes` of it
// are touched on a worker thread and handed back to the heap. Call once, early, on the main thread. Does
// nothing under a sanitizer's allocator.
void prepareHeap(size_t bytes);
// Waits for the worker: the allocations that should find the memory ready
// come after this.
void waitForHeap();

}  // namespace platform::memory
