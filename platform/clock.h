#pragma once
// The millisecond timer and sleeping.
//
// nowMs() is a 32-bit millisecond counter that wraps after 49.7 days, like
// the timer the game was written against; callers compare with unsigned
// differences. Headless, time stands still until the harness advances it, and
// sleepMs() advances it instead of waiting, so no test ever waits in real time.
#include <cstdint>

namespace platform::clock {

uint32_t nowMs();

// The game asks for 1 ms timer resolution while it runs; ours always has it.
inline void beginPeriod() {}
inline void endPeriod() {}

void sleepMs(uint32_t ms);

// Headless only.
void advanceMs(uint32_t ms);
void setMs(uint32_t ms);

}  // namespace platform::clock
