/*
 * Runs a stone on a single counter that times its glows, warning sound and fan of spirits, then
 * wraps. Contacts lower life without ending the stone; the next Update sees life at 0 or below and
 * hands the remaining frames to RunEpitaphDeath, which both stone classes share. That routine
 * takes the same counter over as its death clock and ends by clearing alive. The standable stone
 * has no cycle, so its counter serves the death alone.
 */
#include "enemies/epitaph.h"

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"

namespace {

constexpr int32_t kDefStone = 220;
constexpr int32_t kDefPulse = 221;
constexpr int32_t kStoneLife = 1000;
constexpr int32_t kStonePower = 5;
constexpr int32_t kStoneFlash = 20;
// The counter runs from 0 to 200, so the last fan entry, at 200, fires on the cycle's final frame;
// a length of 200 would never reach it.
constexpr int32_t kCycleLength = 201;
constexpr int32_t kWarnAt = 120;
constexpr int32_t kSeWarn = 27;
constexpr uint32_t kOnceWarn = 0x20;
constexpr int32_t kGlowPeriod = 4;
constexpr int32_t kGlowFrames = 30;
constexpr int32_t kPulseFrames = 8;
constexpr int32_t kDyingCooldown = 100;
constexpr int32_t kBurstPeriod = 8;
constexpr int32_t kLastBurst = 64;
constexpr int32_t kDarkenFrames = 64;
constexpr int32_t kFoldAt = 64;
constexpr int32_t kFoldFrames = 32;
constexpr int32_t kGoneAt = 96;

// The fan: cycle frame and turn from straight outward.
struct FanShot {
  int32_t at;
  float turn;
};
constexpr FanShot kFan[] = {
    {160, 0}, {170, -kPi / 6}, {180, kPi / 6}, {190, -kPi / 3}, {200, kPi / 3},
};

void SetUpStone(OBJ_STATUS& stone, float tileX, float tileY) {
  stone.life = kStoneLife;
  stone.power = kStonePower;
  stone.x = tileX * kTileSize + kTileSize / 2;
  stone.y = tileY * kTileSize + 10;
}

// Nine bursts, then darkening from frame 1 and folding into a line from
// frame 64; gone at 96. The long cooldown keeps every contact test off.
void RunEpitaphDeath(OBJ_STATUS& stone, HitTimers& timers) {
  // Entered on the first dying frame alone: the bit keeps later calls from setting the clock back
  // to 0.
  if (!(stone.state & kStateBursting)) {
    stone.state |= kStateBursting;
    stone.counter = 0;
  }
  timers.hitCooldown = kDyingCooldown;
  timers.flashFrames = 0;
  if (stone.counter % kBurstPeriod == 0 && stone.counter <= kLastBurst) SpawnWreckBurst(stone);
  stone.counter += 1;
  nobra::Sprite& s = nobra::SpritePool[stone.mainSprite];
  if (stone.counter == 1) nobra::SetSpriteColor(s, {1, 1, 1, 1}, kDarkenFrames, nobra::ColorRGBA{0, 0, 0, 1});
  // Width loses and height gains a thirty-second a frame, so 64 + 32 = 96 removes the stone just
  // as its width reaches 0.
  if (stone.counter == kFoldAt)
    nobra::SetSpriteScale(s, std::nullopt, nobra::Vec2{-s.scale.x / kFoldFrames, s.scale.y / kFoldFrames},
                          nobra::Vec2{0, 2 * s.scale.y});
  if (stone.counter == kGoneAt) stone.alive = 0;
}

}  // namespace

ENE_EPITAPH::ENE_EPITAPH(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  SetUpStone(*this, tileX, tileY);
  StartEnemySprite(*this, kDefStone, kWordEnemy, kDepthEnemyBody);
}

