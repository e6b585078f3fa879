#include "enemies/enemy_frame.h"

#include "core/world/session_globals.h"
#include "core/world/world_services.h"

void StartGuardedSound(int32_t effect, uint32_t onceBit) {
  if (onceBit != 0) {
    if (soundOnceBits & onceBit) return;
    soundOnceBits |= onceBit;
  }
  StartEffectSound(effect);
}
