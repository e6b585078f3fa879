/*
 * Runs one guardian fight as a lantern that gives the orders and a ring of candles that carry them
 * out. The lantern's state is its step number and its counter times that step. The candles' state
 * is written from outside by Order, and each candle acts on it in its own Update, so an order is
 * one integer and needs no call. The way back is the candles' life: the lantern reads it through
 * BurningCandles to set the firing pace and to leave the candle step. Life at or below 0 overrides
 * whatever step is running and leads through Die to Finale.
 */
#include "guardians/genntou/genntou.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "guardians/fight_frame.h"
#include "guardians/genntou/genntou_shots.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_gate.h"
#include "objects/obj_switch.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;
using nobra::Vec3;

constexpr float kBodyDepth = 0.6f;
constexpr float kHalfWidth = 17;
constexpr float kHalfHeight = 20;
constexpr float kHangY = 8;
constexpr int32_t kFlickerFrames = 10;

// The wake window: right above the lantern.
constexpr float kWakeReach = 80;

// Steps.
constexpr int32_t kFadeInFrames = 120;
constexpr int32_t kLightFirst = 120;
constexpr int32_t kLightLast = 180;  // exclusive: twelve candles 5 frames apart
constexpr int32_t kLightGap = 5;
// Compared after the counter has gone up, so a step ending here runs 181 frames, with the counter
// at 0 to 180.
constexpr int32_t kStepEnd = 181;
constexpr int32_t kRelightFrame = 120;
constexpr int32_t kBeamPeriod = 60;
constexpr int32_t kAfterglowPeriod = 4;
constexpr int32_t kAfterglowFrames = 30;
constexpr ColorRGBA kBlueGlow{64 / 255.0f, 64 / 255.0f, 1, 1};
constexpr ColorRGBA kWhiteGlow{1, 1, 1, 1};
constexpr ColorRGBA kRedGlow{1, 64 / 255.0f, 64 / 255.0f, 1};

// The fall.
constexpr float kBurstReach = 40;
constexpr int32_t kBurstPeriod = 4;
constexpr int32_t kDeathFrames = 120;
constexpr ColorRGBA kWhite{1, 1, 1, 1};
constexpr ColorRGBA kBlack{0, 0, 0, 1};
constexpr uint32_t kFinaleFlashFrom = 0x80FFFFFF;
constexpr uint32_t kFinaleFlashTo = 0x00FFFFFF;
constexpr int32_t kFinaleFlashFrames = 30;
constexpr float kSwitchTileX = 18;
constexpr float kSwitchTileY = 20;
constexpr int32_t kSwitchOnTime = 720;
constexpr int32_t kSwitchColour = 6;
constexpr float kSegmentTileX = 18;
constexpr float kSegmentTileY = 11;
constexpr int32_t kSegmentIndex = 40;

constexpr int32_t kSeCandleLit = 21;
constexpr int32_t kSeRelight = 27;
constexpr int32_t kSeFinale = 37;

// Candles.
constexpr float kCandleHalfWidth = 10;
constexpr float kCandleHalfHeight = 12;
constexpr float kCandleFootY = 16;
constexpr int32_t kDefSparkle = 306;
constexpr int32_t kDefBeamFlash = 335;
constexpr int32_t kFlameFrames = 16;
constexpr int32_t kFlameFadeFrames = 32;
constexpr float kFlameDepth = 0.4f;
constexpr ColorRGBA kFlameLit{1, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f};
constexpr ColorRGBA kFlameOut{128 / 255.0f, 128 / 255.0f, 1, 64 / 255.0f};
constexpr int32_t kGatherSparkles = 20;
constexpr int32_t kGatherFrames = 60;
constexpr int32_t kChargeFrame = 60;
constexpr int32_t kBeamFlashFrames = 16;
constexpr float kBeamFlashDepth = 0.19f;

// The hit rule of the lantern and its candles: the player's body costs his
// power (0) and flashes; an attack out of cooldown costs its power unless it
// is the stamp.
void TakeLanternHit(OBJ_STATUS& self, HitTimers& timers, OBJ_STATUS* other, uint32_t otherSprite) {
  // The attack branch reads the attacker's life as its re-hit interval: an attack with power 30
  // and life 12 takes 30 off and shuts out further attacks until a cooldown of 12 has run down to
  // 0. The body branch neither checks nor starts a cooldown.
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerBody) {
    self.life -= other->power;
    timers.flashFrames = kHitFlashLength;
  }
  if ((categories & kCatPlayerAttack) && !(categories & kCatStamp) && timers.hitCooldown == 0) {
    self.life -= other->power;
    timers.flashFrames = kHitFlashLength;
    timers.hitCooldown = other->life;
  }
}

