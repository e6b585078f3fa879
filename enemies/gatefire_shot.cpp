/*
 * Flies a fire ball straight through the ring plane and pops it when a wall, a shot blocker, the
 * player or enough attacks set the bursting state. Update has two branches: the flight, which
 * follows the sprite and sheds puffs, and the burst, which shrinks the ball while PopShot runs.
 * Contacts and the map test only set state, so the burst begins with the next Update.
 */
#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/gatefire.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kBallLife = 50;
constexpr int32_t kBallPower = 20;
constexpr float kBallSpeed = 8;
constexpr int32_t kBurstStart = 100000;
constexpr int32_t kEffectFrames = 30;
constexpr int32_t kPuffPeriod = 4;
constexpr int32_t kAfterimageFrames = 10;
constexpr ShotBurst kFireBurst{kDefBurstParticle, kOnceShotBurst, false};

}  // namespace

ENE_GATEFIRE_SHOT::ENE_GATEFIRE_SHOT(float screenX, float screenY, float angle) : ESHOT_OBJ(1) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  life = kBallLife;
  power = kBallPower;
  halfWidth = halfHeight = 5;
  if (!StartPlaneShot(*this, screenX, screenY, angle, kBallSpeed)) return;
  StartGuardedSound(kSeShotFired, kOnceShotFired);
}

void ENE_GATEFIRE_SHOT::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (state & kStateBursting) {
    // The shrink rate is a thirtieth of the scale the ball has when it bursts. Worked out anew on
    // every frame, the steps would get ever smaller and never reach zero, hence the test on the
    // counter.
    if (counter <= kBurstStart)
      nobra::SetSpriteScale(s, std::nullopt, nobra::Vec2{-s.scale.x / kEffectFrames, -s.scale.y / kEffectFrames},
                            nobra::Vec2{0, 0});
    PopShot(*this, kFireBurst, RingScaleAt(y));
    return;
  }
  const float k = FollowPlaneSprite(*this);
  // Straight in the ring plane a ball always leaves the rows in the end,
  // outward or toward the centre, unless something stops it first.
  if (OutsideMapRows(y)) {
    alive = 0;
    return;
  }
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state = kStateBursting;
  s.scale = {k, 4 * k};
  SetPlaneSpeed(s, kBallSpeed, k);
  SpawnAfterimage(mainSprite, kAfterimageFrames);
  if (counter % kPuffPeriod == 0) {
    const int32_t index = SpawnEffectSprite(kEffectFrames, kDefEyeShot, 1, s.pos);
    if (index != 0) {
      nobra::Sprite& puff = nobra::SpritePool[index];
      nobra::SetSpriteColor(puff, {1, 64 / 255.0f, 64 / 255.0f, 1}, kEffectFrames, nobra::ColorRGBA{1, 0, 0, 0});
      const float size = s.scale.x;
      // Growing by a thirtieth of its first size a frame, a puff has only doubled when its 30
      // frames are up; the limit of ten times is not reached.
      nobra::SetSpriteScale(puff, nobra::Vec2{size, size}, nobra::Vec2{size / 30, size / 30},
                            nobra::Vec2{10 * size, 10 * size});
      SetSpriteAngle(puff, RandUnit() * kTwoPi);
      puff.speed = k;
      SetAdditive(puff);
    }
  }
  counter += 1;
}

void ENE_GATEFIRE_SHOT::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerBody) {
    life -= other->power;
    state = kStateBursting;
  }
  // No cooldown: an attack that stays on the ball strikes it every pass.
  if (categories & kCatPlayerAttack) {
    life -= other->power;
    // From a life of 50, strikes of power 20 leave 30, then 10, and the third one bursts the ball.
    if (life <= 0) state = kStateBursting;
  }
  if (categories & kCatShotBlock) state = kStateBursting;
}

void ENE_GATEFIRE_SHOT::TestContacts() { TestShotContacts(*this); }
