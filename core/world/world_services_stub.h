#pragma once
// Control of the stand-in services of world_services_stub.cpp, for tests
// until the ring map, the sound slots and the talk record are bound in.
#include <array>
#include <cstdint>

struct StubRing {
  int32_t columns = 50;  // 2000 pixels round, as the title's ring
  int32_t rows = 16;
  // Chip classes by cell, [column][row]; 0 = no chip.
  std::array<std::array<uint32_t, 128>, 128> cells{};
};

extern StubRing stubRing;
// Effect sounds started, by slot.
extern std::array<int32_t, 64> stubSoundStarts;
extern int32_t stubStoryClears;

void ResetWorldServicesStub();
