/*
 * Runs an enemy that lies dormant until the player comes close, rises, and then walks or casts
 * depending on how near he is, and also the flame it casts. One counter serves the states in turn:
 * a state that counts adds one first, acts on exact counts and sets it back to zero when it ends,
 * so the next begins at 1. A cast creates the flame as an object of its own at the player's place,
 * and from then on the flame follows only its own counter.
 */
#include "enemies/shadow.h"

#include <cmath>

#include "core/map/map_chip.h"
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
#include "player/my_status.h"

namespace {

constexpr int32_t kDefDormant = 259;
constexpr int32_t kDefRise1 = 260;
constexpr int32_t kDefRise2 = 261;
constexpr int32_t kDefStand = 262;
constexpr int32_t kDefStep1 = 263;
constexpr int32_t kDefStep2 = 264;
constexpr int32_t kDefCast1 = 265;
constexpr int32_t kDefCast2 = 266;
constexpr int32_t kDefCast3 = 267;
constexpr int32_t kShadowLife = 666;
constexpr int32_t kSeDeath = 15;
constexpr float kWakeReachX = 320;
constexpr float kNearX = 240;
constexpr float kNearY = 200;

constexpr int32_t kFlamePower = 4;
constexpr uint32_t kWordFlame = 0x10028;  // reaches only the player's body, even dashing
constexpr int32_t kDefFlame = 319;
constexpr int32_t kDefWarning = 309;
constexpr int32_t kFloorTries = 30;
constexpr float kFloorStep = 20;
constexpr int32_t kWarningFrames = 32;

// Walking frames by the counter; a cycle ends at 72.
struct Frame {
  int32_t at;
  int32_t def;
};
// Rising and casting both leave the standing picture up, so counts 1 to 7 need no entry; the last
// entry does the same for the next cycle.
constexpr Frame kWalkFrames[] = {{8, kDefStep1},  {16, kDefStep2}, {24, kDefStep1}, {32, kDefStand},
                                 {40, kDefStep1}, {48, kDefStep2}, {56, kDefStep1}, {64, kDefStand}};

}  // namespace

ENE_SHADOW::ENE_SHADOW(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + 15;
  life = kShadowLife;
  power = kEnemyBodyPower;
  halfWidth = 15;
  halfHeight = 20;
  facingLeft = WrapDeltaX(x, gamePlayer.x) < 0;
  // Project reads facingLeft and indexes the pool by mainSprite, so both must be set before it
  // runs.
  if (!StartEnemySprite(*this, kDefDormant, kWordEnemy, kDepthEnemyBody)) return;
  Project();
  nobra::ComputeSpriteTransform(nobra::SpritePool[mainSprite], true);
}

void ENE_SHADOW::Update() {
  if (life <= 0) {
    hitCooldown = -1;
    flashFrames = 0;
    SpawnDeathBurst(*this, kDefDebris);
    StartEffectSound(kSeDeath);
    return;
  }
  // The state word holds the shadow's state, not the flash bit, so the
  // flash is counted here.
  if (flashFrames != 0) {
    TintHitFlash(mainSprite, flashFrames);
    flashFrames -= 1;
  }
  const float dx = WrapDeltaX(x, gamePlayer.x);
  const float dy = gamePlayer.y - y;
  // Narrower than the wake reach: a level player 300 away wakes the shadow, which walks if he is
  // still there when it has risen; at 200 it casts instead.
  const bool near = std::fabs(dx) < kNearX && std::fabs(dy) < kNearY;
  switch (state) {
    case kDormant:
      facingLeft = dx < 0;
      if (std::fabs(dx) < kWakeReachX && std::fabs(dy) < kNearY) {
        state = kRising;
        counter = 0;
      }
      hitCooldown = 1;  // neither hurts nor can be hurt
      break;
    case kRising:
      Rise();
      if (counter == 60) {
        state = near ? kCasting : kWalking;
        counter = 0;
      }
      break;
    case kWalking:
      Walk(near, dx);
      break;
    case kCasting:
      Cast(near, dx);
      break;
  }
  // It has no weight: tiles push it along its row only.
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) x += hit.pushOutX;
  // Comes last, so the sprite shows the place after the push out of the tiles.
  Project();
}

