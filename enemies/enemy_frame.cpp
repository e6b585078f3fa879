/*
 * Fills a shot's knock-back, life, power and square contact box from one value set and places it
 * in world coordinates.
 */
#include "enemies/enemy_frame.h"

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
