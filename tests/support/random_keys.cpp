/*
 * Cuts the frames into stretches and, for each, holds every one of ten buttons with a chance of
 * one in four.
 */
#include "tests/support/random_keys.h"

#include <random>

#include "tools/sim/key_script.h"

namespace test {

InputScript RandomKeys(uint32_t seed, int firstFrame, int frames) {
  static constexpr const char* kButtons[] = {"LEFT", "UP",   "RIGHT", "DOWN",       "ATTACK",
                                             "JUMP", "DASH", "ITEM",  "ITEMCHANGE", "WEAPONCHANGE"};
  std::mt19937 random(seed);
  InputScript script;
  for (int f = firstFrame; f < firstFrame + frames;) {
    const int length = 4 + static_cast<int>(random() % 37);
    for (const char* button : kButtons)
      if (random() % 4 == 0) script.hold(f, length, sim::KeyOf(button));
    // The last stretch is not shortened, so keys may be held up to 39 frames past the end asked
    // for.
    f += length;
  }
  return script;
}

}  // namespace test
