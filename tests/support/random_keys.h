#pragma once
// Random keys for walks that try a room as a careless player would: the
// buttons of the default assignment but pause and escape (which only leave
// the room's play for a menu), held in stretches of 4 to 40 frames, each
// stretch a fresh choice of buttons, so that the player gets somewhere rather
// than jittering in place. Raw generator output only: the same seed gives the
// same keys everywhere.
#include <cstdint>

#include "tests/support/headless_platform.h"

namespace test {

InputScript RandomKeys(uint32_t seed, int firstFrame, int frames);

}  // namespace test