// One frame of the flash on the main sprite; the state word is a step
// number here, so no flash bit is touched.
void TintAndCount(uint32_t sprite, HitTimers& timers) {
  if (timers.flashFrames == 0) return;
  TintHitFlash(sprite, timers.flashFrames);
  timers.flashFrames -= 1;
}

ColorRGBA Clear(ColorRGBA c) {
  c.a = 0;
  return c;
}

}  // namespace

// Candle 0, straight above the lantern, gets pi, which points down. Each further candle turns by a
// twelfth of a circle, so candle 3 gets 3 pi / 2 and candle 6, straight below, gets 2 pi.
float GenntouBeamAngle(int32_t k) { return kPi + static_cast<float>(k) * kPi / 6; }

// ---- The lantern.

void DefineGenntouSprites() {
  // The flicker runs over the middle cell twice: 370 371 372 371.
  const float cells[] = {240, 320, 400, 320};
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t def = kDefGenntouFirst + k;
    DefineRoomSprite({def, cells[k], 320, 80, 80, 20, 20});
    nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(def)];
    d.frameTime = kFlickerFrames;
    // Links the definitions into a ring, 373 leading back to 370, so the flicker loops by itself
    // every 40 frames without any work in Update.
    d.nextDef = kDefGenntouFirst + (k + 1) % 4;
  }
}

ENE_GENNTOU::ENE_GENNTOU(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kHangY;
  halfWidth = kHalfWidth;
  halfHeight = kHalfHeight;
  life = kGenntouLife;
  power = 0;
  state = kAsleep;
  DefineGenntouSprites();
  // On failure the constructor must stop here, because the lines below write to the pool entry of
  // mainSprite.
  if (!StartEnemySprite(*this, kDefGenntouFirst, kWordEventTarget, kBodyDepth)) return;
  nobra::Sprite& body = nobra::SpritePool[mainSprite];
  // Invisible but already in place: Light later fades the alpha from 0 to 1.
  body.color.a = 0;
  body.fadeFrames = 0;
}

// The one way to reach a candle. An index out of range and a handle whose candle is gone both give
// null, so callers need a single check.
ENE_GENNTOU_CANDLE* ENE_GENNTOU::Candle(int32_t i) const {
  if (i < 0 || i >= kGenntouCandleCount) return nullptr;
  return candleObjects[static_cast<size_t>(i)].getAs<ENE_GENNTOU_CANDLE>();
}

// Counts by life, not by state, so a candle that is still unlit counts too. The number is
// therefore only used once Light has finished.
int32_t ENE_GENNTOU::BurningCandles() const {
  int32_t n = 0;
  for (int32_t i = 0; i < kGenntouCandleCount; ++i)
    if (const ENE_GENNTOU_CANDLE* c = Candle(i); c && c->burning()) ++n;
  return n;
}

void ENE_GENNTOU::Order(int32_t candle, int32_t candleState) {
  // Only the state changes. The candle's counter runs on, and a charge starts from 0 because the
  // candle resets it itself when it sees kCandleGather.
  if (ENE_GENNTOU_CANDLE* c = Candle(candle)) c->state = candleState;
}

void ENE_GENNTOU::OrderAll(int32_t candleState) {
  for (int32_t i = 0; i < kGenntouCandleCount; ++i) Order(i, candleState);
}

void ENE_GENNTOU::Update() {
  // Tested before the step is chosen, so a lantern whose life has run out never takes another
  // fight step, and state == kDying keeps Die running until the end.
  if (life <= 0 || state == kDying) {
    Die();
    return;
  }
  switch (state) {
    case kAsleep:
      Sleep();
      break;
    case kLighting:
      Light();
      break;
    case kCandles:
      FireInTurn();
      break;
    case kRelighting:
      Relight();
      break;
    case kExposed:
      Expose();
      break;
    default:
      break;
  }
  TintAndCount(mainSprite, *this);
}

void ENE_GENNTOU::Sleep() {
  // Attacks only count at cooldown 0. Writing 1 again every frame keeps the lantern unhurt, and
  // each step that should protect it has to do so itself.
  hitCooldown = 1;
  const float dx = WrapDeltaX(x, gamePlayer.x);
  // y grows downwards, so a positive difference means the player is higher up. For a lantern at
  // tile (18, 15), x 740 and y 608, the player wakes it with x between 660 and 820 and y between
  // 528 and 608, limits excluded.
  const float above = y - gamePlayer.y;
  if (std::fabs(dx) < kWakeReach && above > 0 && above < kWakeReach) {
    state = kLighting;
    counter = 0;
  }
}

