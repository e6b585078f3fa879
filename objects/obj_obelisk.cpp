/*
 * Runs a hit target that sprays light rays every frame and answers an accepted hit by launching an
 * orb. The constructor hangs a glow and a light on the main sprite, and the destructor gives those
 * two back. Update only draws, while OnContact filters hits through the inherited cooldown, lets
 * the attacker react and then spawns the orb.
 */
#include "objects/obj_obelisk.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "objects/obj_orb.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefRay = 307;
constexpr float kDepth = 0.25f;
constexpr float kDecorDepth = -0.15f;
constexpr float kOrbLaunchSpeed = 6;
constexpr int32_t kRayFrames = 16;
constexpr int32_t kRayTurnPeriod = 120;

void SpawnRay(const RingPoint& at, float angle) {
  const int32_t index = SpawnEffectSprite(kRayFrames, kDefRay, 1, {at.screenX, at.screenY, 0.4f});
  if (index == 0) return;
  nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(index)];
  const float k = at.scale;
  SetSpriteAngle(s, angle);
  s.speed = 3 * k;
  // Each frame takes off 3k / 32, so over its 16 frames a ray slows from 3k to 1.5k and is gone
  // before it could stop.
  s.speedDelta = -3 * k / 32;
  s.speedTarget = 0;
  nobra::SetSpriteScale(s, nobra::Vec2{k / 2, 2 * k}, nobra::Vec2{0, -k / 16}, nobra::Vec2{k / 2, k / 2});
  nobra::SetSpriteColor(s, {1, 0.502f, 1, 0.1f}, 0);
  nobra::FadeSpriteAlpha(s, kRayFrames, 0.1f, 0);
  SetAdditive(s);
}

}  // namespace

OBJ_MALOBE::OBJ_MALOBE(float tileX, float tileY) : OBJ_HITTARGET(1) {
  x = tileX * kTileSize + 20;
  y = tileY * kTileSize + 20;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  StartOnRing(mainSprite, kDefHitCircle, kWordSwitch, 1, x, y, kDepth, kTwoPi / 15, 8);
  glowSprite = AttachHalo(mainSprite, kDecorDepth, 0.2f);
  lightSprite = AttachLight(mainSprite, kDecorDepth, 0.3f);
}

OBJ_MALOBE::~OBJ_MALOBE() {
  nobra::FreeSprite(static_cast<int32_t>(glowSprite));
  nobra::FreeSprite(static_cast<int32_t>(lightSprite));
}

void OBJ_MALOBE::Update() {
  if (counter % 4 == 0) SpawnChildEffect({.def = kDefRay, .parent = mainSprite, .scale = {0.3f, 0.3f}, .alpha = 0.5f});
  const RingPoint at = ProjectToRing(x, y);
  // Two sets of eight rays turn opposite ways. At counter 10 the turn is 30 degrees, so the rays
  // for i = 0 point to 30 and -30.
  const float turn = static_cast<float>(counter) * kTwoPi / kRayTurnPeriod;
  for (int32_t i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    SpawnRay(at, a + turn);
    SpawnRay(at, a - turn);
  }
  counter += 1;
}

void OBJ_MALOBE::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other || cooldown != 0 || other->attackKind() == kAttackSunBlast) return;
  // The attacker's life field serves as its re-hit interval. It is copied before the attacker's
  // own OnContact runs, so a change to life in that call cannot alter the interval.
  cooldown = other->life;
  other->OnContact(this, otherSprite, ownSprite);
  if (gamePlayer.seinMax > 0) SpawnObject<OBJ_MAL>(x, y, kOrbLaunchSpeed);
}
