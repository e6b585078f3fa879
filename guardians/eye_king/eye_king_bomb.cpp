// EYE_KING_SHOT2 (the bomb of the charge) and EYE_KING_SHOT3 (the sparks it
// sprays along the ground).
#include <cmath>
#include <cstdlib>

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eye_king/eye_king.h"
#include "guardians/eye_king/eye_king_effects.h"
#include "guardians/eye_king/eye_king_shots.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

// Bursting is told from flying by the counter: values from here up belong to the burst, and the
// ordinary frame counts stay far below it.
constexpr int32_t kBurstStart = 100000;
constexpr int32_t kBurstFrames = 30;
constexpr float kGravity = 0.5f;
// The height the bomb is thrown up to before it falls.
constexpr float kThrowTop = 160;
// The two low bits of state hold the bomb's stage: 0 falling, 1 after the first bounce, 2 settled.
// Clear them with this mask before writing a new stage, so the other state bits survive.
constexpr int32_t kStageMask = 0x3;
constexpr int32_t kStageSettled = 2;
constexpr int32_t kSprayStart = 60;
constexpr int32_t kSprayPeriod = 8;
constexpr int32_t kBombFuse = 300;
constexpr int32_t kPulsePeriod = 10;
constexpr int32_t kSparkHarmless = 45;
constexpr int32_t kSparkEnd = 60;
constexpr uint32_t kOnceSparkBurst = 0x8;
constexpr uint32_t kWordSpark = 0x430008;

uint32_t CategoriesOf(uint32_t sprite) { return Categories(CollisionWordOf(sprite)); }

}  // namespace

// A rise under gravity g reaches v * v / (2g), and with g at 0.5 that is just v * v, so the square
// root of the height is the throw speed. Dropped at y 260 the bomb starts at -10 and climbs about
// 100, to the top at 160.
EYE_KING_SHOT2::EYE_KING_SHOT2(float worldX, float worldY) : WithHitTimers<ESHOT_OBJ>(1) {
  SetUpEyeKingShot(*this, {8, -8, 60, 300, 10}, worldX, worldY);
  // Dropped above the throw's top it has no height to rise: it only falls.
  velocityY = y > kThrowTop ? -std::sqrt(y - kThrowTop) : 0;
  // Taken once and reused each frame, so the picture keeps its size however far the bomb falls.
  ringScale_ = RingScaleAt(y);
  if (!StartEnemySprite(*this, kDefNeedleShot, kWordEnemy, 0.3f)) return;
  SetAdditive(nobra::SpritePool[mainSprite]);
  StartGuardedSound(kSeShotFired, kOnceShotFired);
}

// The burst replaces all other work. Otherwise the bomb moves first and its sprite is placed
// after, so that the picture shows this frame's position; the spray and the fuse run only once it
// has settled.
void EYE_KING_SHOT2::Update() {
  if (state & kStateBursting) {
    Burst();
    return;
  }
  const int32_t stage = state & kStageMask;
  if (stage < kStageSettled) {
    Fall();
    // Fall may have ended the bomb below the map, and then there is nothing left to draw or count.
    if (!alive) return;
  } else {
    y += velocityY;
    // Settling leaves a speed of -3.5 after gravity, so the bomb still rises 3.5 + 3 + ... + 0.5 =
    // 14 units and then hangs there, since gravity stops at 0.
    if (velocityY < 0) velocityY += kGravity;
  }

  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, s.pos.z};
  SetSpriteAngle(s, at.angle);
  s.scale = {ringScale_, ringScale_};
  if (counter % kPulsePeriod == 0) {
    // Index 0 means that no effect slot was free; the pulse is left out and the bomb goes on.
    if (const int32_t index = SpawnEffectSprite(kBurstFrames, kDefEyeShot, 1, {0, 0, 0.01f})) {
      nobra::Sprite& pulse = nobra::SpritePool[index];
      pulse.parent = static_cast<int32_t>(mainSprite);
      nobra::SetSpriteScale(pulse, Vec2{0.5f, 0.5f}, Vec2{0.05f, 0.05f}, Vec2{10, 10});
      nobra::SetSpriteColor(pulse, {1, 96 / 255.0f, 96 / 255.0f, 1}, kBurstFrames,
                            ColorRGBA{1, 96 / 255.0f, 128 / 255.0f, 0});
      SetAdditive(pulse);
    }
  }
  if ((state & kStageMask) == kStageSettled) {
    SprayNearPlayer();
    // Fall sets counter to 0 on settling, so the fuse runs from that moment and not from the drop.
    if (counter == kBombFuse) state |= kStateBursting;
  }
  counter += 1;
  if (flashFrames != 0) {
    TintHitFlash(mainSprite, flashFrames);
    flashFrames -= 1;
  }
}

// Falls and bounces: thrown up high off the first floor, a little off the
// second, then it stays. Nothing else ends a bomb dropped over a gap, so it
// ends once it has fallen out of the map.
void EYE_KING_SHOT2::Fall() {
  y += velocityY;
  const BoxMapHit floor = CollideBoxWithMap(*this, CHIP_ENEMYSHOT);
  if (floor.hit) {
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    // The first landing also turns the glowing shot into the bomb: a new picture, faded in from
    // transparent over 40 frames, without the additive blend set at the start.
    if ((state & kStageMask) == 0) {
      velocityY = -15;
      state = (state & ~kStageMask) | 1;
      nobra::SetSpriteDef(s, kDefEyeKingBomb);
      nobra::SetSpriteColor(s, {0, 0, 0, 0}, 40, ColorRGBA{1, 1, 1, 1});
      nobra::SetSpriteBlend(s, 0);
    } else {
      velocityY = -4;
      state = (state & ~kStageMask) | kStageSettled;
      counter = 0;
    }
    y += floor.pushOutY;
  }
  // Added after the bounce has set its speed, so a bounce of -15 moves the bomb by -14.5 on the
  // next frame.
  velocityY += kGravity;
  if (OutsideMapRows(y)) alive = 0;
}

