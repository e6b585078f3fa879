/*
 * Moves, draws and ends two enemy shots that treat their sprites in opposite ways. The fireball
 * hands a speed to its sprite and reads its own place back from the sprite on the next update. The
 * beam head steps x and y itself, projects them to the screen and leaves a chain of short-lived
 * effect sprites behind. In both, a hit merely sets the state; the next Update plays the ending,
 * and TestContacts stays quiet from then on.
 */
#include "guardians/genntou/genntou_shots.h"

#include <cmath>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eye_king/eye_king_effects.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;
using nobra::Vec3;

constexpr uint32_t kWordFireball = 0x8430008;
constexpr uint32_t kWordBeam = 0x10028;  // harms the player, dash or not; nothing reaches it
constexpr int32_t kSeBeam = 36;
constexpr uint32_t kOnceBeam = 0x40;

// The fireball.
constexpr int32_t kAimFrame = 60;
constexpr int32_t kChaseFrame = 90;  // it speeds up after this
constexpr float kBackDrift = 4;
constexpr float kTopSpeed = 16;
constexpr float kSpeedStep = 0.3f;
constexpr int32_t kRingPeriod = 8;
constexpr ColorRGBA kGlow{1, 96 / 255.0f, 96 / 255.0f, 1};
constexpr ColorRGBA kGlowOut{1, 96 / 255.0f, 96 / 255.0f, 0};
constexpr ShotBurst kFireballBurst{kDefBurstParticle, 0, true, 2};

// The beam.
constexpr float kBeamStep = 20;
constexpr float kBeamStartSize = 30;
constexpr float kBeamSize = 25;
constexpr int32_t kDefSpark = 306;
constexpr int32_t kDefStreak = 340;
constexpr int32_t kEndFlashFrames = 20;
constexpr int32_t kGlowFrames = 32;
constexpr int32_t kStreakFrames = 30;
constexpr int32_t kStreakEchoFrames = 60;

nobra::Sprite& Own(const OBJ_STATUS& shot) { return nobra::SpritePool[shot.mainSprite]; }

}  // namespace

// ---- The fireball.

ENE_GENNTOU_SHOT::ENE_GENNTOU_SHOT(float worldX, float worldY, float aim) : ESHOT_OBJ(1), heading(aim) {
  SetUpEnemyShot(*this, worldX, worldY, {{4, -6, 60}, 150, 20, 10});
  if (!StartEnemySprite(*this, kDefEyeShot, kWordFireball, kDepthEnemyShot)) return;
  SetSpriteAngle(Own(*this), heading);
  StartGuardedSound(kSeShotFired, kOnceShotFired);
}

void ENE_GENNTOU_SHOT::Update() {
  nobra::Sprite& s = Own(*this);
  // Once the state is set, no movement, map test or speed change runs; the pop takes its size from
  // the sprite's last scale.
  if (state == kBursting) {
    PopShot(*this, kFireballBurst, s.scale.x);
    return;
  }
  const RingPlaneSpot spot = SpotOfSprite(mainSprite);
  x = spot.x;
  y = spot.y;
  if (OutsideMapRows(y)) {
    alive = 0;
    return;
  }
  // A wall hit only marks the shot: the rest of this update still runs and the burst begins with
  // the next one.
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state = kBursting;
  // The sprite takes last frame's speed; the schedule below is for the next.
  const float k = spot.scale;
  s.scale = {k, k};
  s.speed = speed * k;
  s.speedDelta = 0;
  const int32_t c = counter;
  // Runs from -4 at frame 0 through -2 at frame 30 to about -0.07 at frame 59, so the shot backs
  // away more and more slowly.
  if (c < kAimFrame) speed = static_cast<float>(c - kAimFrame) * kBackDrift / kAimFrame;
  // From here through frame 90 the speed stays 0 and the aim fixed, so the player's later moves do
  // not turn the shot.
  if (c == kAimFrame) {
    speed = 0;
    heading = PlaneAngleBetween(mainSprite, static_cast<uint32_t>(kPlayerHitSprite));
    SetSpriteAngle(s, heading);
  }
  // The test comes before the addition, so the limit is slightly passed: 54 steps of 0.3 lead from
  // 0 to about 16.2 at frame 144, and there it stays.
  if (c > kChaseFrame && speed < kTopSpeed) speed += kSpeedStep;
  if (c % kRingPeriod == 0) SpawnShotTrailRing(mainSprite, kGlow, kGlowOut);
  if (c % 2 == 0) SpawnShotAfterimage(mainSprite, kGlow, kGlowOut);
  counter += 1;
}

void ENE_GENNTOU_SHOT::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  // The categories are tested separately, so a sprite carrying both bits bursts the shot and also
  // takes life from it.
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerBody) state = kBursting;
  if (categories & kCatPlayerAttack) {
    // No cooldown: every attack touching it in a pass wears it down.
    life -= other->power;
    if (life <= 0) state = kBursting;
  }
}

void ENE_GENNTOU_SHOT::TestContacts() {
  if (state != kBursting) TestContactsAlways(*this);
}

// ---- The beam.

