/*
 * Replaces the global allocation operators with ones that use malloc and free and count calls for
 * each thread. A new counter notes the running total and turns counting on; count() is the
 * difference since then. The destructor restores the earlier on or off state, so counters can
 * nest, and the total is never reset.
 */
#include "tests/support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool counting = false;
thread_local int allocations = 0;

void* allocate(std::size_t size) {
  if (counting) ++allocations;
  // malloc(0) may return null, which would look like a failure, so one byte is asked for instead.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// Every form the program may use, so that no block is taken by one allocator
// and given back to another.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace test {

AllocationCounter::AllocationCounter() : start_(allocations), wasCounting_(counting) { counting = true; }
AllocationCounter::~AllocationCounter() { counting = wasCounting_; }
int AllocationCounter::count() const { return allocations - start_; }

}  // namespace test
