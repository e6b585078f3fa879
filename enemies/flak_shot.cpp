/*
 * Flies a shell straight through the ring plane until its fuse, a wall or a contact changes state,
 * then turns it into a blast. While state is kFlying, Update follows the sprite, rescales it and
 * leaves afterimages and smoke rings; after that it only counts through the blast. The map test
 * and OnContact set state and leave the call of Explode to the next Update. One counter serves
 * both phases, first as the fuse, then as the blast clock.
 */
#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/flak.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kShellPower = 30;
constexpr float kShellSpeed = 16;
constexpr int32_t kFuse = 90;
constexpr int32_t kBlastStart = 100000;
constexpr int32_t kBlastHurts = 10;
constexpr int32_t kBlastFrames = 60;
constexpr int32_t kFlying = 0;
constexpr int32_t kExploding = 1;
constexpr int32_t kSpent = 2;
constexpr int32_t kSmokePeriod = 8;
constexpr int32_t kSmokeFrames = 30;
constexpr int32_t kSmokeStreaks = 16;
constexpr int32_t kAfterimageFrames = 10;

}  // namespace

ENE_FLAK_SHOT::ENE_FLAK_SHOT(float screenX, float screenY, float angle) : ESHOT_OBJ(1) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  life = 1;
  power = kShellPower;
  halfWidth = halfHeight = 5;
  if (!StartPlaneShot(*this, screenX, screenY, angle, kShellSpeed)) return;
  StartGuardedSound(kSeFlakFired, kOnceFlak);
}

void ENE_FLAK_SHOT::Update() {
  if (state != kFlying) {
    // Lifts the counter out of the fuse's range; on later updates it is already past the start.
    // Explode therefore runs on a single update, state becomes kSpent 10 updates later and the
    // object ends at 60.
    if (counter < kBlastStart) counter = kBlastStart;
    if (counter == kBlastStart) Explode();
    if (counter == kBlastStart + kBlastHurts) state = kSpent;
    if (counter == kBlastStart + kBlastFrames) alive = 0;
    counter += 1;
    return;
  }
  if (counter == kFuse) {
    state = kExploding;
    return;
  }
  const float k = FollowPlaneSprite(*this);
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state = kExploding;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // Explode and SpawnSmokeRing size themselves from this scale.x, so it has to be set before the
  // ring spawns. With k = 1 it is 0.5, which gives a blast of 5 and a visible copy of 15.
  s.scale = {0.5f * k, 2 * k};
  SetPlaneSpeed(s, kShellSpeed, k);
  SpawnAfterimage(mainSprite, kAfterimageFrames);
  if (counter % kSmokePeriod == 0) SpawnSmokeRing();
  counter += 1;
}

// The shell becomes a still, invisible blast ten times its width that only
// the player reacts to; a visible copy three times larger shrinks away.
void ENE_FLAK_SHOT::Explode() {
  StartGuardedSound(kSeFlakBurst, kOnceFlak);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.color.a = 0;
  s.fadeFrames = 0;
  SetPlaneSpeed(s, 0, 0);
  s.collisionWord = kWordPlayerOnlyShot;
  const float blast = 10 * s.scale.x;
  s.scale = {blast, blast};
  s.scaleDelta = {0, 0};
  nobra::ComputeSpriteTransform(s, true);

  int32_t index = 0;
  nobra::Sprite* shown = SpawnEffect(kBlastFrames, &index);
  if (!shown) return;
  // Copied after the shell was stopped, so the copy stands still too. Its alpha arrives as 0 and
  // is brought back by the fade below.
  nobra::CopySprite(*shown, static_cast<int32_t>(mainSprite));
  shown->collisionWord = 0;
  nobra::FadeSpriteAlpha(*shown, kBlastFrames, 1, 0);
  const float size = 3 * blast;
  nobra::SetSpriteScale(*shown, nobra::Vec2{size, size}, nobra::Vec2{-size / kBlastFrames, -size / kBlastFrames},
                        nobra::Vec2{0, 0});
}

// A ring of streaks that widens behind the shell: an object of its own,
// since the streaks hang on its invisible, growing sprite.
void ENE_FLAK_SHOT::SpawnSmokeRing() {
  EFFECTB_OBJ* ring = SpawnObject<EFFECTB_OBJ>(kSmokeFrames);
  if (!ring) return;
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    ring->alive = 0;
    return;
  }
  ring->mainSprite = static_cast<uint32_t>(index);
  nobra::Sprite& r = nobra::SpritePool[index];
  nobra::CopySprite(r, static_cast<int32_t>(mainSprite));
  r.collisionWord = 0;
  r.color.a = 0;
  r.fadeFrames = 0;
  SetPlaneSpeed(r, 0, 0);
  const float j = nobra::SpritePool[mainSprite].scale.x;
  // Widens by a thirtieth of j a frame, so when its 30 frames are up the ring is twice its first
  // width, short of the limit of three times.
  nobra::SetSpriteScale(r, nobra::Vec2{j, j / 3}, nobra::Vec2{j / 30, j / 90}, nobra::Vec2{3 * j, j});
  for (int32_t n = 0; n < kSmokeStreaks; ++n) {
    // Steps of 22.5 degrees: n = 4 is a quarter turn and gives the offset (80, 0), which counts
    // from the ring's sprite once parent is set.
    const float phi = static_cast<float>(n) * kTwoPi / kSmokeStreaks;
    const int32_t streak =
        SpawnEffectSprite(kSmokeFrames, kDefNeedleShot, 1, {std::sin(phi) * 80, std::cos(phi) * 80, 0});
    if (streak == 0) continue;
    nobra::Sprite& st = nobra::SpritePool[streak];
    st.parent = index;
    SetSpriteAngle(st, phi);
    nobra::FadeSpriteAlpha(st, kSmokeFrames, 0.5f, 0);
    st.scale = {4, 1};
    SetAdditive(st);
  }
}

void ENE_FLAK_SHOT::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & (kCatPlayerBody | kCatPlayerAttack)) {
    life -= other->power;
    state = kExploding;
  }
  if (categories & kCatShotBlock) state = kExploding;
}

void ENE_FLAK_SHOT::TestContacts() { TestContactsUnlessPopped(*this); }
