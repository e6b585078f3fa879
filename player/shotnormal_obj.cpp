/*
 * Keeps the slash box on the player each frame and, on touching a struck body, throws an airborne
 * player upward before the hit spark is made.
 */
#include "player/shotnormal_obj.h"

#include "core/world/collision_category.h"
#include "engine/sprite.h"
#include "player/my_status.h"

void SHOTNORMAL_OBJ::Update() {
  x = gamePlayer.x + offsetX;
  y = gamePlayer.y + offsetY;
  MarkChipsByAttack(*this, kind, true);
  // Counted down after the marking, so the last frame still marks chips.
  if (--framesToLive <= 0) alive = 0;
}

void SHOTNORMAL_OBJ::OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) {
  const nobra::Sprite* theirs = nobra::GetSprite(static_cast<int32_t>(targetSprite));
  if (!theirs || !(theirs->collisionWord & kCatStruckBody)) return;
  if (gamePlayer.jumpState != 0 && bounce != 0) gamePlayer.velocityY = -bounce;
  HitSparkOnContact(*this, target, ownSprite, targetSprite);
}
