/*
 * Moves two kinds of projectile that keep their place in opposite ways. The needle is carried by
 * its sprite's speed in the ring plane, and its world x and y are read back from the sprite for
 * the map test. The bomb moves x and y itself and projects them onto its sprite. A needle's hit
 * sets a state that the next Update turns into sparks. A bomb runs on one falling counter: above
 * zero the fuse burns, at zero it explodes, and below zero it times the blast and the end.
 */
#include "enemies/lotus_shot.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"

namespace {

constexpr int32_t kNeedlePower = 15;
constexpr float kNeedleSpeed = 8;
constexpr int32_t kNeedleFrames = 300;
constexpr int32_t kSparkFrames = 30;
constexpr int32_t kTrailFrames = 10;

constexpr int32_t kDefBomb = 306;
constexpr int32_t kDefRingSpark = 316;
constexpr int32_t kBombPower = 20;
constexpr uint32_t kWordBomb = 0x8410028;
constexpr uint32_t kWordBlast = 0x410028;  // no longer stopped by shot blockers
constexpr int32_t kHarmlessFuse = -10;
constexpr int32_t kLastFuse = -29;
constexpr int32_t kRingSparks = 16;

// The needle's ring scale: its distance from the ring centre over the radius.
float PlaneScale(const nobra::Sprite& s) { return std::hypot(s.pos.x, s.pos.y) / RingRadius(); }

// Size and speed both follow the ring scale, so the needle keeps its proportions: at scale 1 it is
// 0.5 by 2 at speed 8, at scale 0.5 it is 0.25 by 1 at speed 4. Delta and target are cleared so
// that no speed change runs on the sprite.
void SetNeedleLook(nobra::Sprite& s, float scale) {
  s.scale = {0.5f * scale, 2 * scale};
  s.speed = kNeedleSpeed * scale;
  s.speedDelta = s.speedTarget = 0;
}

}  // namespace

ENE_LOTUS_SHOT::ENE_LOTUS_SHOT(float planeX, float planeY, float heading) : ESHOT_OBJ(1) {
  knockbackX = 4;
  knockbackY = -4;
  stunFrames = 20;
  life = 1;
  power = kNeedlePower;
  halfWidth = halfHeight = 5;
  const int32_t index = nobra::AllocSprite();
  // Index 0 means the pool had nothing to give; the needle ends before any sprite is touched.
  if (index == 0) {
    alive = 0;
    return;
  }
  mainSprite = hitSprites[0] = static_cast<uint32_t>(index);
  // InitSprite is given no position, so CurrentPos has to hold it first; PlaneScale reads s.pos
  // soon after.
  nobra::CurrentPos = {planeX, planeY, kDepthEnemyShot};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, kDefNeedleShot, kWordEnemyShot, 1);
  const PlanePoint at = ScreenToWorld(planeX, planeY);
  x = at.x;
  y = at.y;
  SetSpriteAngle(s, heading);
  SetNeedleLook(s, PlaneScale(s));
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  StartGuardedSound(kSeNeedleFired, kOnceNeedleFired);
}

void ENE_LOTUS_SHOT::Update() {
  if (state == kBursting) {
    Burst();
    return;
  }
  // Far off by now; ended rather than left to hold its slot while its
  // picture flies on unseen.
  if (counter >= kNeedleFrames) {
    alive = 0;
    return;
  }
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const PlanePoint at = ScreenToWorld(s.pos.x, s.pos.y);
  x = at.x;
  y = at.y;
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state = kBursting;
  SetNeedleLook(s, PlaneScale(s));
  SpawnAfterimage(mainSprite, kTrailFrames);
  counter += 1;
}

// Runs once: the sparks and the flash are effect copies with 30 frames of their own, so the shot
// can end in the same call.
void ENE_LOTUS_SHOT::Burst() {
  counter = 0;
  const nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float size = s.scale.x;
  for (int n = 0; n < 10; ++n) {
    nobra::Sprite* spark = SpawnEffectCopy(mainSprite, kSparkFrames);
    if (!spark) continue;
    nobra::FadeSpriteAlpha(*spark, 0, 1, 1);
    // size is the needle's width, half its ring scale. Random values of 0 and 1 give a spark 0.4
    // and 1 times that, and the step of -k / 30 takes it to nothing as its 30 frames run out.
    const float k = (0.6f * RandUnit() + 0.4f) * size;
    nobra::SetSpriteScale(*spark, nobra::Vec2{k, k}, nobra::Vec2{-k / kSparkFrames, -k / kSparkFrames},
                          nobra::Vec2{0, 0});
    SetSpriteAngle(*spark, RandUnit() * kTwoPi);
    const float v = (8 * RandUnit() + 2) * size;
    spark->speed = v;
    // Slowing by v / 20 toward -v, a spark stops after 20 frames and comes back during its last
    // 10.
    spark->speedDelta = -v / 20;
    spark->speedTarget = -v;
  }
  if (nobra::Sprite* flash = SpawnEffectCopy(mainSprite, kSparkFrames)) {
    nobra::FadeSpriteAlpha(*flash, 0, 1, 1);
    nobra::SetSpriteScale(*flash, s.scale, nobra::Vec2{-s.scale.x / kSparkFrames, -s.scale.y / kSparkFrames},
                          nobra::Vec2{0, 0});
    flash->speed = flash->speedDelta = flash->speedTarget = 0;
  }
  alive = 0;
}

