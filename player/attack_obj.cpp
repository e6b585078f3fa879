/*
 * Helpers shared by the player's attacks. AttachHitSprite gives an attack a fully transparent
 * sprite to collide with, MarkChipsByAttack writes the attack's kind into the map chips its box
 * touches, and HitSparkOnContact answers a sprite contact with a sound and an explosion. The kind
 * sits in the upper 16 bits of a chip's field.
 */
#include "player/attack_obj.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "player/player_sounds.h"

namespace {

constexpr int32_t kDefHitCircle = 300;
constexpr int32_t kStruckTimerLow = 0xffff;

}  // namespace

bool AttachHitSprite(ATTACK_OBJ& attack, const AttackHitSprite& shape, bool facingLeft) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    // Index 0 means no sprite was to be had; the attack is ended, and the caller must not go on
    // setting it up.
    attack.alive = 0;
    return false;
  }
  attack.mainSprite = static_cast<uint32_t>(index);
  if (attack.hitSpriteCount > 0) attack.hitSprites[0] = attack.mainSprite;
  nobra::CurrentPos = shape.local;
  nobra::InitSpriteAt(index, kDefHitCircle, shape.collisionWord, shape.drawGroup);
  nobra::Sprite& s = nobra::SpritePool[index];
  s.parent = kPlayerPicture;
  // A negative x scale mirrors the shape: scale 2 facing left gives (-2, 2).
  s.scale = {facingLeft ? -shape.scale : shape.scale, shape.scale};
  s.color.a = 0;
  nobra::ComputeSpriteTransform(s, true);
  return true;
}

void MarkChipsByAttack(const OBJ_STATUS& attack, int32_t kind, bool keepBreakingSeal) {
  const MapBox box{attack.x, attack.y, attack.halfWidth, attack.halfHeight};
  MapHit hit;
  if (gameMap.CollideBoxWithMap(hit, box, CHIP_BREAKABLE).chip) {
    // Kind 3 gives 0x3ffff: 3 above, the low half full.
    hit.chip->timer = static_cast<int32_t>((static_cast<uint32_t>(kind) << 16) + kStruckTimerLow);
  }
  MapHit seal;
  if (gameMap.CollideBoxWithMap(seal, box, CHIP_SEAL).chip) {
    const uint32_t held = seal.chip->flags >> 16;
    // With keepBreakingSeal, a seal already marked by kind 3 or 7 keeps its mark. Otherwise only
    // the upper half changes: 0x30012 struck by kind 1 becomes 0x10012.
    if (keepBreakingSeal && (held == kAttackSealBreaker || held == kAttackSunBlast)) return;
    seal.chip->flags = (static_cast<uint32_t>(kind) << 16) | (seal.chip->flags & 0xffffu);
  }
}

void HitSparkOnContact(OBJ_STATUS& self, OBJ_STATUS*, uint32_t ownSprite, uint32_t targetSprite) {
  const nobra::Sprite* own = nobra::GetSprite(static_cast<int32_t>(ownSprite));
  const nobra::Sprite* target = nobra::GetSprite(static_cast<int32_t>(targetSprite));
  if (!own || !target || !(target->collisionWord & kCatStruckBody)) return;
  PlayPlayerSound(kSeAttackHit);
  // The spark sits halfway between the two sprites: x 100 and 140 give 120.
  const float x = (own->world.m[3][0] + target->world.m[3][0]) / 2;
  const float y = (own->world.m[3][1] + target->world.m[3][1]) / 2;
  // The exponent follows the attack's own y: 0 gives a factor of 1, 40 gives RingGrowth() itself,
  // 80 its square.
  SpawnExplosion(x, y, std::pow(RingGrowth(), self.y / 40.0f));
}
