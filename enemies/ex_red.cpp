/*
 * Flies one body through a repeating dash and drift. The sprite carries the motion: Update reads
 * the world point back from it, gives it a velocity from speed and heading, then lets Dash change
 * those two for the next frame. Dash also raises power and knock-back for the dash and puts them
 * back after it, and the state it sets tells OnContact whether a touch of the player strikes
 * sparks.
 */
#include "enemies/ex_red.h"

#include <cmath>

#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_frame.h"
#include "enemies/ex_enemy_parts.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefRed = 515;
constexpr int32_t kDefRedSpark = 302;
constexpr int32_t kDefRedShard = 336;
constexpr int32_t kDefAfterimage = 520;
constexpr uint32_t kWordRed = 0x43000C;  // a body the player takes as a shot, for its knock-back
// IdleThisFrame takes state 0 as asleep and wakes to 1, so drifting has to stay 1 and dashing must
// not be 0. Between waking and the first dash the creature counts as drifting.
constexpr int32_t kDrifting = 1;
constexpr int32_t kDashing = 2;
constexpr int32_t kCycleLast = 120;
constexpr int32_t kDashEnd = 32;
constexpr float kDashSpeed = 16;
constexpr float kDashSlowing = 0.5f;
constexpr float kDriftSpeed = 1;
constexpr int32_t kDashPower = 40;
constexpr float kDashKnockback = 10;
constexpr float kKnockback = 8;
constexpr int32_t kAfterimageFrames = 30;
constexpr int32_t kSeDash = 27;
constexpr int32_t kSeSpark = 16;

}  // namespace

ENE_EXRED::ENE_EXRED(float tileX, float tileY) : WithHitTimers<ESHOT_OBJ>(1) {
  knockbackX = kKnockback;
  knockbackY = -8;
  stunFrames = 60;
  StartExBody(*this, tileX, tileY, kDefRed, kWordRed, kExLife);
}

void ENE_EXRED::Update() {
  if (life <= 0) {
    SpawnExDeathBurst(*this, kDefRedSpark, kDefRedShard);
    return;
  }
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float r = FollowPlaneSprite(*this);
  SetSpriteAngle(s, std::atan2(s.pos.x, s.pos.y));
  s.scale = {kExBodyScale * r, kExBodyScale * r};
  RunExFlash(*this, mainSprite);
  // The speed of the frame before: a new dash starts moving one frame late.
  s.vel = {std::sin(heading) * speed * r, std::cos(heading) * speed * r, 0};
  if (IdleThisFrame(*this)) return;
  Dash(r);
}

void ENE_EXRED::Dash(float r) {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const int32_t c = counter;
  if (c == 0) {
    speed = kDashSpeed;
    heading = PlaneAngleToPlayer(s.pos);
    state = kDashing;
    power = kDashPower;
    knockbackX = kDashKnockback;
    StartEffectSound(kSeDash);
  } else if (c < kDashEnd) {
    // The moves made are 16 at counter 1, 15.5 at 2, down to 0.5 at 32, 264 world pixels in all;
    // speed does not fall below 0.5 here.
    speed -= kDashSlowing;
    int32_t index = 0;
    if (SpawnEffect(kAfterimageFrames, &index)) {
      nobra::CurrentPos = {s.pos.x, s.pos.y, kDepthEnemyShot};
      nobra::InitSpriteAt(index, kDefAfterimage, 0, 1);
      nobra::Sprite& a = nobra::SpritePool[index];
      a.scale = {3 * r, -3 * r};  // mirrored
      SetSpriteAngle(a, heading);
      // One image is left each frame and lasts 30, so about thirty overlap and add up, each
      // starting at a faint 0.1.
      nobra::FadeSpriteAlpha(a, kAfterimageFrames, 0.1f, 0);
      SetAdditive(a);
    }
  } else if (c == kDashEnd) {
    state = kDrifting;
    speed = kDriftSpeed;
    heading = RandUnit() * kTwoPi;
    knockbackX = kKnockback;
    power = kEnemyBodyPower;
  }
  counter = NextInCycle(c, kCycleLast);
}

void ENE_EXRED::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // Only its dash, or its first touch while it still sleeps, strikes sparks.
  if ((Categories(CollisionWordOf(otherSprite)) & kCatPlayerBody) && state != kDrifting) {
    const nobra::Vec3 q = nobra::SpritePool[kPlayerPictureSprite].pos;
    SpawnSparkExplosion(q.x, q.y, gamePlayer.ringScale);
    StartEffectSound(kSeSpark);
  }
  TakeAttackHit(*this, other, otherSprite, DamageRule::kPlain, kHitFlashLength);
}

void ENE_EXRED::TestContacts() { TestContactsPlayerAlways(*this); }
