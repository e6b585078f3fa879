/*
 * Turns the end of the SEAL BREAKER charge into a blast and a short-lived attack object.
 * UpdateTimersAndBodyWord calls FireSealBreaker when the action has 18 frames left; it spawns the
 * visual pieces on the picture, places the wave in front of the player and then takes the SEIN.
 * The wave stays where it was fired and its Update counts it down.
 */
#include "player/shotbreaker_obj.h"

#include <algorithm>

#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/item_effects.h"
#include "player/my_status.h"
#include "player/player_sounds.h"

namespace {

constexpr int32_t kSeBreak = 33;
constexpr int32_t kSealBreakerCost = 50;
constexpr int32_t kPowerPerSein = 3;
constexpr int32_t kPowerMax = 150;
constexpr int32_t kRehit = 4;
constexpr int32_t kWaveFrames = 18;
constexpr float kReach = 50;  // ahead of the player
constexpr float kBoxHalfWidth = 21;
constexpr float kBoxHalfHeight = 15;
constexpr float kHitRadius = 20;
constexpr float kHitSpriteZ = 10;
constexpr int32_t kActionSealBreaker = 7;

constexpr int32_t kDefGlow = 302;
constexpr int32_t kDefShock = 322;

// One piece of the blast on the picture, where the wave starts.
nobra::Sprite* BlastPiece(int32_t frames, int32_t def) {
  return SpawnAttachedEffect(frames, def, kPlayerPicture, {kReach, 0, -0.2f});
}

void SpawnBlast() {
  if (nobra::Sprite* core = BlastPiece(16, kDefGlow)) {
    // The core shrinks from 4.8 by 0.3 a frame and is all but gone after its 16 frames, while the
    // flash below grows to its limit of 10 in the ninth.
    nobra::SetSpriteScale(*core, nobra::Vec2{4.8f, 4.8f}, nobra::Vec2{-0.3f, -0.3f}, nobra::Vec2{0.1f, 0.1f});
  }
  if (nobra::Sprite* flash = BlastPiece(16, kDefGlow)) {
    nobra::SetSpriteScale(*flash, nobra::Vec2{4.8f, 4.8f}, nobra::Vec2{0.6f, 0.6f}, nobra::Vec2{10, 10});
    nobra::FadeSpriteAlpha(*flash, 16, 1, 0);
  }
  if (nobra::Sprite* ring = BlastPiece(24, kDefShock)) {
    nobra::SetSpriteScale(*ring, nobra::Vec2{0.8f, 0.8f}, nobra::Vec2{0.1f, 0.1f}, nobra::Vec2{10, 10});
    nobra::FadeSpriteAlpha(*ring, 24, 1, 0);
  }
  // Three streaks 60 degrees apart. Each stops widening at 5 in the seventh frame but keeps
  // lengthening to 19.2.
  for (const float angle : {0.0f, kPi / 3, 2 * kPi / 3}) {
    nobra::Sprite* streak = BlastPiece(24, kDefShock);
    if (!streak) continue;
    SetSpriteAngle(*streak, angle);
    nobra::SetSpriteScale(*streak, nobra::Vec2{0, 0}, nobra::Vec2{0.8f, 0.8f}, nobra::Vec2{20, 5});
    nobra::FadeSpriteAlpha(*streak, 24, 0.5f, 0);
  }
}

}  // namespace

// Power follows the SEIN left: 30 gives 90, and from 50 upward it stays at 150.
int32_t SealBreakerPower(int32_t sein) { return std::min(kPowerPerSein * sein, kPowerMax); }

void SHOTBREAKER_OBJ::Update() {
  // Done before the countdown, so the chips are also marked in the wave's eighteenth and last
  // frame.
  MarkChipsByAttack(*this, kind, false);
  if (--framesToLive <= 0) alive = 0;
}

void MY_STATUS::FireSealBreaker() {
  PlayPlayerSound(kSeBreak);
  SpawnBlast();
  const bool left = moveFlags & kMoveFacingLeft;
  if (auto* wave = SpawnObject<SHOTBREAKER_OBJ>()) {
    wave->life = kRehit;
    // Read before the cost is taken below; afterwards a player with 50 SEIN would fire with power
    // 0.
    wave->power = SealBreakerPower(sein);
    wave->x = x + (left ? -kReach : kReach);
    wave->y = y;
    wave->halfWidth = kBoxHalfWidth;
    wave->halfHeight = kBoxHalfHeight;
    wave->framesToLive = kWaveFrames;
    wave->kind = kAttackSealBreaker;
    AttachHitSprite(*wave, {kWordSealBlast, 1, {kReach, 0, kHitSpriteZ}, kHitRadius}, left);
  }
  // Too little SEIN does not prevent the shot: with 30 the wave has power 90 and the rest drops to
  // 0.
  sein = std::max(0, sein - kSealBreakerCost);
  actionId = kActionSealBreaker;
}