// Renews hitCooldown on every call, so contacts wait until Update changes the state at count 60.
void ENE_SHADOW::Rise() {
  counter += 1;
  hitCooldown = 1;
  if (counter == 1) nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), kDefRise1);
  if (counter == 31) nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), kDefRise2);
  if (counter == 41) nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), kDefStand);
}

// The direction is chosen at count 1 and held for the whole cycle, so the shadow goes on for 72
// pixels, walls aside, even when the player passes it. Only at 72 is his distance looked at again.
void ENE_SHADOW::Walk(bool near, float dx) {
  counter += 1;
  if (counter == 1) facingLeft = dx < 0;
  for (const Frame& f : kWalkFrames)
    if (counter == f.at) nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), f.def);
  if (counter == 72) {
    if (near) state = kCasting;
    counter = 0;
  }
  x += facingLeft ? -1.0f : 1.0f;
}

// A shadow that casts again at once spaces its flames 128 frames apart. A flame ends at its count
// 90, so the last one is gone before the next appears.
void ENE_SHADOW::Cast(bool near, float dx) {
  counter += 1;
  const auto show = [this](int32_t def) { nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), def); };
  if (counter == 1) facingLeft = dx < 0;
  if (counter == 10) show(kDefCast1);
  if (counter == 16) show(kDefCast2);
  if (counter == 22) {
    show(kDefCast3);
    // The place is fixed here; the flame does not follow the player afterwards.
    SpawnObject<ENE_SHADOW_SHOT>(gamePlayer.x, gamePlayer.y);
  }
  if (counter == 120) show(kDefCast1);
  if (counter == 128) {
    show(kDefStand);
    state = near ? kCasting : kWalking;
    counter = 0;
  }
}

// Mirrored by its own flag: the state word's low bit is part of its state.
void ENE_SHADOW::Project() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, kDepthEnemyBody};
  // Half a turn reverses both axes and the negative y scale turns y back, which leaves a plain
  // left-right mirror.
  SetSpriteAngle(s, facingLeft ? at.angle + kPi : at.angle);
  s.scale = {at.scale, facingLeft ? -at.scale : at.scale};
}

void ENE_SHADOW::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeHitByRule(*this, other, otherSprite, DamageRule::kShadow);
}

void ENE_SHADOW::TestContacts() { TestContactsAfterCooldown(*this); }

ENE_SHADOW_SHOT::ENE_SHADOW_SHOT(float worldX, float worldY) : ESHOT_OBJ(kPieces) {
  knockbackX = 0;
  knockbackY = -5;
  stunFrames = 4;
  life = 1;
  power = kFlamePower;
  x = worldX;
  y = worldY;
  // Looks for ground from the given point downward in steps of 20, so the 30 tries reach 580 below
  // it. Over a deeper drop there is no flame.
  bool floor = false;
  for (int32_t n = 0; n < kFloorTries && !floor; ++n) {
    MapHit hit;
    if (gameMap.QueryMapAtPoint(hit, x, y, CHIP_ENEMYSHOT).chip) {
      y += hit.pushOutY;  // onto the tile's top edge
      floor = true;
    } else {
      y += kFloorStep;
    }
  }
  if (!floor) {
    alive = 0;
    return;
  }
  const RingPoint at = ProjectToRing(x, y);
  const auto start = [&](int32_t def, uint32_t word) -> nobra::Sprite* {
    const int32_t index = nobra::AllocSprite();
    if (index == 0) return nullptr;
    nobra::CurrentPos = {at.screenX, at.screenY, kDepthEnemyShot};
    nobra::Sprite& s = nobra::SpritePool[index];
    nobra::InitSprite(s, def, word, 1);
    SetSpriteAngle(s, at.angle);
    return &s;
  };
  // Has collision word 0: it only gives the warning marks their place and scale, while contacts go
  // through the pieces in hitSprites.
  nobra::Sprite* main = start(kDefHitPoint, 0);
  if (!main) {
    alive = 0;
    return;
  }
  // The pool index is the pointer's distance from the first sprite.
  mainSprite = static_cast<uint32_t>(main - nobra::SpritePool.data());
  main->scale = {at.scale, at.scale};
  for (uint32_t i = 0; i < kPieces; ++i) {
    nobra::Sprite* piece = start(kDefFlame, kWordFlame);
    if (!piece) {
      alive = 0;
      return;
    }
    hitSprites[i] = static_cast<uint32_t>(piece - nobra::SpritePool.data());
    piece->color = {0, 0, 0, 1};
    // Almost flat until Update first places the pieces at count 20.
    piece->scale = {at.scale, 0.01f * at.scale};
  }
}

