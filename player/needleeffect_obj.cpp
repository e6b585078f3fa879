/*
 * Draws the needle ring around the player for STONE WILL and grants its protection. The phases run
 * in one direction and share counter: it falls from 60 to 0 in the build-up, counts up while the
 * protection lasts, and starts again from 0 for the fade. The player's stoneWillFrames is written
 * here at activation and then read back to time the needles. FadeOut has to be entered with
 * counter at 0, since its first and last steps are tested by exact values.
 */
#include "player/needleeffect_obj.h"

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
constexpr int32_t kSeOpen = 48;
constexpr int32_t kSeGuard = 26;
constexpr float kDepth = 0.2f;
constexpr int32_t kDefNeedle = 186;
constexpr int32_t kDefCentre = 187;
constexpr int32_t kDefSparkle = 304;
constexpr int32_t kDefColumn = 335;
constexpr int32_t kCentre = 6;
constexpr float kNeedleReach = 40;
constexpr int32_t kSpiralLast = 19;  // the spiral is drawn while t is at least this
constexpr int32_t kPulsePeriod = 30;
constexpr int32_t kFadeOutFrames = 20;

nobra::Sprite* Orbit(int32_t index) {
  // Index 0 stands for a needle whose spawn failed, so it is turned away even when the pool has a
  // sprite there.
  nobra::Sprite* s = nobra::GetSprite(index);
  return s && index != 0 ? s : nullptr;
}

// A needle lights up and settles to a glow, with a flash copy that grows
// away from it.
void LightNeedle(int32_t index, float settle, int32_t flashFrames) {
  nobra::Sprite* needle = Orbit(index);
  if (!needle) return;
  nobra::FadeSpriteAlpha(*needle, 60, 1, settle);
  nobra::Sprite* flash = SpawnEffectCopy(flashFrames, index);
  if (!flash) return;
  nobra::FadeSpriteAlpha(*flash, flashFrames, 1, 0);
  const float step = 1.0f / static_cast<float>(flashFrames);
  nobra::SetSpriteScale(*flash, std::nullopt, nobra::Vec2{flash->scale.x * step, flash->scale.y * step},
                        nobra::Vec2{10, 10});
}

// A needle fades away while it grows to ten times its size.
void FadeNeedle(int32_t index, int32_t frames) {
  nobra::Sprite* needle = Orbit(index);
  if (!needle) return;
  // Starting from the present alpha keeps a needle that has already gone dark from lighting up
  // again when FadeOut runs over the whole array.
  nobra::FadeSpriteAlpha(*needle, frames, needle->color.a, 0);
  const float step = 1.0f / static_cast<float>(frames);
  nobra::SetSpriteScale(*needle, std::nullopt, nobra::Vec2{needle->scale.x * step, needle->scale.y * step},
                        nobra::Vec2{needle->scale.x * 10, needle->scale.y * 10});
}

// A point of the inward spiral: o steps from its end, arm e.
nobra::Vec2 SpiralPoint(int32_t o, int32_t e) {
  // Each step turns the point by 6 degrees, and the arms lie 60 degrees apart. At o = 42, the
  // first one drawn, the reach is 168 sideways and 84 vertically; at o = 0 the point is the
  // centre.
  const float a = static_cast<float>(o) * kTwoPi / 60 + static_cast<float>(e) * kPi / 3;
  return {4.0f * static_cast<float>(o) * std::sin(a), 2.0f * static_cast<float>(o) * std::cos(a)};
}

void SpawnSpiral(int32_t main, int32_t t) {
  const float mainDepth = nobra::SpritePool[static_cast<size_t>(main)].pos.z;
  // The build-up calls this with t from 60 down to 19, giving o from 42 to 1, so o - 1 stays at 0
  // or above and the last sparkles point at the centre.
  const int32_t o = t - 18;
  for (int32_t e = 0; e < 6; ++e) {
    const nobra::Vec2 at = SpiralPoint(o, e);
    const nobra::Vec2 next = SpiralPoint(o - 1, e);
    // The arms pass in front of the player below him and behind above.
    const float depth = (at.y > 0 ? 0.49f : 0.51f) - mainDepth;
    nobra::Sprite* s = SpawnAttachedEffect(16, kDefSparkle, main, {at.x, at.y, depth});
    if (!s) continue;
    SetSpriteAngle(*s, std::atan2(next.x - at.x, next.y - at.y));
    nobra::SetSpriteScale(*s, nobra::Vec2{1, 2}, nobra::Vec2{0.1f, 0.2f}, nobra::Vec2{10, 20});
    nobra::FadeSpriteAlpha(*s, 16, 1, 0);
  }
}

nobra::Sprite* SpawnLight(int32_t main) {
  const float mainDepth = nobra::SpritePool[static_cast<size_t>(main)].pos.z;
  nobra::Sprite* light = SpawnAttachedLight(kDefColumn, main, {0, 0, 0.1f - mainDepth});
  if (!light) return nullptr;
  light->scale = {2, 2};
  light->lifetime = 60;
  return light;
}

}  // namespace

