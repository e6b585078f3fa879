/*
 * Runs the two breakable candles, from their flicker to the burst that ends them. Both start
 * through StartCandle and end through BreakCandle, and differ in their collision word and in what
 * they accept as a breaking touch. The ordinary candle also owns a halo and a light, which pulse
 * with its counter while flame particles rise from it. The stopped one has no Update here, so it
 * neither flickers nor burns, but it has a floor box to stand on.
 */
#include "objects/obj_candle.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "objects/obj_orb.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefCandle = 344;
constexpr float kDepth = 0.9f;
// An offset from the candle's own depth: 0.9 - 0.8 puts the decorations at 0.1.
constexpr float kDecorDepth = 0.1f - kDepth;
constexpr float kOrbLaunchSpeed = 8;
constexpr int32_t kFlameFrames = 16;
constexpr int32_t kPulsePeriod = 60;

// Place the candle's sprite; false (and the object dead) without one.
bool StartCandle(OBJ_STATUS& candle, float tileX, float tileY, uint32_t word) {
  candle.x = tileX * kTileSize + 20;
  candle.y = tileY * kTileSize + 20;
  int32_t sprite = nobra::AllocSprite();
  if (sprite == 0) {
    candle.alive = 0;
    return false;
  }
  candle.mainSprite = static_cast<uint32_t>(sprite);
  // One sprite is both the picture and the hit shape.
  candle.hitSprites[0] = candle.mainSprite;
  candle.life = 1;
  StartOnRing(candle.mainSprite, kDefCandle, word, 1, candle.x, candle.y, kDepth, 0, 1);
  // The candle is a picture, not a glow.
  nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(sprite)];
  s.srcBlend = nobra::kBlendSrcAlpha;
  s.dstBlend = nobra::kBlendInvSrcAlpha;
  return true;
}

void SpawnFlameParticle(const nobra::Sprite& candle) {
  const int32_t index = SpawnEffectSprite(kFlameFrames, kDefColourGlow, 1, {candle.pos.x, candle.pos.y, 0.92f});
  if (index == 0) return;
  nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(index)];
  const float m = candle.scale.x;
  // At candle scale 1 the particle shrinks from 1.5 by a twelfth each frame. After its 16 frames
  // it is down to about 0.17, just before it would reach 0 at frame 18.
  nobra::SetSpriteScale(s, nobra::Vec2{1.5f * m, 1.5f * m}, nobra::Vec2{-m / 12, -m / 12}, nobra::Vec2{0, 0});
  // The random part turns the particle at most 3 degrees to either side.
  SetSpriteAngle(s, candle.angle + (RandUnit() - 0.5f) * kPi / 30);
  // The fade is set for 32 frames but the particle is spawned for 16, so it goes at half its
  // starting alpha, about 0.25.
  nobra::FadeSpriteAlpha(s, 32, 0.5f, 0);
  s.speed = -3 * m;  // rising: against the facing, which points outward
  SetAdditive(s);
}

}  // namespace

OBJ_CANDLE::OBJ_CANDLE(float tileX, float tileY) : OBJ_STATUS(1) {
  if (!StartCandle(*this, tileX, tileY, kWordSwitch)) return;
  glowSprite = AttachHalo(mainSprite, kDecorDepth, 1);
  constexpr float kGlowGrey = 208.0f / 255;
  // The candle works without its decorations; a number of 0 means that there is none, and Update
  // makes the same test.
  if (glowSprite != 0)
    nobra::SetSpriteColorAt(static_cast<int32_t>(glowSprite), {kGlowGrey, kGlowGrey, kGlowGrey, 1}, 0);
  lightSprite = AttachLight(mainSprite, kDecorDepth, 2);
}

// The halo and the light are extra sprites that this class asked for, so it gives them back
// itself.
OBJ_CANDLE::~OBJ_CANDLE() {
  nobra::FreeSprite(static_cast<int32_t>(glowSprite));
  nobra::FreeSprite(static_cast<int32_t>(lightSprite));
}

void OBJ_CANDLE::Update() {
  const int32_t c = counter;
  if (c % 2 == 0) SpawnFlameParticle(nobra::SpritePool[mainSprite]);
  // One swing takes 60 frames. At counter 15 the halo stands at 1.1 and the light at 2.2; at
  // counter 45 they stand at 0.9 and 1.8.
  const float pulse = std::sin(kTwoPi * static_cast<float>(c) / kPulsePeriod);
  if (glowSprite != 0) nobra::SpritePool[glowSprite].scale = {1 + 0.1f * pulse, 1 + 0.1f * pulse};
  if (lightSprite != 0) nobra::SpritePool[lightSprite].scale = {2 + 0.2f * pulse, 2 + 0.2f * pulse};
  counter += 1;
}

// Nothing but player attacks and stamps reacts to a candle's word, so the
// shared test that also looks at the player's body finds the same touches.
void OBJ_CANDLE::TestContacts() { TestContactsAlways(*this); }

void OBJ_CANDLE::OnContact(OBJ_STATUS*, uint32_t, uint32_t) {
  // Several touches can arrive before the dead candle is removed; without this test each would
  // throw another set of orbs.
  if (alive) BreakCandle(*this);
}

OBJ_CANDLE_STOP::OBJ_CANDLE_STOP(float tileX, float tileY) : OBJ_FLOORBASE(1) {
  if (!StartCandle(*this, tileX, tileY, kWordStopFloor)) return;
  // A thin strip to stand on, 32 pixels wide and 4 high, around the candle's centre.
  halfWidth = 16;
  halfHeight = 2;
}

void OBJ_CANDLE_STOP::TestContacts() { TestContactsAlways(*this); }

void OBJ_CANDLE_STOP::OnContact(OBJ_STATUS* other, uint32_t, uint32_t) {
  // A call without another object breaks the candle too; only a stamp is let through.
  if (!alive || (other && other->attackKind() == kAttackStamp)) return;
  BreakCandle(*this);
}

void BreakCandle(OBJ_STATUS& candle) {
  candle.life = 0;
  candle.alive = 0;
  const nobra::Sprite& s = nobra::SpritePool[candle.mainSprite];
  // The sparks take the sprite's place and scale on the ring, while the orbs below take the
  // candle's world position.
  SpawnSparkBurst(kDefColourGlow, s.pos.x, s.pos.y, s.scale.x);
  if (gamePlayer.seinMax <= 0) return;
  for (int32_t i = 0; i < kCandleOrbs; ++i) SpawnObject<OBJ_MAL>(candle.x, candle.y, kOrbLaunchSpeed);
}