ENE_GENNTOU_SHOT2::ENE_GENNTOU_SHOT2(float worldX, float worldY, float angle) : ESHOT_OBJ(1), beamAngle(angle) {
  SetUpEnemyShot(*this, worldX, worldY, {{8, -8, 40}, 1, 25, 10});
  if (!StartEnemySprite(*this, kDefHitPoint, kWordBeam, kDepthEnemyShot)) return;
  nobra::Sprite& s = Own(*this);
  SetSpriteAngle(s, beamAngle);
  s.scale = {kBeamStartSize * s.scale.x, kBeamStartSize * s.scale.y};
  // Worked out at once so that s.pos holds the starting screen point, from which the first streak
  // is drawn.
  nobra::ComputeSpriteTransform(s, true);
  previousX = s.pos.x;
  previousY = s.pos.y;
  StartGuardedSound(kSeBeam, kOnceBeam);
}

void ENE_GENNTOU_SHOT2::Update() {
  nobra::Sprite& s = Own(*this);
  if (state == kEnded) {
    const int32_t index = SpawnEffectSprite(kEndFlashFrames, kDefSpark, 1, {s.pos.x, s.pos.y, kDepthDebris});
    if (index) {
      nobra::Sprite& flash = nobra::SpritePool[static_cast<size_t>(index)];
      // Update left the head at 25 times the ring scale, so the flash opens at 2.5 times it.
      const float k = s.scale.x / 10;
      nobra::SetSpriteScale(flash, Vec2{k, k}, Vec2{20, 20}, Vec2{0, 0});
      SetAdditive(flash);
    }
    alive = 0;
    return;
  }
  // Angle 0 runs toward smaller y, a quarter turn toward larger x. The step is in world units,
  // before projection.
  x += kBeamStep * std::sin(beamAngle);
  y -= kBeamStep * std::cos(beamAngle);
  if (OutsideMapRows(y)) {
    alive = 0;
    return;
  }
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, kDepthEnemyShot};
  // The streak is still drawn in the update that meets the wall, so the trail gets there before
  // the closing flash.
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state = kEnded;
  s.scale = {kBeamSize * at.scale, kBeamSize * at.scale};
  DrawStreak(at.scale);
}

void ENE_GENNTOU_SHOT2::DrawStreak(float k) {
  const nobra::Sprite& s = Own(*this);
  // Scatters the point up to 30 * k around the head, which makes the trail zigzag about the true
  // path.
  const float r = RandUnit() * 30 * k;
  const float b = RandUnit() * kTwoPi;
  const float px = s.pos.x + r * std::sin(b);
  const float py = s.pos.y + r * std::cos(b);
  if (const int32_t index = SpawnEffectSprite(1, kDefSpark, 1, {px, py, kDepthDebris})) {
    nobra::Sprite& spark = nobra::SpritePool[static_cast<size_t>(index)];
    spark.scale = {6 * k, 6 * k};
    SetAdditive(spark);
  }
  if (const int32_t index = SpawnEffectSprite(kGlowFrames, kDefHalo, 1, {px, py, kDepthDebris})) {
    nobra::Sprite& glow = nobra::SpritePool[static_cast<size_t>(index)];
    glow.scale = {k, k};
    const float grey = 64 / 255.0f;
    nobra::SetSpriteColor(glow, {grey, grey, grey, 1}, kGlowFrames, ColorRGBA{0, 0, 0, 1});
    // Adds source times destination to destination times alpha: grey 64/255 with alpha 1 brightens
    // the background to at most about 1.25 times. Alpha stays 1 while the grey fades, so the
    // factor returns to 1 and not to 0.
    glow.srcBlend = nobra::kBlendDestColor;
    glow.dstBlend = nobra::kBlendSrcAlpha;
  }
  const Vec3 middle{(previousX + px) / 2, (previousY + py) / 2, kDepthDebris};
  if (const int32_t index = SpawnEffectSprite(kStreakFrames, kDefStreak, 1, middle)) {
    nobra::Sprite& streak = nobra::SpritePool[static_cast<size_t>(index)];
    const float length = std::hypot(px - previousX, py - previousY);
    SetSpriteAngle(streak, std::atan2(px - previousX, py - previousY));
    // A length of 48 gives a scale of 2. Two equal points would shrink the streak to nothing, so
    // it then falls back to its width.
    streak.scale = {3 * k, length > 0 ? length / 24 : 3 * k};
    nobra::SetSpriteColor(streak, {1, 1, 1, 1}, kStreakFrames, ColorRGBA{1, 1, 1, 0});
    SetAdditive(streak);
    if (nobra::Sprite* echo = SpawnEffectCopy(static_cast<uint32_t>(index), kStreakEchoFrames))
      nobra::SetSpriteColor(*echo, {0, 0, 1, 1}, kStreakEchoFrames, ColorRGBA{0, 0, 1, 0});
  }
  // The scattered point, not the head's own, is the next start, so successive streaks join end to
  // end.
  previousX = px;
  previousY = py;
}

// Only the player: attacks and shot blocks never stop it, and it runs on
// through him.
void ENE_GENNTOU_SHOT2::TestContacts() {
  if (state != kEnded) TestSpriteAgainstPlayer(*this, mainSprite, ContactReply::Both);
}
