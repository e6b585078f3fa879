#pragma once
// The process's heap made ready for the large blocks the graphics driver
// allocates at start-up (textures, render targets, streaming buffers).
//
// A software rasteriser fills every texture it makes, and first touching
// fresh memory a page at a time costs far more than the filling: most of a
// start-up's time would go to page faults. Keeping large blocks in the heap
// and backing a stretch of it with huge pages up front turns thousands of
// faults into a few dozen.
#include <cstddef>

namespace platform::memory {

// Large blocks come from the heap and freed ones stay there; `bytes` of it
// are touched now, in huge pages where the system allows, and handed back to
// the heap for the allocations that follow. Call once, early, on the main
// thread. Does nothing under a sanitizer's allocator.
void prepareHeap(size_t bytes);

}  // namespace platform::memory
