/*
 * Keeps a hit circle on the player while forceFieldFrames is not zero, marks breakable chips
 * around him and answers contact with enemy bodies by an explosion and sparks. SpawnForceFieldRam
 * creates the object; its Update then copies the player's position, adds a piece of trail and
 * tests the map. The object has no timer of its own and ends in the Update that finds the player's
 * count at zero. Contact does not end it.
 */
#include "player/shotforce_obj.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "player/item_effects.h"
#include "player/my_status.h"
#include "player/player_sounds.h"

namespace {

constexpr int32_t kRehit = 15;
constexpr int32_t kPower = 40;
constexpr float kBoxHalf = 40;
constexpr float kRadius = 20;
constexpr float kDepth = 0.3f;
constexpr int32_t kDefTrail = 182;
constexpr int32_t kDefSpark = 306;
constexpr int32_t kSparks = 15;
constexpr int32_t kSparkFrames = 30;

void PlaceRam(nobra::Sprite& s, float x, float y) {
  const RingPoint at = gameMap.ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, kDepth};
  s.scale = {kRadius * at.scale, kRadius * at.scale};
}

void SpawnTrail() {
  nobra::Sprite* s = SpawnAttachedEffect(16, kDefTrail, kPlayerPicture, {40, 0, -0.01f});
  if (!s) return;
  // Over its 16 frames the piece stretches from 3 to 6 in x, while y drops by 0.125 a frame from 3
  // to 1 and so does not reach its target of 0.
  nobra::SetSpriteScale(*s, nobra::Vec2{3, 3}, nobra::Vec2{0.1875f, -0.125f}, nobra::Vec2{6, 0});
  nobra::SetSpriteColor(*s, {1, 1, 1, 32.0f / 255.0f}, 16, nobra::ColorRGBA{1, 0, 0, 0});
}

// Sparks thrown out from between the ram and what it struck; they slow to a
// stop and fly back.
void SpawnRamSparks(float x, float y, float s) {
  for (int32_t n = 0; n < kSparks; ++n) {
    const float size = (RandUnit() * 0.6f + 0.4f) * s;
    const float angle = RandUnit() * kTwoPi;
    const float speed = (RandUnit() * 10 + 2) * s;
    const int32_t index = SpawnEffectSprite(kSparkFrames, kDefSpark, 1, {x, y, 0.2f});
    if (index == 0) continue;
    nobra::Sprite& spark = nobra::SpritePool[static_cast<size_t>(index)];
    nobra::SetSpriteScale(spark, nobra::Vec2{size, size}, nobra::Vec2{-size / kSparkFrames, -size / kSparkFrames},
                          nobra::Vec2{0, 0});
    SetSpriteAngle(spark, angle);
    spark.speed = speed;
    // A spark starting at 12 loses 0.6 a frame, stands still after 20 frames and is flying back at
    // 6 when its 30 frames end.
    spark.speedDelta = -speed / 20;
    spark.speedTarget = -speed;
    SetAdditive(spark);
  }
}

}  // namespace

SHOTFORCE_OBJ::SHOTFORCE_OBJ() : ATTACK_OBJ(1) {
  life = kRehit;
  power = kPower;
  halfWidth = halfHeight = kBoxHalf;
  kind = kAttackForceField;
  x = gamePlayer.x;
  y = gamePlayer.y;
  nobra::Sprite* s = StartMainSprite(*this, kWordAttack, 1, kDepth);
  if (!s) return;
  hitSprites[0] = mainSprite;
  PlaceRam(*s, x, y);
  s->color.a = 0;
  // With the target colour equally transparent, no fade can bring the circle into view; the trail
  // is what shows.
  s->targetColor = s->color;
  SetAdditive(*s);
  nobra::ComputeSpriteTransform(*s, true);
}

void SHOTFORCE_OBJ::Update() {
  x = gamePlayer.x;
  y = gamePlayer.y;
  PlaceRam(nobra::SpritePool[mainSprite], x, y);
  SpawnTrail();
  MapHit hit;
  if (gameMap.CollideBoxWithMap(hit, {x, y, halfWidth, halfHeight}, CHIP_BREAKABLE).chip) {
    // Packs the attack kind into the upper 16 bits of the timer and fills the lower 16. The test
    // asks for CHIP_BREAKABLE alone, which is what leaves seals out.
    hit.chip->timer = static_cast<int32_t>((kAttackForceField << 16) + 0xffff);
  }
  if (gamePlayer.forceFieldFrames == 0) alive = 0;
}

void SHOTFORCE_OBJ::OnContact(OBJ_STATUS*, uint32_t ownSprite, uint32_t targetSprite) {
  const nobra::Sprite* own = nobra::GetSprite(static_cast<int32_t>(ownSprite));
  const nobra::Sprite* target = nobra::GetSprite(static_cast<int32_t>(targetSprite));
  if (!own || !target || !(target->collisionWord & kCatStruckBody)) return;
  const float ownX = own->world.m[3][0];
  const float ownY = own->world.m[3][1];
  PlayPlayerSound(kSeAttackHit);
  // The scale is 20 times the ring scale, so the explosion is about 1.67 times the ring scale.
  SpawnExplosion(ownX, ownY, own->scale.x / 12);
  // A second start in the same frame is refused by the sound slot.
  PlayPlayerSound(kSeAttackHit);
  const float s = std::pow(RingGrowth(), y / 40.0f);
  SpawnRamSparks((ownX + target->world.m[3][0]) / 2, (ownY + target->world.m[3][1]) / 2, s);
}

void MY_STATUS::SpawnForceFieldRam() { SpawnObject<SHOTFORCE_OBJ>(); }