// Warning marks come at counts 0, 4, 8, 12 and 16, the column grows from 20 to 40, stands
// untouched until 70 and shrinks until 90.
void ENE_SHADOW_SHOT::Update() {
  const int32_t c = counter;
  if (c < 20 && c % 4 == 0) SpawnWarningMark();
  if (c >= 20 && c <= 40) {
    // a runs from 0 to 60 and h with its square, slowly at first: 0.01 at count 20, 0.26 at 30,
    // 1.01 at 40.
    const float a = static_cast<float>(c - 20) * 3;
    PlacePieces(a, a * a / 3600 + 0.01f);
  }
  // Until the flame starts to shrink its sideways knock-back is 0.
  if (c == 70) knockbackX = 3;
  if (c >= 70) {
    // The same curve backwards: h is 1 at count 70, 0.25 at 80 and 0 at 90.
    const float a = static_cast<float>(90 - c) * 3;
    PlacePieces(a, a * a / 3600);
  }
  if (c == 90) alive = 0;
  counter += 1;
}

// Wide short pieces and narrow tall ones overlap into one column of flame.
void ENE_SHADOW_SHOT::PlacePieces(float a, float h) {
  const RingPoint at = ProjectToRing(x, y);
  // The column widens as it grows: w is 0.5 at a = 0 and 1 at a = 60.
  const float w = (a * a + 3600) / 7200;
  for (uint32_t i = 0; i < kPieces; ++i) {
    nobra::Sprite& piece = nobra::SpritePool[hitSprites[i]];
    // With w, h and the ring scale at 1, the first piece (k = 8) is 1 wide and 2 tall, and one
    // with k = 10 is 0.8 wide and 2.5 tall.
    const auto k = static_cast<float>(i + 8);
    piece.pos = {at.screenX, at.screenY, kDepthEnemyShot};
    SetSpriteAngle(piece, at.angle);
    piece.scale = {at.scale * 8 / k * w, h * at.scale * k / 4};
  }
}

void ENE_SHADOW_SHOT::SpawnWarningMark() {
  nobra::Sprite* mark = SpawnEffectCopy(mainSprite, kWarningFrames);
  if (!mark) return;
  const float s = nobra::SpritePool[mainSprite].scale.x;
  nobra::SetSpriteDef(*mark, kDefWarning);
  nobra::SetSpriteColor(*mark, {0, 0, 0, 1}, kWarningFrames, nobra::ColorRGBA{0, 0, 0, 0});
  // In 32 frames the mark grows from 2 by 0.25 to 4 by 1.25 times the scale, while its black fades
  // out.
  nobra::SetSpriteScale(*mark, nobra::Vec2{2 * s, 0.25f * s}, nobra::Vec2{s / 16, s / 32}, nobra::Vec2{4 * s, 2 * s});
}

// A touch leaves state and life alone, so the flame burns on to its last count.
void ENE_SHADOW_SHOT::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (Categories(CollisionWordOf(otherSprite)) & kCatPlayerBody) SpawnPlayerSparks();
}

void ENE_SHADOW_SHOT::TestContacts() { TestContactsAlways(*this); }
