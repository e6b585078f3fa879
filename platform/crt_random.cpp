/*
 * Wraps a single file-local CrtRandom so that its callers share one sequence.
 */
#include "platform/crt_random.h"

namespace platform {

namespace {
CrtRandom gStream;
}

void crtSrand(uint32_t seed) { gStream.seed(seed); }
int crtRand() { return gStream.next(); }
uint32_t crtRandState() { return gStream.state; }

}  // namespace platform
