#include "engine/input.h"
#include "platform/backend.h"
#include "platform/clock.h"

namespace nobra {

int32_t TargetFps = 60;
float MeasuredFps = 0.0f;

namespace {

// Frames are released in half-second windows: each frame's interval is the
// time left in the window shared among the frames left, counted from the
// moment the previous frame was released, so a window that fell behind
// catches up within itself.
uint32_t gWindowEnd = 0;
int32_t gFramesLeft = 0;
uint32_t gWindowStart = 0;
uint32_t gLastSlot = 0;

}  // namespace

void ResetFramePacer() {
  gWindowEnd = 0;
  gFramesLeft = 0;
  gWindowStart = 0;
  gLastSlot = 0;
}

bool WaitFrame() {
  uint32_t now = platform::clock::nowMs();
  if (now >= gWindowEnd || gFramesLeft == 0) {
    int32_t half = TargetFps / 2;
    uint32_t elapsed = now - gWindowStart;
    if (elapsed != 0) MeasuredFps = static_cast<float>(half - gFramesLeft) * 1000.0f / static_cast<float>(elapsed);
    gWindowStart = now;
    gWindowEnd = now + 500;
    gFramesLeft = half;
  }
  int32_t interval = static_cast<int32_t>(gWindowEnd - now) / gFramesLeft;
  gFramesLeft -= 1;
  int32_t wait = static_cast<int32_t>(gLastSlot + static_cast<uint32_t>(interval) - now);
  if (wait < 0) {
    gLastSlot = now;
    return false;
  }
  uint32_t slot = now + static_cast<uint32_t>(wait);
  platform::clock::sleepMs(0);
  uint32_t t = platform::clock::nowMs();
  if (platform::isHeadless()) {
    // Headless time moves only when someone moves it: the wait is the step.
    platform::clock::advanceMs(slot - t);
    t = slot;
  }
  while (static_cast<int32_t>(slot - t) > 0) {
    // Sleep through all but the last 2 ms, then spin: the same release time
    // as a pure busy wait without holding a core for the whole frame.
    int32_t left = static_cast<int32_t>(slot - t);
    if (left > 2) platform::clock::sleepMs(static_cast<uint32_t>(left - 2));
    t = platform::clock::nowMs();
  }
  gLastSlot = t;
  return true;
}

}  // namespace nobra
