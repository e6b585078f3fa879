/*
 * Puts temporary platforms into the arena and turns them into shots when a breaker strikes them.
 * Sparks and builders spawn blocks at a world point; a block then runs on its own counter and
 * leaves either by bursting or by timing out. Contact handlers merely note a hit, mostly by
 * setting state to kSpent, and the next Update acts on it, so spawning stays in the update pass.
 * Sparks, blocks and builders keep world coordinates and are projected onto the ring, while block
 * shots live in the screen plane and are moved by their sprite's speed and angle.
 */
#include "bosses/machinery/machinery_blocks.h"

#include <cmath>

#include "bosses/block_outline.h"
#include "bosses/machinery/machinery_parts.h"
#include "core/map/map_data.h"
#include "core/world/bombl_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"

namespace {

constexpr uint32_t kWordSpark = 0x410028;
constexpr uint32_t kWordBlock = 0x881800;  // shot-blocking floor; reacts to breakers and enemy shots
constexpr uint32_t kWordBlockShot = 0x8430008;
constexpr uint32_t kWordBuilder = 0x430004;
constexpr uint32_t kMaskShotStop = 0x8;
constexpr uint32_t kMaskEnemyStop = 0x4;

constexpr float kBlockHalf = 20;
constexpr float kBuildSparkWorldDepth = 0.2f;
constexpr int32_t kStruckFlashFrames = 10;
constexpr int32_t kBuiltFlashFrames = 30;
constexpr int32_t kVanishFrames = 32;
constexpr int32_t kShotsPerBlock = 4;

constexpr Knockback kShotKnockback{8, -8, 60};
constexpr int32_t kShotPower = 20;
constexpr float kShotHalf = 5;
constexpr float kShotSpeed = 12;
constexpr float kAimSpread = 0.34906587f;  // 20 degrees
constexpr int32_t kShotTrailFrames = 10;

constexpr int32_t kBuilderPeriod = 40;
constexpr int32_t kBuilderWait = -20;
constexpr float kBuilderHalf = 10;

// Floor rather than truncation, so that a coordinate below 0 also goes to the centre of the tile
// that holds it and not to the neighbour nearer 0.
float TileCentre(float v) { return std::floor(v / kTileSize) * kTileSize + kTileSize / 2; }

void SetShotValues(ESHOT_OBJ& shot) {
  shot.power = kShotPower;
  shot.knockbackX = kShotKnockback.x;
  shot.knockbackY = kShotKnockback.y;
  shot.stunFrames = kShotKnockback.stunFrames;
}

}  // namespace

// ---- Spark.

BOSS_MACHINERY_BLOCKBUILD::BOSS_MACHINERY_BLOCKBUILD(float worldX, float worldY, float toX, float toY)
    : ESHOT_OBJ(1), targetX(toX), targetY(toY) {
  x = worldX;
  y = worldY;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  StartOnRing(mainSprite, kDefGlowBlue, kWordSpark, 1, x, y, kShotDepth, 0, 1);
  SetSpriteAngle(nobra::SpritePool[mainSprite], 0);
  StartGuardedSound(kSeMachineryFire, kOnceFire);
}

void BOSS_MACHINERY_BLOCKBUILD::Update() {
  // Dividing the way left by the frames left gives equal steps: with 410 units to go at counter 0
  // the step is 410 / 41 = 10, then 400 / 40 = 10. At counter 40 the divisor is 1, so the spark
  // lands exactly on its target; one more update would divide by 0.
  const float k = static_cast<float>(kFlightFrames + 1 - counter);
  x += WrapDeltaX(x, targetX) / k;
  y += (targetY - y) / k;
  if (counter == kFlightFrames) {
    SpawnObject<BOSS_MACHINERY_BLOCK>(targetX, targetY);
    alive = 0;
  }
  Place();
  counter += 1;
}

void BOSS_MACHINERY_BLOCKBUILD::Place() const {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, kShotDepth};
  // Double size for two frames in four (counters 2, 3, 6, 7 and so on), which makes the spark
  // flicker.
  const float k = (counter & 0x2) ? 2 * at.scale : at.scale;
  s.scale = {k, k};
}

// ---- Block.

BOSS_MACHINERY_BLOCK::BOSS_MACHINERY_BLOCK(float worldX, float worldY) : OBJ_FLOORBASE(1) {
  x = TileCentre(worldX);
  y = TileCentre(worldY);
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  StartSpriteOnRing(mainSprite, kDefBlock, kWordBlock, x, y, kShotDepth);
  // Unseen until it is built.
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.color.a = 0;
  s.targetColor = s.color;
  StartGuardedSound(kSePower, kOncePower);
}