NEEDLEEFFECT_OBJ::NEEDLEEFFECT_OBJ() {
  counter = kStoneWillBuildUp;
  state = kBuildUp;
  x = gamePlayer.x;
  y = gamePlayer.y;
  nobra::Sprite* m = StartMainSprite(*this, 0, 0, kDepth);
  if (!m) return;
  m->color.a = 0;
  const auto main = static_cast<int32_t>(mainSprite);
  for (int32_t i = 0; i < kCentre; ++i) {
    // Needles i and i + 3 lie opposite each other, for example 0 at (0, 40) and 3 at (0, -40);
    // lighting and fading by pairs rest on this order.
    const float angle = static_cast<float>(i) * kPi / 3;
    nobra::Vec3 local{kNeedleReach * std::sin(angle), kNeedleReach * std::cos(angle), 0};
    nobra::Sprite* s = SpawnAttachedEffect(0, kDefNeedle, main, local);
    if (s) s->color.a = 0;
    orbitSprites[static_cast<size_t>(i)] = s ? IndexOf(*s) : 0;
  }
  nobra::Sprite* centre = SpawnAttachedEffect(0, kDefCentre, main, {0, 0, 0});
  if (centre) centre->color.a = 0;
  orbitSprites[kCentre] = centre ? IndexOf(*centre) : 0;
}

void NEEDLEEFFECT_OBJ::Update() {
  x = gamePlayer.x;
  y = gamePlayer.y;
  PlaceOnRing(nobra::SpritePool[mainSprite], x, y, kDepth);
  switch (state) {
    case kBuildUp:
      BuildUp();
      break;
    case kActive:
      WhileActive();
      break;
    default:
      FadeOut();
      break;
  }
}

void NEEDLEEFFECT_OBJ::BuildUp() {
  MY_STATUS& p = gamePlayer;
  const auto main = static_cast<int32_t>(mainSprite);
  int32_t& t = counter;
  // UseItem gives the action 61 frames, one more than the build-up needs, and RunKnockback zeroes
  // them on a recovery. Returning ahead of the activation below leaves both stoneWillFrames and
  // sein untouched.
  if (p.actionFrames == 0) {
    state = kFadingOut;
    t = 0;
    return;
  }
  if (t == kStoneWillBuildUp) {
    PlayPlayerSound(kSeWind);
    if (nobra::Sprite* light = SpawnLight(main)) nobra::SetSpriteColor(*light, {1, 1, 1, kHalfBright}, 0);
  }
  if (t >= kSpiralLast) SpawnSpiral(main, t);
  if (t == 18 || t == 12 || t == 6) {
    // t = 18, 12 and 6 give m = 2, 1 and 0: needles 2 and 5 light first, then 1 and 4, then 0 and
    // 3.
    const int32_t m = t / 6 - 1;
    LightNeedle(orbitSprites[static_cast<size_t>(m)], 0.4f, 8);
    LightNeedle(orbitSprites[static_cast<size_t>(m + 3)], 0.2f, 8);
    PlayPlayerSound(kSeOpen);
  }
  if (--t == 0) {
    LightNeedle(orbitSprites[kCentre], 0.4f, 16);
    if (nobra::Sprite* light = SpawnLight(main)) nobra::FadeSpriteAlpha(*light, 60, kHalfBright, 0);
    PlayPlayerSound(kSeGuard);
    state = kActive;
    p.stoneWillFrames = kStoneWillFrames;
    life = kStoneWillFrames;
    // sein was checked against the cost when the item was used, 60 updates ago; should it have
    // dropped since, the result is held at 0.
    p.sein = std::max(0, p.sein - kStoneWillCost);
  }
}

// life holds the protection seen at the previous update: one that did not
// fall was raised by a newer STONE WILL, which takes over the picture.
void NEEDLEEFFECT_OBJ::WhileActive() {
  const int32_t w = gamePlayer.stoneWillFrames;
  int32_t& t = counter;
  if (w == 0 || w >= life) {
    state = kFadingOut;
    t = 0;
    return;
  }
  if (t % kPulsePeriod == 0) {
    const auto centre = orbitSprites[kCentre];
    if (nobra::Sprite* pulse = SpawnEffectCopy(24, centre)) {
      nobra::FadeSpriteAlpha(*pulse, 24, 0.2f, 0);
      nobra::SetSpriteScale(*pulse, std::nullopt, nobra::Vec2{pulse->scale.x / 24, pulse->scale.y / 24},
                            nobra::Vec2{10, 10});
    }
  }
  // life still holds the previous update's count here, and the cases are exact: a count that
  // skipped 380 would leave its pair lit until FadeOut. The pairs go out in the order they lit up.
  switch (life) {
    case 380:
      FadeNeedle(orbitSprites[2], 16);
      FadeNeedle(orbitSprites[5], 16);
      break;
    case 260:
      FadeNeedle(orbitSprites[1], 16);
      FadeNeedle(orbitSprites[4], 16);
      break;
    case 140:
      FadeNeedle(orbitSprites[0], 16);
      FadeNeedle(orbitSprites[3], 16);
      break;
    case 20:
      FadeNeedle(orbitSprites[kCentre], 16);
      state = kFadingOut;
      // The increment below turns this into 0, so the next update takes FadeOut's first step.
      t = -1;
      break;
    default:
      break;
  }
  ++t;
  life = w;
}

void NEEDLEEFFECT_OBJ::FadeOut() {
  int32_t& t = counter;
  if (t == 0) {
    for (const int32_t index : orbitSprites) FadeNeedle(index, kFadeOutFrames);
  }
  if (t == kFadeOutFrames - 1) alive = 0;
  ++t;
}

void SpawnNeedleEffect() { SpawnObject<NEEDLEEFFECT_OBJ>(); }
