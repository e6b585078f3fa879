#include "tests/support/attack_spawner.h"

#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "player/my_status.h"
#include "player/shotgravity_obj.h"
#include "player/shotnormal_obj.h"

namespace test {

namespace {

template <class T>
T* SpawnFollowing(const AttackSpec& spec, uint32_t word, uint32_t drawGroup) {
  T* attack = SpawnObject<T>();
  if (attack == nullptr) return nullptr;
  attack->framesToLive = spec.frames;
  attack->power = spec.power;
  attack->life = 10;  // the re-hit interval of the player's own attacks
  attack->kind = spec.kind;
  attack->x = spec.x;
  attack->y = spec.y;
  attack->halfWidth = spec.halfWidth;
  attack->halfHeight = spec.halfHeight;
  attack->offsetX = spec.x - gamePlayer.x;
  attack->offsetY = spec.y - gamePlayer.y;
  const float radius = spec.halfWidth > spec.halfHeight ? spec.halfWidth : spec.halfHeight;
  if (!AttachHitSprite(*attack, {word, drawGroup, {attack->offsetX, attack->offsetY, 10}, radius}, false))
    return nullptr;
  return attack;
}

}  // namespace

ATTACK_OBJ* SpawnAttack(const AttackSpec& spec) {
  if (spec.kind == kAttackStamp) return SpawnFollowing<SHOTGRAVITY_OBJ>(spec, kWordStamp, 0);
  return SpawnFollowing<SHOTNORMAL_OBJ>(spec, kWordAttack, 1);
}

}  // namespace test