void ENE_GENNTOU::Light() {
  hitCooldown = 1;
  const int32_t c = counter;
  if (c == 0) nobra::FadeSpriteAlpha(nobra::SpritePool[mainSprite], kFadeInFrames, 0, 1);
  // Counter 120 lights candle 0, 125 candle 1 and 175 candle 11. The fade-in has just run its 120
  // frames when the first one catches.
  if (c >= kLightFirst && c < kLightLast && c % kLightGap == 0) {
    Order((c - kLightFirst) / kLightGap, kCandleBurning);
    StartEffectSound(kSeCandleLit);
  }
  counter += 1;
  if (counter == kStepEnd) {
    state = kCandles;
    counter = 0;
  }
}

void ENE_GENNTOU::FireInTurn() {
  hitCooldown = 1;
  const int32_t n = BurningCandles();
  // 70 frames between orders while 10-12 burn, down to 10 with one left;
  // put-out candles still take their turn.
  if (fireTimer > (n + 2) / 4 * 20 + 10) {
    Order(fireIndex, kCandleFire);
    fireIndex = (fireIndex + 1) % kGenntouCandleCount;
    fireTimer = 0;
  }
  fireTimer += 1;
  if (counter % kAfterglowPeriod == 0) SpawnAfterglow(kBlueGlow);
  counter += 1;
  // n was read at the top of the frame, so the step ends on the first frame that starts with no
  // candle burning.
  if (n == 0) {
    counter = 0;
    state = kRelighting;
  }
}

void ENE_GENNTOU::Relight() {
  hitCooldown = 1;
  if (counter == kRelightFrame) {
    StartEffectSound(kSeRelight);
    // Put-out candles are included: charging does not depend on life.
    OrderAll(kCandleGather);
  }
  if (counter % kAfterglowPeriod == 0) SpawnAfterglow(kWhiteGlow);
  counter += 1;
  // The gather order goes out at counter 120 and a candle fires when its own counter is 60, so the
  // step has to last through counter 180. Ending it sooner would let the first orders of Expose
  // restart candles 0 and 6 before their beams.
  if (counter == kStepEnd) {
    state = kExposed;
    counter = 0;
    fireIndex = 0;
  }
}

// The only step that leaves the cooldown alone, so hits count here. It has no end of its own:
// Update leaves it when life runs out.
void ENE_GENNTOU::Expose() {
  if (counter % kBeamPeriod == 0) {
    // Four candles in two crossing pairs; at i = 0, 3, 6 and 9 the pairs
    // coincide and only two fire.
    const int32_t i = fireIndex;
    // With i = 1 the group is 1, 7, 11 and 5; with i = 3 it is 3, 9, 9 and 3, where the repeated
    // order just writes the same state again. Consecutive groups share no candle, which matters
    // because a charge takes as long as the gap between groups and a new order would restart it.
    Order(i, kCandleGather);
    Order((i + 6) % kGenntouCandleCount, kCandleGather);
    Order((12 - i) % kGenntouCandleCount, kCandleGather);
    Order((18 - i) % kGenntouCandleCount, kCandleGather);
    fireIndex = (i + 1) % kGenntouCandleCount;
  }
  if (counter % kAfterglowPeriod == 0) SpawnAfterglow(kRedGlow);
  counter += 1;
}

void ENE_GENNTOU::SpawnAfterglow(ColorRGBA from) {
  nobra::Sprite* glow = SpawnEffectCopy(mainSprite, kAfterglowFrames);
  if (!glow) return;
  glow->pos.z += 0.01f;
  const float k = glow->scale.x;
  // Grows by k / 30 a frame, reaching double size just as its 30 frames and its fade run out.
  nobra::SetSpriteScale(*glow, Vec2{k, k}, Vec2{k / kAfterglowFrames, k / kAfterglowFrames}, Vec2{2 * k, 2 * k});
  nobra::SetSpriteColor(*glow, from, kAfterglowFrames, Clear(from));
  SetAdditive(*glow);
}

void ENE_GENNTOU::Die() {
  if (state != kDying) {
    state = kDying;
    counter = 0;
    // They stop firing and blinking; the ones still burning are safe now.
    OrderAll(kCandleUnlit);
  }
  // Tested before the increment: bursts come at counters 0, 4, 8 up to 116, thirty in all.
  if (counter % kBurstPeriod == 0) SpawnWreckBurst(*this, kBurstReach);
  counter += 1;
  hitCooldown = 1;
  flashFrames = 0;
  // Counter 1 is the first dying frame, so the fade to black starts once and is not restarted by
  // later frames.
  if (counter == 1) nobra::SetSpriteColor(nobra::SpritePool[mainSprite], kWhite, kDeathFrames, kBlack);
  if (counter == kDeathFrames) Finale();
}

