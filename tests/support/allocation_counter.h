#pragma once
// Counts the heap allocations (operator new) this thread makes while a
// counter is alive: the check behind "drawing a frame allocates nothing".
// Test programs get a replaced global operator new once they use this.

namespace test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  int count() const;

 private:
  int start_;
  bool wasCounting_;
};

}  // namespace test
