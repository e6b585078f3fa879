/*
 * Plays the healing ritual as an object that follows gamePlayer and counts down. Its first Update
 * hangs the gathering light on the main sprite; the one at counter 1 spawns the exchange effects
 * and changes life and sein. Those effects are separate sprites placed from the main sprite's
 * position and scale, and they run for 60 frames although the object ends at once.
 */
#include "player/recovereffect_obj.h"

#include <algorithm>
#include <cmath>

#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/item_effects.h"
#include "player/my_status.h"
#include "player/player_sounds.h"
#include "player/weapon_starts.h"

namespace {

constexpr int32_t kSeWind = 28;
constexpr int32_t kSeRecover = 39;
constexpr float kDepth = 0.2f;
constexpr int32_t kDefGlow = 302;
constexpr int32_t kDefSpark = 327;
constexpr int32_t kDefColumn = 335;
constexpr int32_t kParticles = 20;
constexpr int32_t kSparks = 8;
constexpr float kSparkReach = 40;
constexpr int32_t kExchangeFrames = 60;

void SpawnGathering(int32_t main) {
  SpawnInwardFall(main, kParticles, {kRecoverFrames, kDefGlow, 80, 0, 14400, 0.7f, 1, 60});
  if (nobra::Sprite* glow = SpawnAttachedEffect(kRecoverFrames, kDefGlow, main, {0, 0, 0})) {
    glow->scale = {6, 6};
    nobra::FadeSpriteAlpha(*glow, kRecoverFrames, 0, 1);
  }
  if (nobra::Sprite* light = SpawnGatheringColumn(main)) SetAdditive(*light);
}

// Copies of the main sprite keep its draw group.
void SpawnExchange(int32_t main) {
  const nobra::Sprite& m = nobra::SpritePool[static_cast<size_t>(main)];
  // PlaceOnRing has just set the main sprite, so its scale converts world sizes to the screen: at
  // 0.5 the sparks reach at most 20 pixels.
  const float ringScale = m.scale.x;
  for (int32_t n = 0; n < kSparks; ++n) {
    const float angle = RandUnit() * kTwoPi;
    const float reach = RandUnit() * kSparkReach * ringScale;
    const int32_t index = SpawnEffectSprite(
        kExchangeFrames, kDefSpark, 1, {m.pos.x + reach * std::sin(angle), m.pos.y + reach * std::cos(angle), kDepth});
    // Index 0 means that no sprite was given.
    if (index == 0) continue;
    nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(index)];
    s.scale = {1.5f * ringScale, 1.5f * ringScale};
    SetSpriteAngle(s, m.angle + kPi / 6);
    nobra::FadeSpriteAlpha(s, kExchangeFrames, 1, 0);
    SetAdditive(s);
  }
  if (nobra::Sprite* glow = SpawnEffectCopy(kExchangeFrames, main)) {
    nobra::SetSpriteDef(*glow, kDefGlow);
    nobra::FadeSpriteAlpha(*glow, kExchangeFrames, 1, 0);
    glow->scale = {6 * ringScale, 6 * ringScale};
    SetAdditive(*glow);
  }
  nobra::Sprite* column = SpawnEffectCopy(kExchangeFrames, main);
  if (!column) return;
  nobra::SetSpriteDef(*column, kDefColumn);
  column->pos.z -= 0.01f;
  column->collisionWord = 0;
  column->scale = {ringScale, ringScale};
  nobra::SetSpriteColor(*column, {1, kHalfBright, kHalfBright, 1}, kExchangeFrames, nobra::ColorRGBA{0, 0, 0, 1});
  // The source is multiplied by its own colour and added to the screen, so alpha has no effect
  // here. The column fades by turning black, which adds nothing.
  column->srcBlend = nobra::kBlendSrcColor;
  column->dstBlend = nobra::kBlendOne;
  if (nobra::Sprite* light = SpawnLightCopy(IndexOf(*column))) {
    nobra::SetSpriteColor(*light, {1, 1, 1, kHalfBright}, kExchangeFrames, nobra::ColorRGBA{1, 1, 1, 0});
    SetAdditive(*light);
    light->lifetime = kExchangeFrames;
  }
}

}  // namespace

RECOVEREFFECT_OBJ::RECOVEREFFECT_OBJ() {
  counter = kRecoverFrames;
  x = gamePlayer.x;
  y = gamePlayer.y;
  StartMainSprite(*this, 0, 0, kDepth);
}

// The player's action must already be running at the first call, or the object ends at once.
void RECOVEREFFECT_OBJ::Update() {
  MY_STATUS& p = gamePlayer;
  const int32_t c = counter;
  const auto main = static_cast<int32_t>(mainSprite);
  x = p.x;
  y = p.y;
  // Must come before the spawns below, which take their place from this sprite.
  PlaceOnRing(nobra::SpritePool[mainSprite], x, y, kDepth);
  // A knock-back; the last frame's zero is the end of the action itself.
  if (p.actionFrames == 0) alive = 0;
  if (c == kRecoverFrames) {
    PlayPlayerSound(kSeWind);
    SpawnGathering(main);
  }
  if (c == 1) {
    PlayPlayerSound(kSeRecover);
    SpawnExchange(main);
    // Gain and cost are clamped separately: at 350 of 400 LIFE the player gains 50 but still pays
    // 100 SEIN, and with 60 SEIN he pays 60 for the full gain.
    p.life = std::min(p.lifeMax, p.life + kRecoverAmount);
    p.sein = std::max(0, p.sein - kRecoverAmount);
    alive = 0;
  }
  --counter;
}

void SpawnRecoverEffect() { SpawnObject<RECOVEREFFECT_OBJ>(); }
