#include "game/app/frame_skip.h"

bool NextFrameDraws(uint32_t setting, uint32_t& counter, bool onTime) {
  if (setting != 0) {
    bool draw = counter % setting == 0;
    counter += 1;
    return draw;
  }
  // AUTO: an on-time frame is always followed by a drawn one and leaves the
  // counter alone; a run of late frames draws every third.
  if (!onTime) counter += 1;
  return counter % 3 == 0 || onTime;
}
