#pragma once
// Objects made, every one of a class, in the same memory, as a heap that
// hands a freed block straight out again does: for showing that what is
// remembered of an object goes with it, not with the memory it stood in.
//   class ShotInOneBlock : public ESHOT_OBJ, public test::InOneBlock<ShotInOneBlock> { ... };
#include <cstddef>
#include <new>

namespace test {

template <class Derived>
class InOneBlock {
 public:
  static void* operator new(std::size_t size) {
    if (size > sizeof memory_) throw std::bad_alloc();
    return memory_;
  }
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return size <= sizeof memory_ ? memory_ : nullptr;
  }
  static void operator delete(void*) noexcept {}
  static const void* block() { return memory_; }

 private:
  alignas(std::max_align_t) static inline unsigned char memory_[512];
};

}  // namespace test
