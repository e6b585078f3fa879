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

void SetUpEnemyShot(ESHOT_OBJ& shot, float worldX, float worldY, const EnemyShotValues& values) {
  shot.knockbackX = values.knockback.x;
  shot.knockbackY = values.knockback.y;
  shot.stunFrames = values.knockback.stunFrames;
  shot.life = values.life;
  shot.power = values.power;
  shot.x = worldX;
  shot.y = worldY;
  shot.halfWidth = shot.halfHeight = values.halfSize;
}
