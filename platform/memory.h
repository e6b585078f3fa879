#pragma once
// The process's heap made ready for the large blocks the graphics driver
// allocates at start-up (textures, render targets, streaming buffers).
//
// A software rasteriser fills every texture it makes, and the first touch of
// fresh memory costs far more than the filling: left alone, a good part of
// start-up goes to it, on the main thread. Keeping large blocks in the heap
// and making a stretch of it present on another thread, while the window
// comes up, moves that cost off the main thread.
//
// Where the system can, pages are asked for many at a time (`populate`)
// before they are written: on the build machine a page fault costs 20-35
// us, a page asked for in one call with its neighbours about 1.5 us and its
// first write then 8-12 us.
#include <cstddef>

namespace platform::memory {

// Large blocks come from the heap and freed ones stay there; `bytes` of it
// are made present on a worker thread and handed back to the heap. Call
// once, early, on the main thread. Does nothing under a sanitizer's
// allocator.
void prepareHeap(size_t bytes);
// Waits for the worker: the allocations that should find the memory ready
// come after this.
void waitForHeap();

// Makes the whole pages inside [start, start + bytes) present and writable
// without touching them, so that filling them afterwards takes no page
// faults; their contents stay as they are. False where the system cannot
// (the pages then come one fault at a time, as they would have).
bool populate(void* start, size_t bytes);

}  // namespace platform::memory
