/*
 * Runs a hovering flower and the cannon beneath it as two objects linked by a reference and their
 * states. While armed, the flower writes the cannon's position, scale and base angle each frame,
 * and the cannon turns and fires from them. A cannon that starts to fall turns the flower into a
 * bomb on a fuse, while a flower that dies first sets its cannon falling too. The counter of each
 * object serves in turn as clock and fall time, and in the flower as the fuse as well, so these
 * changes of state restart it.
 */
#include "enemies/lotus.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/bombl_obj.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/lotus_shot.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefFlower = 244;
constexpr int32_t kDefCannon = 245;
constexpr int32_t kDefHitCapsule = 301;
constexpr int32_t kDefSmoke = 350;
constexpr int32_t kFlowerLife = 400;
constexpr int32_t kCannonLife = 200;
constexpr int32_t kCannonPower = 10;
constexpr float kDepthCannon = 0.61f;
constexpr int32_t kBombCount = 16;
constexpr int32_t kBurstDelay = -120;
constexpr int32_t kShardKind = 4;
constexpr int32_t kFallFrames = 300;
constexpr int32_t kFallsThroughFrames = 21;  // a fall meets tiles only from this frame on
constexpr int32_t kPuffFrames = 32;
constexpr float kFireReach = 300;
constexpr float kSwivelStep = kTwoPi * 2 / 360;
constexpr float kSwivelLimit = kPi * 3 / 4;
constexpr nobra::ColorRGBA kRed{1, 0, 0, 1};

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

// A puff of smoke on the owner's sprite, drifting by vel. The flower's last
// puff keeps the flower's own depth and colour.
void SpawnPuff(uint32_t owner, float scale, nobra::Vec3 vel = {0, 0, 0}, bool ownLook = false) {
  nobra::Sprite* puff = SpawnEffectCopy(owner, kPuffFrames);
  if (!puff) return;
  nobra::SetSpriteDef(*puff, kDefSmoke);
  SetSpriteAngle(*puff, RandUnit() * kTwoPi);
  if (!ownLook) {
    puff->pos.z = kDepthDebris;
    puff->color = {1, 1, 1, 1};
  }
  puff->fadeFrames = 0;
  SetAdditive(*puff);
  puff->scale = {scale, scale};
  puff->vel = vel;
}

// The sprite at the ring projection of (x, y); the angle is left alone.
void PlaceOnRing(const OBJ_STATUS& obj, uint32_t sprite, float depth) {
  nobra::Sprite& s = nobra::SpritePool[sprite];
  const RingPoint at = ProjectToRing(obj.x, obj.y);
  s.pos = {at.screenX, at.screenY, depth};
  s.scale = {at.scale, at.scale};
}

// The start of a smoking fall: red, spinning by `spin` a frame.
void StartFalling(OBJ_STATUS& obj, float spin) {
  nobra::Sprite& s = nobra::SpritePool[obj.mainSprite];
  s.color = kRed;
  s.fadeFrames = 0;
  s.spin = spin;
  // Die and Fall time the smoke, the first tile test and the 300 frame limit from this zero.
  obj.counter = 0;
}

}  // namespace

ENE_LOTUS::ENE_LOTUS(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  life = kFlowerLife;
  power = kEnemyBodyPower;
  // A random start from 0 to 299 keeps flowers from all swaying in step.
  counter = platform::crtRand() % 300;
  halfWidth = halfHeight = 15;
  if (!StartEnemySprite(*this, kDefFlower, kWordEnemy, kDepthEnemyBody)) return;
  // Its own slot is already reserved, so the cannon can never take it.
  ENE_LOTUS_CANNON* made = SpawnObject<ENE_LOTUS_CANNON>();
  if (!made) {
    alive = 0;
    return;
  }
  cannon_ = ObjRef::Of(made);
}

void ENE_LOTUS::Update() {
  if (life <= 0) {
    Die(RingScaleAt(y));
    return;
  }
  RunHitFlash(*this, mainSprite);
  Sway();
  const float scale = nobra::SpritePool[mainSprite].scale.x;
  if (state == kCannonLost) AwaitBurst(scale);
  if (!alive) return;
  if (state == kArmed) CarryCannon(scale);
  counter += 1;
}

// Drifts toward a point about 100 pixels over the player that sways on two
// slow sines, by small steps of a speed that tiles do not reset.
void ENE_LOTUS::Sway() {
  const float t = static_cast<float>(counter) * kTwoPi;
  // The sines take 600 and 360 frames a turn: at counter 150 the target is 120 pixels to the
  // larger x, at 90 it is 40 above the player instead of 100.
  const float targetX = gamePlayer.x + 120 * std::sin(t / 600);
  const float targetY = gamePlayer.y - 100 + 60 * std::sin(t / 360);
  // The change is limited first, then the speed: 0.95 with a far target becomes 1.05 and is cut to
  // 1. Downward it gains up to 0.3 a frame and reaches 2.5, upward 0.1 and 1.
  velocityX = Clamp(velocityX + Clamp(WrapDeltaX(x, targetX), -0.1f, 0.1f), -1, 1);
  velocityY = Clamp(velocityY + Clamp(targetY - y, -0.1f, 0.3f), -1, 2.5f);
  x += velocityX;
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) x += hit.pushOutX;
  y += velocityY;
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) y += hit.pushOutY;
  Project(true);
}

