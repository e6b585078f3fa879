#include "platform/clock.h"

#include <chrono>
#include <thread>

#include "platform/backend.h"

namespace platform::clock {

namespace {
uint32_t gFakeMs = 0;

uint32_t steadyMs() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  // Start away from zero so code that treats 0 as "never" behaves as it would
  // on a machine that has been up for a while.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 100000u;
}
}  // namespace

uint32_t nowMs() { return isHeadless() ? gFakeMs : steadyMs(); }

void sleepMs(uint32_t ms) {
  if (isHeadless()) {
    gFakeMs += ms;
    return;
  }
  if (ms == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void advanceMs(uint32_t ms) { gFakeMs += ms; }
void setMs(uint32_t ms) { gFakeMs = ms; }

}  // namespace platform::clock
