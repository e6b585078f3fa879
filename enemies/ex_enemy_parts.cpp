/*
 * Holds the behaviour the final area's creatures and shots have in common, as free functions over
 * the object passed in. For bodies placed by PlaceExBody the world point leads: StepExWander moves
 * x and y, and the sprite is set from them on the next update. Spread shots work the other way
 * round: the sprite flies and FollowPlaneSprite brings the world point after it. Timing runs on
 * each object's counter, which StepExWander and StepExSpreadShot advance themselves, so their
 * callers must not count it again.
 */
#include "enemies/ex_enemy_parts.h"

#include <cmath>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/hit_timers.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/plane_shot.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kBurstFrames = 30;
constexpr int32_t kBurstPieces = 15;

// Tumbling shards: they spin as they fly and fade out.
void SpawnShardPieces(int32_t def, nobra::Vec3 at, float s) {
  for (int32_t n = 0; n < kBurstPieces; ++n) {
    const int32_t index = SpawnEffectSprite(kBurstFrames, def, 1, at);
    if (!index) continue;
    nobra::Sprite& d = nobra::SpritePool[index];
    const float size = (RandUnit() + 0.4f) * s;
    d.scale = {size, size};
    SetSpriteAngle(d, RandUnit() * kTwoPi);
    SetAdditive(d);
    d.spin = (RandUnit() - 0.5f) * kTwoPi / kBurstFrames;
    const float speed = (RandUnit() * 10 + 2) * s;
    const float t = RandUnit() * kTwoPi;
    d.vel = {std::sin(t) * speed, std::cos(t) * speed, 0};
    nobra::FadeSpriteAlpha(d, kBurstFrames, 1, 0);
  }
}

}  // namespace

bool StartExBody(OBJ_STATUS& self, float tileX, float tileY, int32_t def, uint32_t collisionWord, int32_t life) {
  self.life = life;
  self.power = kEnemyBodyPower;
  self.halfWidth = self.halfHeight = kExHalfSize;
  self.x = tileX * kTileSize + kTileSize / 2;
  self.y = tileY * kTileSize + kTileSize / 2;
  if (!StartEnemySprite(self, def, collisionWord, kDepthEnemyBody)) return false;
  nobra::Sprite& s = nobra::SpritePool[self.mainSprite];
  // Scales down what StartEnemySprite set, so the transform has to be worked out again afterwards.
  s.scale = {kExBirthScale * s.scale.x, kExBirthScale * s.scale.y};
  nobra::ComputeSpriteTransform(s, true);
  return true;
}

void PlaceExBody(const OBJ_STATUS& self) {
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(self.mainSprite));
  if (!s) return;
  const RingPoint at = ProjectToRing(self.x, self.y);
  s->pos = {at.screenX, at.screenY, kDepthEnemyBody};
  SetSpriteAngle(*s, at.angle);
  s->scale = {kExBodyScale * at.scale, kExBodyScale * at.scale};
}

// The last count, 1, has bit 0x2 clear, so the flash leaves the body white when it stops.
void RunExFlash(HitTimers& timers, uint32_t sprite) {
  if (timers.flashFrames <= 0) return;
  TintHitFlash(sprite, timers.flashFrames);
  timers.flashFrames -= 1;
}

bool PlayerWithin(const OBJ_STATUS& self, float range) {
  return std::fabs(WrapDeltaX(self.x, gamePlayer.x)) < range && std::fabs(self.y - gamePlayer.y) < range;
}

// True on the waking frame too, so the first action comes an update later; callers return on true,
// which keeps the counter still during sleep.
bool IdleThisFrame(OBJ_STATUS& self) {
  if (self.state != 0) return false;
  if (PlayerWithin(self, kExWakeRange)) self.state = 1;
  return true;
}

void StepExWander(OBJ_STATUS& self, float& heading, int32_t last) {
  constexpr int32_t kTurnAt = 40;
  constexpr float kStep = 2;
  const int32_t c = self.counter;
  if (c == kTurnAt) {
    heading = std::atan2(WrapDeltaX(self.x, gamePlayer.x), gamePlayer.y - self.y) + (RandUnit() - 0.5f) * kTwoPi / 6;
  } else if (c > kTurnAt && c < last) {
    self.x += kStep * std::sin(heading);
    self.y += kStep * std::cos(heading);
  }
  self.counter = NextInCycle(c, last);
}

float PlaneAngleToPlayer(nobra::Vec3 from) {
  const nobra::Vec3 q = nobra::SpritePool[kPlayerPictureSprite].pos;
  // The x difference comes first, so 0 points toward larger y, matching the sine for x and cosine
  // for y that movement uses.
  return std::atan2(q.x - from.x, q.y - from.y);
}

void SpawnExDeathBurst(OBJ_STATUS& self, int32_t sparkDef, int32_t shardDef) {
  // Cleared before the sprite lookup, so the enemy ends even when it has no body to burst.
  self.alive = 0;
  const nobra::Sprite* body = nobra::GetSprite(static_cast<int32_t>(self.mainSprite));
  if (!body) return;
  const nobra::Vec3 at{body->pos.x, body->pos.y, kDepthDebris};
  const float s = body->scale.x;
  SpawnDebris(sparkDef, kBurstPieces, at, s);
  SpawnShardPieces(shardDef, at, s);
  SpawnBurstRing(at, 5 * s, 10);
}

bool StartExSpreadShot(ESHOT_OBJ& shot, float screenX, float screenY, float direction, int32_t def,
                       uint32_t collisionWord) {
  constexpr EnemyShotValues kSpread{{8, -8, 60}, 1, 30, 5};
  const PlanePoint at = ScreenToWorld(screenX, screenY);
  SetUpEnemyShot(shot, at.x, at.y, kSpread);
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    shot.alive = 0;
    return false;
  }
  shot.mainSprite = shot.hitSprites[0] = static_cast<uint32_t>(index);
  nobra::CurrentPos = {screenX, screenY, kDepthEnemyShot};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, def, collisionWord, 1);
  SetSpriteAngle(s, direction);
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  return true;
}

void StepExSpreadShot(ESHOT_OBJ& shot, float speed, int32_t flightFrames, float stretch) {
  nobra::Sprite& s = nobra::SpritePool[shot.mainSprite];
  if (shot.counter == flightFrames) {
    nobra::FadeSpriteAlpha(s, kExShotFadeFrames, 1, 0);
    shot.power = 0;
  }
  if (shot.counter == flightFrames + kExShotFadeFrames) {
    shot.alive = 0;
    return;
  }
  const float r = FollowPlaneSprite(shot);
  // With a 60-frame flight, a wall met at 20 sets the counter to 59, so the shot still moves, and
  // the increment makes it 60. The next update starts the fade and clears power; if the shot is
  // still in the wall it goes back to 59, and the fade starts over.
  if (MapPointHits(shot.x, shot.y, CHIP_ENEMYSHOT)) shot.counter = flightFrames - 1;
  SetPlaneSpeed(s, shot.counter < flightFrames ? speed : 0, r);
  s.scale = {r, stretch * r};
  shot.counter += 1;
}