void ENE_LOTUS::Project(bool turn) {
  PlaceOnRing(*this, mainSprite, kDepthEnemyBody);
  if (turn) SetSpriteAngle(nobra::SpritePool[mainSprite], x / RingRadius());
}

// Sparks for 120 frames, then bursts into bombs.
void ENE_LOTUS::AwaitBurst(float scale) {
  // The counter is above 0 when the cannon is lost, since it starts at 0 or more and has been
  // raised since. It jumps to -120 once and then climbs to the burst at 0.
  if (counter > 0) counter = kBurstDelay;
  const nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (RandUnit() < 0.1f) SpawnShards(10, kShardKind, s.pos.x, s.pos.y, kDepthDebris, 1, RandUnit() * kTwoPi);
  if (counter != 0) return;
  for (int32_t n = 0; n < kBombCount; ++n) SpawnObject<ENE_LOTUS_BOMB>(x, y);
  SpawnPuff(mainSprite, 2 * scale, {0, 0, 0}, true);
  StartGuardedSound(kSeFlakBurst, kOnceFlak);
  alive = 0;
}

// Hangs the cannon under the flower, or notices that it fell.
void ENE_LOTUS::CarryCannon(float scale) {
  ENE_LOTUS_CANNON* c = cannon();
  if (!c) return;
  // The cannon passes from detached to falling within one update of its own, so falling is the
  // state to look for.
  if (c->state == ENE_LOTUS_CANNON::kFalling) {
    state = kCannonLost;
    cannon_.reset();
    return;
  }
  nobra::Sprite& flower = nobra::SpritePool[mainSprite];
  // Sway changed the position, scale and angle, so the matrix has to be rebuilt before it is read
  // below.
  nobra::ComputeSpriteTransform(flower, true);
  const auto& m = flower.world.m;
  nobra::Sprite& gun = nobra::SpritePool[c->mainSprite];
  // The point 10 units along the flower's own y axis: row 1 is that axis and row 3 the
  // translation, so the cannon swings with the flower's turn.
  gun.pos = {10 * m[1][0] + m[3][0], 10 * m[1][1] + m[3][1], kDepthCannon};
  gun.scale = {scale, scale};
  c->baseAngle = x / RingRadius();
  c->x = x;
  c->y = y + 10;
}

void ENE_LOTUS::Die(float scale) {
  if (state != kDying) {
    SpawnObject<BOMBL_OBJ>(x, y);
    flashFrames = 0;
    state = kDying;
    const float spin = (RandUnit() - 0.5f) * kTwoPi / 480;
    StartFalling(*this, spin);
    velocityY = -4;
    velocityX = (RandUnit() - 0.5f) * 3;
    // A cannon that is already detached or falling keeps its own fall and is not started again.
    if (ENE_LOTUS_CANNON* c = cannon(); c && c->state < ENE_LOTUS_CANNON::kDetached) {
      c->state = ENE_LOTUS_CANNON::kDetached;
      cannon_.reset();
    }
  }
  if (counter % 8 == 0) SpawnPuff(mainSprite, 2 * scale);
  // Frames 0 to 20 pass through tiles, so a flower killed against one does not land at once.
  const bool landed = counter >= kFallsThroughFrames && CollideBoxWithMap(*this, CHIP_ENEMY).hit;
  if (landed || counter == kFallFrames) {
    for (int n = 0; n < 4; ++n) {
      const float vx = (RandUnit() - 0.5f) * 4 * scale;
      const float vy = (RandUnit() - 0.5f) * 4 * scale;
      SpawnPuff(mainSprite, 2 * scale, {vx, vy, 0});
    }
    alive = 0;
    return;
  }
  // Thrown up at 4, it slows by 0.1 a frame, turns after about 40 frames and falls at 5 at most.
  velocityY = std::min(velocityY + 0.1f, 5.0f);
  x += velocityX;
  y += velocityY;
  Project(false);
  // Renewed on each frame of the fall, so the cooldown does not run out on a wreck.
  hitCooldown = 1;
  counter += 1;
}

void ENE_LOTUS::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeLotusHit(*this, other, ownSprite, otherSprite);
}

void ENE_LOTUS::TestContacts() { TestContactsAfterCooldown2(*this); }

