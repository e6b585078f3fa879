// The end of the player's frame that decides who can touch him next: the
// knock-back and action timers, invulnerability and the body's collision
// word, which the picture copies.
#include "core/world/collision_category.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "player/player_effects.h"

namespace {

constexpr int32_t kActionSealBreaker = 7;
constexpr int32_t kActionSunBlast = 9;
constexpr int32_t kSealBreakerChargeAt = 38;
constexpr int32_t kSealBreakerFireAt = 18;
constexpr int32_t kSunBlastGuardBelow = 62;
constexpr int32_t kSunBlastInvuln = 4;
constexpr uint32_t kReactsToShock = kCatShock << 16;
constexpr uint32_t kReactsToBodies = kCatStruckBody << 16;

constexpr nobra::ColorRGBA kBlinkRed{1, 0, 0, 1};
constexpr nobra::ColorRGBA kBlinkWhite{1, 1, 1, 1};

}  // namespace

void MY_STATUS::UpdateTimersAndBodyWord() {
  uint32_t& word = nobra::SpritePool[kPlayerBody].collisionWord;

  // No action survives a knock-back.
  if (knockTimer != 0) {
    --knockTimer;
    actionFrames = 0;
    if (knockTimer == 0 && (moveFlags & kMoveHurtLanded)) {
      jumpState = kJumpWaitRelease;
      moveFlags &= kMoveFacingLeft;
      slideFrame = 100;
    }
  }

  if (actionFrames != 0) {
    if (actionId == kActionSealBreaker) {
      if (actionFrames == kSealBreakerChargeAt) SpawnSealBreakerCharge();
      if (actionFrames == kSealBreakerFireAt) FireSealBreaker();
    }
    if (actionId == kActionSunBlast && actionFrames < kSunBlastGuardBelow) {
      invulnFrames = kSunBlastInvuln;
      word = kWordPlayerBlinking;
    }
    if (--actionFrames == 0) {
      moveFlags &= ~kMoveAttacking;
      actionId = 0;
      if (jumpState == kJumpLandedHeld) jumpState = kJumpWaitRelease;
    }
  }

  // While invulnerable the word stays as the hit or the shock left it.
  if (invulnFrames == 0) {
    if (shotGuardFrames != 0) {
      word = kWordPlayerDashing;
      --shotGuardFrames;
    } else {
      word = kWordPlayerBody;
    }
  } else {
    if (!(scriptedInput & kScriptedKeepPicture)) {
      nobra::SetSpriteColorAt(kPlayerPicture, (invulnFrames & 2) ? kBlinkRed : kBlinkWhite, 0);
    }
    --invulnFrames;
  }

  // A shock wears off first, so gates push a blinking player back again.
  if (shockFrames != 0 && --shockFrames == 0) word |= kReactsToShock;
  if (forceFieldFrames != 0) {
    --forceFieldFrames;
    word &= ~kReactsToBodies;
  }
  if (scriptedInput & kScriptedUntouchable) word = 0;
  nobra::SpritePool[kPlayerPicture].collisionWord = word;
}
