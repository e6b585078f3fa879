/*
 * Runs the orbs that circle the flower and the streaks they shoot. A bit gets its sprite and mode
 * from its owner; Update turns spent life into the destroyed state, runs the current mode, then
 * draws the glow and copies the sprite's place into x and y. Awaken restores life and state, and
 * Fire adds a shot to the world. A shot's sprite flies by its own speed: Update reads the world
 * position back from it, and Bounce writes a corrected position and heading to it.
 */
#include "bosses/flower/flower_bits.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_effects.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"

namespace {

using nobra::Vec2;

constexpr int32_t kBitLife = 300;
constexpr int32_t kBitPower = 20;
constexpr int32_t kBitFlash = 20;
// Awaken compares the shot frame before it counts, and the mode ends once the count reaches 41, so
// the shot frame has to stay below this length or nothing is fired.
constexpr int32_t kAwakeningLength = 41;
constexpr int32_t kAwakeningShotFrame = 40;
constexpr float kBitSize = 5;  // the bit's sprite is 5 ring scales across
constexpr int32_t kDefGlow = 306;
constexpr int32_t kDefFlashGlow = 302;
constexpr int32_t kDefStreak = 312;
constexpr StreakRing kBitStreaks{kDefStreak, 8, 0.2f, {0.8f, 0.2f}, 0.00625f};
constexpr float kBurstRingAlpha = 0.5f;

struct ShotKind {
  int32_t def;
  uint32_t word;
};
// Indexed by the shot's destructible flag, which the constructor reduces to 0 or 1.
constexpr ShotKind kShotKinds[2] = {
    {312, 0x08410008},  // the player's attacks pass through it
    {314, 0x08430028},  // popped by them
};
constexpr float kShotDepth = 0.4f;
constexpr float kLaunchSpeed = 6;
constexpr float kFlightSpeed = 4;
constexpr int32_t kSeReflect = 32;
constexpr uint32_t kOnceReflect = 0x4000;
constexpr int32_t kBounceFrames = 32;
constexpr int32_t kTrailFrames = 8;
constexpr int32_t kSideTrailFrames = 16;
constexpr float kTrailAlpha = 0.6f;

nobra::Sprite* SpriteAt(uint32_t index) { return index == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(index)); }

// A still copy of the shot: no speed, its definition and turn as given.
nobra::Sprite* ShotCopy(uint32_t shot, int32_t frames) {
  nobra::Sprite* copy = SpawnEffectCopy(shot, frames);
  if (!copy) return nullptr;
  copy->speed = copy->speedDelta = 0;
  return copy;
}

}  // namespace

// ---- BOSS_FLOWER_BIT

BOSS_FLOWER_BIT::BOSS_FLOWER_BIT() : WithHitTimers<OBJ_STATUS>(1) {
  life = kBitLife;
  power = kBitPower;
}

void BOSS_FLOWER_BIT::TakeSprite(uint32_t sprite) { mainSprite = hitSprites[0] = sprite; }

void BOSS_FLOWER_BIT::Update() {
  nobra::Sprite* own = SpriteAt(mainSprite);
  const float s = own ? own->scale.x / kBitSize : 0;
  // Checked before the mode runs, so a revival ordered for the same frame can still refill the
  // life afterwards. The state test keeps the burst from repeating while the bit stays destroyed.
  if (life <= 0 && state != kBitDestroyed) {
    if (own) SpawnDeathBurstPiecesAt({own->pos.x, own->pos.y, kDepthDebris}, s, kDefDebris, kBurstRingAlpha);
    state = kBitDestroyed;
  }
  switch (mode) {
    case kBitDormant:
      counter += 1;
      hitCooldown = 1;
      state = kBitAsleep;
      break;
    case kBitAwakening:
    case kBitReviving:
      Awaken(mode == kBitReviving);
      break;
    case kBitIdle:
      counter += 1;
      break;
    case kBitFireDestructible:
    case kBitFireOrdinary:
      // A destroyed or sleeping bit skips the shot but still drops back to idle. The mode is
      // written directly instead of through Command, so the counter runs on and the glow keeps its
      // rhythm.
      if (state == kBitAlive) Fire(mode == kBitFireDestructible);
      mode = kBitIdle;
      counter += 1;
      break;
    case kBitInert:
      counter += 1;
      hitCooldown = 1;
      flashFrames = 0;
      return;
    default:
      break;
  }
  // Glows on even counts, alternating small and large: counts 4, 8 and 12 use a factor of 3,
  // counts 2, 6 and 10 use 6. flashFrames falls in the same step, so a value of 20 takes about 40
  // frames to run out.
  if (state == kBitAlive && counter % 2 == 0) {
    if (own) {
      const float k = (counter & 2) == 0 ? 3.0f : 6.0f;
      SpawnGlowCopy(mainSprite, flashFrames > 0 ? kDefFlashGlow : kDefGlow, k * s, 3, own->pos.z);
    }
    if (flashFrames > 0) flashFrames -= 1;
  }
  if (own) {
    const PlanePoint world = ScreenToWorld(own->pos.x, own->pos.y);
    x = world.x;
    y = world.y;
  }
}

void BOSS_FLOWER_BIT::Awaken(bool reviving) {
  hitCooldown = 1;
  // The first frame restores full life and the alive state whatever the bit's condition was, so
  // reviving also heals a bit that still stands.
  if (counter == 0) {
    SpawnStreakRing(mainSprite, kBitStreaks);
    state = kBitAlive;
    life = kBitLife;
  }
  if (counter == kAwakeningShotFrame) {
    const nobra::Sprite* own = SpriteAt(mainSprite);
    if (reviving) {
      Fire(false);
    } else if (own) {
      // Four destructible shots in a cross turned by a random angle.
      const float r = RandUnit() * kTwoPi;
      for (int32_t i = 0; i < 4; ++i)
        SpawnObject<BOSS_FLOWER_SHOT>(own->pos.x, own->pos.y, static_cast<float>(i) * kPi / 2 + own->angle + r, 1);
    }
  }
  counter += 1;
  if (counter == kAwakeningLength) Command(kBitIdle);
}