void BOSS_MACHINERY_BLOCK::Update() {
  if (state == kSpent) Burst();
  if (counter == 0) TraceBlockOutline(mainSprite, kBuildSparkWorldDepth - nobra::SpritePool[mainSprite].pos.z);
  // The standing box grows with the counter: at 15 it is 20 * 15 / 30 = 10 to each side.
  if (counter < kBuildFrames) halfWidth = halfHeight = kBlockHalf * static_cast<float>(counter) / kBuildFrames;
  if (counter == kBuildFrames) {
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    s.color.a = 1;
    // targetColor still holds alpha 0 from the constructor, so the fade is stopped here; a running
    // one would pull the block back to unseen.
    s.fadeFrames = 0;
    if (nobra::Sprite* flash = SpawnEffectCopy(mainSprite, kBuiltFlashFrames)) {
      nobra::FadeSpriteAlpha(*flash, kBuiltFlashFrames, 1, 0);
      SetAdditive(*flash);
    }
    halfWidth = halfHeight = kBlockHalf;
  }
  // The full-size block therefore stands for 930 - 30 = 900 frames.
  if (counter == kVanishFrame) Vanish();
  counter += 1;
}

void BOSS_MACHINERY_BLOCK::Burst() {
  alive = 0;
  const nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (nobra::Sprite* flash = SpawnEffectCopy(mainSprite, kStruckFlashFrames)) {
    const float k = flash->scale.x;
    // From k to 2k in steps of k / 10 is ten steps, the whole life of the flash.
    nobra::SetSpriteScale(*flash, std::nullopt, nobra::Vec2{k / 10, k / 10}, nobra::Vec2{2 * k, 2 * k});
    SetAdditive(*flash);
  }
  // The shots take a point of the screen plane, hence the sprite's position and not the block's x
  // and y.
  for (int32_t i = 0; i < kShotsPerBlock; ++i) SpawnObject<BOSS_MACHINERY_BLOCK_SHOT>(s.pos.x, s.pos.y);
}

void BOSS_MACHINERY_BLOCK::Vanish() {
  alive = 0;
  nobra::Sprite* v = SpawnEffectCopy(mainSprite, kVanishFrames);
  if (!v) return;
  const float k = v->scale.x;
  nobra::SetSpriteDef(*v, kDefVanish);
  SetSpriteAngle(*v, RandUnit() * kTwoPi);
  v->scale = {3 * k, 3 * k};
  SetAdditive(*v);
}

// Only breakers break it; the block shots it meets pass on.
void BOSS_MACHINERY_BLOCK::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  // The strike is only noted. Several breakers that meet the block between two updates still give
  // a single burst.
  if (Categories(CollisionWordOf(otherSprite)) & kCatBossStrike) state = kSpent;
}

void BOSS_MACHINERY_BLOCK::TestContacts() { TestContactsUnlessDead(*this); }

// ---- Block shot.