void ENE_GENNTOU::Finale() {
  SCREEN_FADE = {kFinaleFlashFrames, kFinaleFlashFrames, kFinaleFlashFrom, kFinaleFlashTo, 1};
  alive = 0;
  OpenDoor(doorObjects);
  // Without a free slot the gates get an empty entry and stay shut.
  const ObjRef timed = ObjRef::Of(SpawnObject<OBJ_SWITCH>(kSwitchTileX, kSwitchTileY, kSwitchOnTime, kSwitchColour));
  for (const ObjRef& ref : gates) {
    OBJ_GATE* gate = ref.getAs<OBJ_GATE>();
    if (!gate) continue;
    // The gates share one handle, so the single switch works them all. Replacing the first entry
    // instead of adding one leaves a gate's other switches in place.
    if (gate->switches.empty())
      gate->switches.push_back(timed);
    else
      gate->switches.front() = timed;
  }
  StartEffectSound(kSeFinale);
  SaveData.byte(kSaveByteGenntouBeaten) = 1;
  SpawnObject<ITEM_SEGMENT>(kSegmentTileX, kSegmentTileY, kSegmentIndex, uint8_t{1});
}

void ENE_GENNTOU::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // Passed twice because the object is both the status that loses life and the timers that record
  // the hit.
  TakeLanternHit(*this, *this, other, otherSprite);
}

// Only the objects: the lantern never touches the player.
void ENE_GENNTOU::TestContacts() { TestObjectContactsAfterCooldown(*this); }

// ---- The candles.

ENE_GENNTOU_CANDLE::ENE_GENNTOU_CANDLE(float tileX, float tileY, float angle)
    : WithHitTimers<OBJ_STATUS>(1), beamAngle(angle) {
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kCandleFootY;
  halfWidth = kCandleHalfWidth;
  halfHeight = kCandleHalfHeight;
  life = kGenntouCandleLife;
  // Stays 0 until PutOut uses it as its mark that the burst has been shown.
  power = 0;
  state = kCandleUnlit;
  StartEnemySprite(*this, kDefGenntouCandle, kWordEventTarget, kBodyDepth);
}

void ENE_GENNTOU_CANDLE::Update() {
  // Runs before the switch and does not return, so a put-out candle still carries out the
  // lantern's orders.
  if (life < 1) PutOut();
  switch (state) {
    case kCandleUnlit:
      hitCooldown = 1;
      break;
    case kCandleBurning:
      if (counter % 2 == 0) Flame();
      counter += 1;
      break;
    case kCandleFire:
      SpawnObject<ENE_GENNTOU_SHOT>(x, y, nobra::SpritePool[mainSprite].angle);
      // Going straight back to burning makes one order worth exactly one fireball.
      state = kCandleBurning;
      break;
    case kCandleGather:
      Gather();
      // Restarts the charge even if the candle was still blinking from its last beam. Charged then
      // runs in this same frame with counter 0.
      counter = 0;
      state = kCandleCharged;
      Charged();
      break;
    case kCandleCharged:
      Charged();
      break;
    case kCandleBlinking:
      Blink();
      counter += 1;
      break;
    default:
      break;
  }
  if (flashFrames != 0) {
    // A candle put out by the hit shows only the flash's last frame.
    if (life < 0) flashFrames = 1;
    TintAndCount(mainSprite, *this);
  }
}

void ENE_GENNTOU_CANDLE::PutOut() {
  // Never tested again: the cooldown only counts further down from here.
  hitCooldown = -1;
  // Update calls this every frame once life is below 1; the mark lets the burst and its sound
  // happen only once.
  if (power != 0) return;
  power = 1;
  SpawnDeathBurstPieces(*this, kDefBurstParticle);
  StartEffectSound(kSeWreckBurst);
}

void ENE_GENNTOU_CANDLE::Flame() {
  const nobra::Sprite& own = nobra::SpritePool[mainSprite];
  const int32_t index = SpawnEffectSprite(kFlameFrames, kDefEyeShot, 1, {own.pos.x, own.pos.y, kFlameDepth});
  if (!index) return;
  nobra::Sprite& flame = nobra::SpritePool[static_cast<size_t>(index)];
  const float k = own.scale.x;
  // The flame lives 16 frames but shrinks by 1/32 a frame and fades over 32, so it vanishes at
  // half size and half its starting alpha.
  nobra::SetSpriteScale(flame, Vec2{k, k}, Vec2{-k / 32, -k / 32}, Vec2{0, 0});
  SetSpriteAngle(flame, own.angle + (RandUnit() - 0.5f) * kPi / 10);
  // A put-out candle keeps a flame, but a blue one at half the alpha, which tells the player it is
  // spent.
  const ColorRGBA from = life > 0 ? kFlameLit : kFlameOut;
  nobra::SetSpriteColor(flame, from, kFlameFadeFrames, Clear(from));
  SetAdditive(flame);
  flame.speed = -3 * k;
  flame.speedDelta = 0;
}

