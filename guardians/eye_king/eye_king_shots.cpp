/*
 * Copies a shot's stats and world point into its fields, leaving sprite, sound and motion to the
 * constructor.
 */
#include "guardians/eye_king/eye_king_shots.h"

void SetUpEyeKingShot(ESHOT_OBJ& shot, const EyeKingShotStats& stats, float worldX, float worldY) {
  shot.knockbackX = stats.knockbackX;
  shot.knockbackY = stats.knockbackY;
  shot.stunFrames = stats.stunFrames;
  shot.life = stats.life;
  shot.power = stats.power;
  shot.x = worldX;
  shot.y = worldY;
  shot.halfWidth = shot.halfHeight = 10;
}
