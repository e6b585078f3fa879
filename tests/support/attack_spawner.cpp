/*
 * Creates a player attack from a request, places it and gives it a hit sprite. The kind picks the
 * class, the hit word and the draw group, and one template fills in the rest for both classes.
 */
#include "tests/support/attack_spawner.h"

#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "player/my_status.h"
#include "player/shotgravity_obj.h"
#include "player/shotnormal_obj.h"

namespace test {

namespace {

template <class T>
T* SpawnFollowing(const AttackSpec& request, uint32_t word, uint32_t drawGroup) {
  T* attack = SpawnObject<T>();
  if (attack == nullptr) return nullptr;
  attack->framesToLive = request.frames;
  attack->power = request.power;
  attack->life = 10;  // the re-hit interval of the player's own attacks
  attack->kind = request.kind;
  attack->x = request.x;
  attack->y = request.y;
  attack->halfWidth = request.halfWidth;
  attack->halfHeight = request.halfHeight;
  // Taken once, at spawning: an attack at x 300 with the player at 260 gets an offset of 40.
  attack->offsetX = request.x - gamePlayer.x;
  attack->offsetY = request.y - gamePlayer.y;
  // The larger half extent becomes the radius: 20 by 35 gives 35.
  const float radius = request.halfWidth > request.halfHeight ? request.halfWidth : request.halfHeight;
  if (!AttachHitSprite(*attack, {word, drawGroup, {attack->offsetX, attack->offsetY, 10}, radius}, false))
    return nullptr;
  return attack;
}

}  // namespace

ATTACK_OBJ* SpawnAttack(const AttackSpec& request) {
  if (request.kind == kAttackStamp) return SpawnFollowing<SHOTGRAVITY_OBJ>(request, kWordStamp, 0);
  return SpawnFollowing<SHOTNORMAL_OBJ>(request, kWordAttack, 1);
}

}  // namespace test