BOSS_MACHINERY_BLOCK_SHOT::BOSS_MACHINERY_BLOCK_SHOT(float screenX, float screenY) : ESHOT_OBJ(1) {
  SetShotValues(*this);
  halfWidth = halfHeight = kShotHalf;
  if (!StartPlaneShot(*this, screenX, screenY, 0, 0, kDefGlowRed, kWordBlockShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  counter = static_cast<int32_t>(platform::crtRand() % 20) - 40;
  // Size follows the distance from the ring's centre: 1 at the ring's radius, 0.5 half way in.
  const float k = std::sqrt(screenX * screenX + screenY * screenY) / RingRadius();
  s.scale = {k, k};
  SetSpriteAngle(s, RandUnit() * kTwoPi);
  SetAdditive(s);
  // Thrown clear of the block; the throw dies out in 20 frames.
  s.speed = RandUnit() * kShotSpeed;
  // A throw of 6 changes by -0.3 a frame. The shortest wait is 21 frames, so the throw has ended
  // before the shot aims.
  s.speedDelta = s.speed / -20;
  s.speedTarget = 0;
  nobra::ComputeSpriteTransform(s, true);
}

void BOSS_MACHINERY_BLOCK_SHOT::Update() {
  if (state == kSpent) {
    BurstSpentShot(mainSprite, kDefGlowRed, 1.0f / 30);
    alive = 0;
    return;
  }
  // The sprite does the moving; this brings the object after it, so that the map tests below look
  // at the shot's current place.
  const float k = FollowMainSprite(*this);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (counter < 0) {
    const float size = (counter & 0x2) ? k : k / 2;
    s.scale = {size, size};
  } else {
    s.scale = {k / 2, 3 * k};
    // Set anew each frame, because k shrinks towards the ring's centre: at k = 0.5 the shot covers
    // 6 units of the plane instead of 12.
    s.speed = kShotSpeed * k;
    s.speedDelta = s.speedTarget = 0;
    SpawnStillCopy(mainSprite, kShotTrailFrames, 0.3f);
  }
  if (counter == 0) {
    const nobra::Sprite& picture = nobra::SpritePool[kPlayerPictureSprite];
    // With x first, angle 0 points along +y. Both points are taken from sprites, so the aim is a
    // straight line in the screen plane and not a path round the ring.
    const float aim = std::atan2(picture.pos.x - s.pos.x, picture.pos.y - s.pos.y);
    SetSpriteAngle(s, aim + (RandUnit() - 0.5f) * kAimSpread);
    StartGuardedSound(kSeLasers, kOnceFire);
  }
  // This also runs during the wait, so a shot that drifts into a wall is spent before it fires. A
  // wall hit bursts at the next update; leaving the map's rows ends the shot at once without a
  // burst.
  if (CollideBoxWithMap(*this, kMaskShotStop).hit) state = kSpent;
  if (OutsideMapRows(y)) alive = 0;
  counter += 1;
}

void BOSS_MACHINERY_BLOCK_SHOT::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (Categories(CollisionWordOf(otherSprite)) & (kCatPlayerBody | kCatPlayerAttack)) state = kSpent;
}

void BOSS_MACHINERY_BLOCK_SHOT::TestContacts() { TestContactsUnlessDead(*this); }

// ---- Builder.

BOSS_MACHINERY_BUILDER::BOSS_MACHINERY_BUILDER(float worldX, float worldY, float headingAngle, float worldSpeed)
    : WithHitTimers<ESHOT_OBJ>(1), heading(headingAngle), speed(worldSpeed) {
  x = worldX;
  y = worldY;
  life = kLife;
  SetShotValues(*this);
  counter = kBuilderWait;
  halfWidth = halfHeight = kBuilderHalf;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  const RingPoint at = StartSpriteOnRing(mainSprite, kDefBuilder, kWordBuilder, x, y, kShotDepth);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The targets stay at 0, so the sideways growth stops at once: the
  // builder shows as nothing until it starts.
  nobra::SetSpriteScale(s, nobra::Vec2{0, 2 * at.scale}, nobra::Vec2{at.scale / 20, -at.scale / 20});
  // The heading is measured in the world, so the ring's angle at this point is added to turn it
  // into a screen angle.
  SetSpriteAngle(s, at.angle + heading);
  nobra::ComputeSpriteTransform(s, true);
  StartGuardedSound(kSePower, kOnceBuilder);
}

void BOSS_MACHINERY_BUILDER::Update() {
  if (life < 0) state = kSpent;
  if (state == kSpent) {
    SpawnObject<BOMBL_OBJ>(x, y);
    alive = 0;
  }
  if (counter >= 0) {
    // Spawned before the move, so blocks lie speed * 40 units apart along the path: at speed 2
    // that is 80.
    if (counter % kBuilderPeriod == 0) SpawnObject<BOSS_MACHINERY_BLOCK>(x, y);
    // Heading 0 moves towards greater y, a quarter turn towards greater x.
    x += std::sin(heading) * speed;
    y += std::cos(heading) * speed;
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    const RingPoint at = ProjectToRing(x, y);
    s.pos = {at.screenX, at.screenY, kShotDepth};
    s.scale = {at.scale, at.scale};
  }
  RunMachineryFlash(mainSprite, flashFrames);
  // The explosion follows at the next update, while leaving the map's rows ends the builder
  // without one.
  if (CollideBoxWithMap(*this, kMaskEnemyStop).hit) state = kSpent;
  if (OutsideMapRows(y)) alive = 0;
  counter += 1;
}

void BOSS_MACHINERY_BUILDER::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeMachineryHit(*this, other, ownSprite, otherSprite);
}

void BOSS_MACHINERY_BUILDER::TestContacts() { TestMachineryContacts(*this); }