ENE_LOTUS_CANNON::ENE_LOTUS_CANNON() : WithHitTimers<OBJ_STATUS>(1) {
  life = kCannonLife;
  power = kCannonPower;
  // Starts between -120 and -61; Fire needs a positive multiple of 60, so at the normal rate the
  // first bolt comes no sooner than 121 to 180 frames after the first update.
  counter = platform::crtRand() % 60 - 120;
  halfWidth = halfHeight = 2;
  const int32_t gun = nobra::AllocSprite();
  if (gun == 0) {
    alive = 0;
    return;
  }
  mainSprite = static_cast<uint32_t>(gun);
  nobra::CurrentPos = {0, 0, 0.59f};
  nobra::InitSpriteAt(gun, kDefCannon, 0, 1);
  const int32_t barrel = nobra::AllocSprite();
  if (barrel == 0) {
    alive = 0;
    return;
  }
  // The gun's own collision word is 0; contacts go through the barrel, which hangs 10 units along
  // the gun as its child.
  barrelSprite = hitSprites[0] = static_cast<uint32_t>(barrel);
  nobra::CurrentPos = {0, 10, 0};
  nobra::Sprite& b = nobra::SpritePool[barrel];
  nobra::InitSprite(b, kDefHitCapsule, kWordEnemy, 1);
  b.scale = {1, 6};
  b.parent = gun;
  // Parent before child, because the barrel's matrix is built on the gun's.
  nobra::ComputeSpriteTransform(nobra::SpritePool[gun], true);
  nobra::ComputeSpriteTransform(b, true);
}

void ENE_LOTUS_CANNON::Update() {
  // The state comes from its own loss of life or is set by the dying flower; the comparison keeps
  // a falling cannon from starting over.
  if (life <= 0 && state < kDetached) state = kDetached;
  if (state == kDetached) {
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    SpawnPuff(mainSprite, s.scale.x);
    flashFrames = 0;
    state = kFalling;
    // Random values from 0 to 1 give 0.8 down to -3.2, so most falls begin with a hop upward.
    velocityY = (RandUnit() - 0.2f) * -4;
    velocityX = (RandUnit() - 0.5f) * 3;
    StartFalling(*this, (RandUnit() - 0.5f) * kTwoPi / 30);
  }
  if (state == kFalling) {
    Fall();
    return;
  }
  RunHitFlash(*this, mainSprite);
  Aim();
  Fire();
  counter += 1;
}

void ENE_LOTUS_CANNON::Fall() {
  const float scale = nobra::SpritePool[mainSprite].scale.x;
  if (counter % 8 == 0) SpawnPuff(mainSprite, scale / 2);
  const bool landed = counter >= kFallsThroughFrames && CollideBoxWithMap(*this, CHIP_ENEMY).hit;
  if (landed || counter == kFallFrames) {
    SpawnPuff(mainSprite, scale);
    alive = 0;
    return;
  }
  velocityY = std::min(velocityY + 0.2f, 5.0f);
  x += velocityX;
  y += velocityY;
  PlaceOnRing(*this, mainSprite, kDepthEnemyBody);
  counter += 1;
  hitCooldown = 1;
}

// Turns straight to the player when he is within 2 degrees of the barrel,
// else by 2 degrees a frame, the short way unless he is behind the flower;
// never more than 135 degrees from straight down.
void ENE_LOTUS_CANNON::Aim() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float toPlayer = PlaneAngleBetween(mainSprite, kPlayerBody);
  // Both angles are taken as offsets from straight down and subtracted without wrapping, so the
  // barrel does not cross the flower: from -100 to 100 degrees diff is 200 and it turns through 0,
  // not the 160 degrees behind.
  const float d1 = AngleDelta(baseAngle, toPlayer);
  const float diff = d1 - AngleDelta(baseAngle, s.angle);
  float angle = s.angle;
  if (diff > -kSwivelStep && diff < kSwivelStep)
    angle = toPlayer;
  else if (d1 > kSwivelLimit)
    angle += kSwivelStep;
  else if (d1 < -kSwivelLimit)
    angle -= kSwivelStep;
  else
    angle += diff > 0 ? kSwivelStep : -kSwivelStep;
  const float d = AngleDelta(baseAngle, angle);
  if (d >= kSwivelLimit) angle = baseAngle + kSwivelLimit;
  if (d <= -kSwivelLimit) angle = baseAngle - kSwivelLimit;
  SetSpriteAngle(s, angle);
}

// Every 60 frames while the player is within reach, every 15 while he
// reels from a hit.
void ENE_LOTUS_CANNON::Fire() {
  const float dx = WrapDeltaX(x, gamePlayer.x);
  const float dy = gamePlayer.y - y;
  if (std::sqrt(dx * dx + dy * dy) >= kFireReach || counter <= 0) return;
  const int32_t period = gamePlayer.knockTimer != 0 ? 15 : 60;
  if (counter % period != 0) return;
  const nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The bolt strays by up to 5 degrees to either side of the barrel.
  const float heading = s.angle + (RandUnit() - 0.5f) * kTwoPi * 10 / 360;
  SpawnObject<ENE_LOTUS_SHOT>(s.pos.x, s.pos.y, heading);
}

void ENE_LOTUS_CANNON::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeLotusHit(*this, other, ownSprite, otherSprite);
}

void ENE_LOTUS_CANNON::TestContacts() { TestContactsAfterCooldown2(*this); }