void ENE_EPITAPH::Update() {
  if (life <= 0) {
    // The stone goes in twice, once as the body and once as its hit timers, which lets both
    // classes share the routine.
    RunEpitaphDeath(*this, *this);
    return;
  }
  // The cycle runs on through a flash.
  RunHitFlash(*this, mainSprite);
  if (counter % kGlowPeriod == 0) SpawnGlow();
  if (counter == kWarnAt) StartGuardedSound(kSeWarn, kOnceWarn);
  const float outward = nobra::SpritePool[mainSprite].angle;
  for (const FanShot& shot : kFan)
    if (counter == shot.at) SpawnObject<ENE_EPITAPH_SHOT>(x, y, outward + shot.turn);
  if (counter % kGlowPeriod == 0) SpawnPulse();
  // After 200 comes 0, and both divide by 4, so a glow and a pulse start on two successive frames
  // at the wrap.
  counter = (counter + 1) % kCycleLength;
}

// A copy of the stone swelling to twice its size as it fades: red while it
// gathers, blue once it has warned.
void ENE_EPITAPH::SpawnGlow() {
  nobra::Sprite* glow = SpawnEffect(kGlowFrames);
  if (!glow) return;
  nobra::CopySprite(*glow, static_cast<int32_t>(mainSprite));
  // The copy would otherwise carry the stone's collision word and be hit as a second stone.
  glow->collisionWord = 0;
  glow->pos.z += 0.01f;
  const float size = glow->scale.x;
  nobra::SetSpriteScale(*glow, nobra::Vec2{size, size}, nobra::Vec2{size / kGlowFrames, size / kGlowFrames},
                        nobra::Vec2{2 * size, 2 * size});
  SetAdditive(*glow);
  const float c = 64 / 255.0f;
  // Frame 120 is a multiple of 4, so the first blue glow starts on the same frame as the warning.
  const nobra::ColorRGBA colour = counter < kWarnAt ? nobra::ColorRGBA{1, c, c, 1} : nobra::ColorRGBA{c, c, 1, 1};
  nobra::SetSpriteColor(*glow, colour, kGlowFrames, nobra::ColorRGBA{colour.r, colour.g, colour.b, 0});
}

void ENE_EPITAPH::SpawnPulse() {
  const int32_t index = SpawnEffectSprite(kPulseFrames, kDefPulse, 1, {0, 0, -0.01f});
  if (index == 0) return;
  nobra::Sprite& pulse = nobra::SpritePool[index];
  pulse.parent = static_cast<int32_t>(mainSprite);
  nobra::SetSpriteColor(pulse, {1, 1, 1, 1}, kPulseFrames, nobra::ColorRGBA{1, 1, 1, 0});
  // Eight frames of 0.01 take it from 1 to about 1.08; the limit of 10 is not reached.
  nobra::SetSpriteScale(pulse, nobra::Vec2{1, 1}, nobra::Vec2{0.01f, 0.01f}, nobra::Vec2{10, 10});
  SetAdditive(pulse);
}

void ENE_EPITAPH::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  // The player's body costs the stone his power here, before the contact also goes to
  // TakeAttackHit.
  if (Categories(CollisionWordOf(otherSprite)) & kCatPlayerBody) life -= other->power;
  TakeAttackHit(*this, other, otherSprite, DamageRule::kCrossBreaker, kStoneFlash);
}

void ENE_EPITAPH::TestContacts() { TestContactsAfterCooldown(*this); }

ENE_EPITAPH_STOP::ENE_EPITAPH_STOP(float tileX, float tileY) : WithHitTimers<OBJ_FLOORBASE>(1) {
  SetUpStone(*this, tileX, tileY);
  halfWidth = halfHeight = 30;
  StartEnemySprite(*this, kDefStone, kWordStopFloor, kDepthEnemyBody);
}

void ENE_EPITAPH_STOP::Update() {
  if (life <= 0) {
    // Nothing stands on a dying stone.
    if (!(state & kStateBursting)) nobra::SpritePool[mainSprite].collisionWord = 0;
    // It sets the bursting bit the test above reads, so calling it first would leave the stone's
    // collision word uncleared.
    RunEpitaphDeath(*this, *this);
    return;
  }
  RunHitFlash(*this, mainSprite);
}

void ENE_EPITAPH_STOP::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other || other->attackKind() == kAttackStamp) return;
  TakeAttackHit(*this, other, otherSprite, DamageRule::kCrossBreaker, kStoneFlash);
}

void ENE_EPITAPH_STOP::TestContacts() { TestFloorObjectContactsAfterCooldown(*this); }
