#pragma once
// The C runtime's random generator, reproduced exactly.
//
// Saved files are scrambled with this stream, so it must give the same values
// as the runtime the game was written for: state = state * 214013 + 2531011
// (mod 2^32), result = (state >> 16) & 0x7FFF. There is one stream for the
// whole process, shared by gameplay and the file scramblers; it is not
// thread-safe and only the game thread uses it.
#include <cstdint>

namespace platform {

constexpr int kCrtRandMax = 0x7FFF;

struct CrtRandom {
  uint32_t state = 1;

  void seed(uint32_t s) { state = s; }
  int next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
};

// The process-wide stream (starts as if seeded with 1).
void crtSrand(uint32_t seed);
int crtRand();
uint32_t crtRandState();

}  // namespace platform