// Only marks the hit, so several contacts in one frame still give a single burst.
void ENE_LOTUS_SHOT::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (Categories(CollisionWordOf(otherSprite)) & (kCatPlayerBody | kCatPlayerAttack | kCatShotBlock)) state = kBursting;
}

void ENE_LOTUS_SHOT::TestContacts() { TestContactsAlways(*this); }

ENE_LOTUS_BOMB::ENE_LOTUS_BOMB(float worldX, float worldY) : ESHOT_OBJ(1) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  x = worldX;
  y = worldY;
  halfWidth = halfHeight = 5;
  // Nothing below may run without a sprite, since it indexes the pool by mainSprite.
  if (!StartEnemySprite(*this, kDefBomb, kWordBomb, kDepthEnemyShot)) return;
  SetAdditive(nobra::SpritePool[mainSprite]);
  life = 1;
  power = kBombPower;
  counter = 100 + platform::crtRand() % 10;
  // For random values from 0 to 1 the sideways speed lies between -1.5 and 1.5 and the vertical
  // one between -6.175 and 0.325, negative being up.
  velocityX = (RandUnit() - 0.5f) * 3;
  velocityY = (RandUnit() - 0.95f) * 6.5f;
  StartGuardedSound(kSeFlakBurst, kOnceFlak);
}

void ENE_LOTUS_BOMB::Update() {
  // Gravity: a bomb tossed at -6 slows for 60 frames, then takes 40 more to reach the full falling
  // speed of 4.
  velocityY = std::min(velocityY + 0.1f, 4.0f);
  x += velocityX;
  y += velocityY;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, kDepthEnemyShot};
  SetSpriteAngle(s, at.angle);
  s.scale = {2 * at.scale, 2 * at.scale};
  if (counter >= 1) {
    // This comes before the test for zero below, so a bomb that meets a wall explodes in the same
    // frame.
    if (MapPointHits(x, y, CHIP_ENEMYSHOT)) counter = 0;
    if (counter % 4 == 0) {
      if (nobra::Sprite* flicker = SpawnEffectCopy(mainSprite, kSparkFrames)) {
        nobra::FadeSpriteAlpha(*flicker, kSparkFrames, 0.5f, 0);
        // A flicker starts at the bomb's own 2 times the ring scale and grows by a tenth of the
        // scale a frame, so 30 frames bring it to 5, short of the limit of 6.
        const float grow = 2 * at.scale / 20;
        nobra::SetSpriteScale(*flicker, std::nullopt, nobra::Vec2{grow, grow}, nobra::Vec2{6 * at.scale, 6 * at.scale});
      }
    }
  }
  if (counter == 0) Explode(at.scale);
  // Tested before the count goes down: the blast word stands for counts 0 to -9, and the bomb ends
  // once the update at -29 is done.
  if (counter == kHarmlessFuse) s.collisionWord = 0;
  counter -= 1;
  if (counter < kLastFuse) alive = 0;
}

void ENE_LOTUS_BOMB::Explode(float scale) {
  StartGuardedSound(kSeFlakBurst, kOnceFlak);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::FadeSpriteAlpha(s, 0, 0, 0);
  s.collisionWord = kWordBlast;
  s.scale = {4 * scale, 4 * scale};
  s.speed = s.speedDelta = 0;
  if (nobra::Sprite* flash = SpawnEffectCopy(mainSprite, kSparkFrames)) {
    nobra::SetSpriteDef(*flash, kDefBomb);
    nobra::FadeSpriteAlpha(*flash, 0, 1, 1);
    nobra::SetSpriteScale(*flash, nobra::Vec2{3 * scale, 3 * scale}, nobra::Vec2{-scale / 10, -scale / 10},
                          nobra::Vec2{0, 0});
  }
  // The sparks leave 22.5 degrees apart. In 30 frames each slows to rest while its size goes from
  // 2 by 1 to 3 by 0 times the scale, thinning into a line.
  for (int32_t k = 0; k < kRingSparks; ++k) {
    nobra::Sprite* spark = SpawnEffectCopy(mainSprite, kSparkFrames);
    if (!spark) continue;
    nobra::SetSpriteDef(*spark, kDefRingSpark);
    SetSpriteAngle(*spark, static_cast<float>(k) * kTwoPi / kRingSparks);
    spark->speed = 4 * scale;
    spark->speedDelta = -4 * scale / 30;
    spark->speedTarget = 0;
    nobra::SetSpriteScale(*spark, nobra::Vec2{2 * scale, scale}, nobra::Vec2{scale / 30, -scale / 30},
                          nobra::Vec2{10 * scale, 0});
    nobra::FadeSpriteAlpha(*spark, 0, 1, 1);
  }
}

void ENE_LOTUS_BOMB::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  DetonateOnContact(*this, other, ownSprite, otherSprite);
}

void ENE_LOTUS_BOMB::TestContacts() { TestBombContacts(*this); }