// The distance is taken the short way round the ring. On a ring of 1000, a bomb at 950 and a
// player at 50 give 900, which wraps to -100 and lies within the quarter of 250. Pairs leave at
// 64, 72 and so on up to 296, before the fuse ends at 300.
void EYE_KING_SHOT2::SprayNearPlayer() {
  const int32_t ring = RingCircumference();
  float d = x - gamePlayer.x;
  const float half = static_cast<float>(ring / 2);
  if (d > half) d -= static_cast<float>(ring);
  if (d < -half) d += static_cast<float>(ring);
  if (counter > kSprayStart && counter % kSprayPeriod == 0 && std::fabs(d) < static_cast<float>(ring / 4)) {
    SpawnObject<EYE_KING_SHOT3>(x, y, -3.0f);
    SpawnObject<EYE_KING_SHOT3>(x, y, 3.0f);
  }
}

// The shot burst, but the bomb squeezes into a column and darkens instead
// of fading out.
void EYE_KING_SHOT2::Burst() {
  // The order matters. The colour is saved before PopEyeKingShot starts its fade, and the
  // darkening is set after it so that it replaces that fade. In 30 frames the width goes from 1 to
  // 0 and the height from 1 to 5.
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const bool first = counter <= kBurstStart;
  const ColorRGBA before = s.color;
  if (first) nobra::SetSpriteScale(s, Vec2{1, 1}, Vec2{-1.0f / 30, 2.0f / 15}, Vec2{0, 10});
  PopEyeKingShot(*this);
  if (first) nobra::SetSpriteColor(s, before, kBurstFrames, ColorRGBA{0, 0, 0, 1});
}

void EYE_KING_SHOT2::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = CategoriesOf(otherSprite);
  // Touching the body costs life whatever hitCooldown says; only attacks wait for it.
  if (categories & kCatPlayerBody) {
    life -= other->power;
    if (life <= 0) state |= kStateBursting;
    flashFrames = kHitFlashLength;
  }
  if ((categories & kCatPlayerAttack) && hitCooldown == 0) {
    life -= other->power * DamageTimes(DamageRule::kEye, other->attackKind());
    if (life <= 0) state |= kStateBursting;
    flashFrames = kHitFlashLength;
    // The attack's own life serves as the pause before another attack can count.
    hitCooldown = other->life;
  }
}

void EYE_KING_SHOT2::TestContacts() {
  if (!(state & kStateBursting)) TestContactsPlayerAlways(*this);
}

EYE_KING_SHOT3::EYE_KING_SHOT3(float worldX, float worldY, float speedX) : ESHOT_OBJ(1), velocityX(speedX) {
  SetUpEyeKingShot(*this, {2, -5, 18, 1, 5}, worldX, worldY);
  if (!StartEnemySprite(*this, kDefNeedleShot, kWordSpark, kDepthEnemyShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {2 * s.scale.x, 2 * s.scale.y};
  SetAdditive(s);
  StartGuardedSound(kSeShotBurst, kOnceShotFired);
}

void EYE_KING_SHOT3::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (state & kStateBursting) {
    // The burst can begin at any frame, so the counter jumps to the burst's range once; the spark
    // ends 30 frames later.
    if (counter < kBurstStart) counter = kBurstStart;
    if (counter == kBurstStart) {
      StartGuardedSound(kSeShotBurst, kOnceSparkBurst);
      nobra::FadeSpriteAlpha(s, kBurstFrames, 1, 0);
      nobra::SetSpriteScale(s, std::nullopt, Vec2{-s.scale.x / kBurstFrames, -s.scale.y / kBurstFrames}, Vec2{0, 0});
    }
    if (counter == kBurstStart + kBurstFrames) alive = 0;
    counter += 1;
    return;
  }
  // Must stay ahead of the braking below, which divides by kSparkEnd - counter and would divide by
  // zero here.
  if (counter == kSparkEnd) {
    alive = 0;
    return;
  }
  if (counter == kSparkHarmless) {
    nobra::FadeSpriteAlpha(s, 16, 1, 0);
    // Without a collision word the spark touches nothing while it fades out.
    s.collisionWord = 0;
  }
  x += velocityX;
  // This brakes evenly to 0 at frame 60: a speed of 3 is 1.5 at frame 30, and the whole slide
  // covers 91.5 units.
  velocityX -= velocityX / static_cast<float>(kSparkEnd - counter);
  x = WrapIntoRing(x, static_cast<float>(RingCircumference()));
  const RingPoint at = ProjectToRing(x, y);
  s.pos.x = at.screenX;
  s.pos.y = at.screenY;
  counter += 1;
}

void EYE_KING_SHOT3::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // Body and attack both burst the spark at once, whatever life it has left.
  if (!other || !(CategoriesOf(otherSprite) & (kCatPlayerBody | kCatPlayerAttack))) return;
  life -= other->power;
  state |= kStateBursting;
}

void EYE_KING_SHOT3::TestContacts() { TestShotContacts(*this); }