void BOSS_FLOWER_BIT::Fire(bool destructible) const {
  const nobra::Sprite* own = SpriteAt(mainSprite);
  if (!own) return;
  SpawnObject<BOSS_FLOWER_SHOT>(own->pos.x, own->pos.y, own->angle, destructible ? 1 : 0);
}

void BOSS_FLOWER_BIT::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeBodyOrAttackHit(*this, other, otherSprite, kBitFlash);
}

void BOSS_FLOWER_BIT::TestContacts() {
  if (state == kBitAlive) TestContactsAfterCooldown(*this);
}

// ---- BOSS_FLOWER_SHOT

BOSS_FLOWER_SHOT::BOSS_FLOWER_SHOT(float planeX, float planeY, float direction, int32_t kind)
    : ESHOT_OBJ(1), angle(direction), destructible(kind != 0 ? 1 : 0) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  life = 100;
  power = 30;
  halfWidth = halfHeight = 5;
  const ShotKind& look = kShotKinds[destructible];
  const float q = StartPlaneShot(*this, {planeX, planeY, kShotDepth}, look.def, look.word, angle);
  // This test has to come before the pool is indexed, since a start that failed leaves no sprite
  // to size. The launch look, twice the flight size and with speed 6 instead of 4, lasts until
  // Update overwrites it.
  if (!alive) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {q, 4 * q};
  s.speed = kLaunchSpeed * q;
  SetAdditive(s);
  StartGuardedSound(kSeShotFired, kOnceShotFired);
}

void BOSS_FLOWER_SHOT::Update() {
  if (state == 2) {
    alive = 0;
    return;
  }
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const PlanePoint world = ScreenToWorld(s.pos.x, s.pos.y);
  x = world.x;
  y = world.y;
  if (!std::isfinite(x) || !std::isfinite(y)) {
    // No place on the ring to bounce from.
    alive = 0;
    return;
  }
  if (OutsideMapRows(y)) {
    // Beyond the map's rows counts as a wall: it bounces back to the margin.
    const float bottom = static_cast<float>(gameMap.rows) * kTileSize + kOffMapMargin;
    // The clamp gives the signed way back to the nearest margin: 12 pixels past the bottom one
    // yields -12.
    Bounce(std::clamp(y, -kOffMapMargin, bottom) - y);
  } else {
    const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMYSHOT);
    if (hit.hit) Bounce(hit.pushOutY);
  }
  // Distance from the ring's centre over its radius sets the perspective: halfway out q is 0.5, so
  // the streak is scaled 0.25 by 1 and flies at speed 2. It is recomputed every frame because the
  // distance changes in flight.
  const float q = std::hypot(s.pos.x, s.pos.y) / RingRadius();
  s.scale = {0.5f * q, 2 * q};
  s.speed = kFlightSpeed * q;
  if (counter % 2 == 0) {
    if (nobra::Sprite* trail = ShotCopy(mainSprite, kTrailFrames))
      nobra::FadeSpriteAlpha(*trail, kTrailFrames, kTrailAlpha, 0);
    for (const float turn : {kPi / 6, -kPi / 6}) {
      nobra::Sprite* side = ShotCopy(mainSprite, kSideTrailFrames);
      if (!side) continue;
      SetSpriteAngle(*side, side->angle + turn);
      nobra::FadeSpriteAlpha(*side, kSideTrailFrames, kTrailAlpha, 0);
    }
  }
  counter += 1;
}

// x over the radius is the shot's own angle on the ring. Where that is 0, a heading of 30 degrees
// becomes 150, and a second bounce at the same spot turns it back to 30.
void BOSS_FLOWER_SHOT::Bounce(float pushOutY) {
  // The radial part of the flight is reversed.
  angle = 2 * (x / RingRadius()) - angle + kPi;
  y += pushOutY;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // Only its place moves back onto the ring; its size follows below.
  const Vec2 size = s.scale;
  PlaceSpriteOnRing(mainSprite, x, y, s.pos.z);
  s.scale = size;
  SetSpriteAngle(s, angle);
  StartGuardedSound(kSeReflect, kOnceReflect);
  const float k = s.scale.x;
  const int32_t glowDef = s.defIndex - 10;
  // The flash shrinks from 4k by 0.1k a frame, to about 0.8k when its 32 frames are over. The ring
  // grows by 0.3k a frame and meets its limit of 10k after 30.
  if (nobra::Sprite* flash = ShotCopy(mainSprite, kBounceFrames)) {
    nobra::SetSpriteDef(*flash, glowDef);
    nobra::SetSpriteScale(*flash, Vec2{4 * k, 4 * k}, Vec2{-0.1f * k, -0.1f * k}, Vec2{0.5f * k, 0.5f * k});
  }
  if (nobra::Sprite* ring = ShotCopy(mainSprite, kBounceFrames)) {
    nobra::SetSpriteDef(*ring, glowDef);
    nobra::SetSpriteScale(*ring, Vec2{k, k}, Vec2{0.3f * k, 0.3f * k}, Vec2{10 * k, 10 * k});
    nobra::FadeSpriteAlpha(*ring, kBounceFrames, 1, 0);
  }
}

void BOSS_FLOWER_SHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  PopOnPlayerOrAttack(*this, other, ownSprite, otherSprite);
}

void BOSS_FLOWER_SHOT::TestContacts() { TestContactsUnlessPopped(*this); }