void ENE_GENNTOU_CANDLE::Gather() {
  const nobra::Sprite& own = nobra::SpritePool[mainSprite];
  const float k = own.scale.x;
  for (int32_t n = 0; n < kGatherSparkles; ++n) {
    const float r = RandUnit() * 60 * k;
    const float a = RandUnit() * kTwoPi;
    const Vec3 at{own.pos.x + r * std::sin(a), own.pos.y + r * std::cos(a), kDepthDebris};
    const int32_t index = SpawnEffectSprite(kGatherFrames, kDefSparkle, 1, at);
    if (!index) continue;
    nobra::Sprite& p = nobra::SpritePool[static_cast<size_t>(index)];
    const float size = (RandUnit() + 0.4f) * 0.5f * k;
    p.scale = {size, size};
    SetSpriteAngle(p, a);
    // Drifts in to the candle over the sparkle's life.
    p.speed = 0;
    // The sparkle starts r away along its own angle, so a negative speed pulls it back. For r = 60
    // the speed changes by -0.025 a frame and reaches -1.5 after 60 frames, covering about three
    // quarters of the way. The target of -r is far beyond that and never limits it.
    p.speedDelta = -1.5f * r / 3600;
    p.speedTarget = -r;
    nobra::FadeSpriteAlpha(p, 15, 0, 1);
    SetAdditive(p);
  }
  if (const int32_t index = SpawnEffectSprite(kGatherFrames, kDefSparkle, 1, {own.pos.x, own.pos.y, kDepthDebris})) {
    nobra::Sprite& glow = nobra::SpritePool[static_cast<size_t>(index)];
    glow.scale = {6 * k, 6 * k};
    nobra::FadeSpriteAlpha(glow, 45, 0, 1);
    SetAdditive(glow);
  }
}

void ENE_GENNTOU_CANDLE::Charged() {
  if (counter == kChargeFrame) {
    SpawnObject<ENE_GENNTOU_SHOT2>(x, y, beamAngle);
    const nobra::Sprite& own = nobra::SpritePool[mainSprite];
    const int32_t index =
        SpawnEffectSprite(kBeamFlashFrames, kDefBeamFlash, 1, {own.pos.x, own.pos.y, kBeamFlashDepth});
    if (index) {
      nobra::Sprite& flash = nobra::SpritePool[static_cast<size_t>(index)];
      const float k = 4 * own.scale.x;
      flash.scale = {k, k};
      // With the blend factors below, the picture behind is multiplied by the flash colour plus 1:
      // white doubles its brightness, and the fade to black brings it back to normal.
      nobra::SetSpriteColor(flash, kWhite, kBeamFlashFrames, kBlack);
      flash.srcBlend = nobra::kBlendDestColor;
      flash.dstBlend = nobra::kBlendSrcAlpha;
    }
  }
  Blink();
  counter += 1;
  // Checked after the increment, so the candle leaves the charged state in the very frame that
  // fired the beam and cannot fire twice.
  if (counter == kChargeFrame + 1) state = kCandleBlinking;
}

void ENE_GENNTOU_CANDLE::Blink() {
  // Each sparkle lives 2 frames, so a big one at phase 0 and a small one at phase 2 follow each
  // other without a gap. The callers advance the counter; without that the blinking would stall.
  const int32_t phase = counter % 4;
  if (phase != 0 && phase != 2) return;
  const nobra::Sprite& own = nobra::SpritePool[mainSprite];
  const int32_t index = SpawnEffectSprite(2, kDefSparkle, 1, {own.pos.x, own.pos.y, kFlameDepth});
  if (!index) return;
  nobra::Sprite& sparkle = nobra::SpritePool[static_cast<size_t>(index)];
  const float k = (phase == 0 ? 3 : 1) * own.scale.x;
  sparkle.scale = {k, k};
  SetSpriteAngle(sparkle, RandUnit() * kTwoPi);
  SetAdditive(sparkle);
}

void ENE_GENNTOU_CANDLE::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeLanternHit(*this, *this, other, otherSprite);
}

void ENE_GENNTOU_CANDLE::TestContacts() { TestObjectContactsAfterCooldown(*this); }
