// The player hurt by objects (TakeHit) and by damage chips, and the hurt
// branch of his frame with the recovery.
#include "player/player_damage.h"

#include <algorithm>

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/world/blockchip_obj.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/my_status.h"
#include "player/player_sounds.h"

// Set by a press of DASH during the knock-back and cleared by TakeHit when a new one begins, so a
// button held since before that hit is not enough to recover.
uint8_t recoverArmed = 0;

namespace {

constexpr float kBodyKnockX = 8;
constexpr float kKnockY = -8;
constexpr int32_t kBodyStunFrames = 60;
constexpr int32_t kShockFrames = 8;
constexpr int32_t kChipDamage = 100;
constexpr int32_t kChipOpenFrames = 180;
constexpr int32_t kChipPieces = 10;
constexpr int32_t kRecoverAfterimages = 12;
constexpr int32_t kRecoverFromKnockTimer = -12;

uint32_t WordOf(uint32_t sprite) {
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  return s ? s->collisionWord : 0;
}

void LoseLife(MY_STATUS& p, int32_t amount) { p.life = std::max(0, p.life - amount); }

float UnitRandom() { return static_cast<float>(platform::crtRand()) / 32767.0f; }

}  // namespace

// Halving rounds down but does not turn a hit into nothing: 7 becomes 3, 2 becomes 1, and 1 stays
// 1.
int32_t DamageTaken(int32_t d, bool stoneWill) { return stoneWill && d >= 2 ? d / 2 : d; }

// invulnFrames is not looked at here: the body word keeps a blinking player
// out of the contact tests, and callers that hit him directly mean it.
void MY_STATUS::TakeHit(OBJ_STATUS* attacker, uint32_t, uint32_t attackerSprite) {
  if (!attacker) return;
  const uint32_t categories = Categories(WordOf(attackerSprite));
  nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
  if (categories & (kCatEnemyShot | kCatStruckBody)) {
    LoseLife(*this, DamageTaken(attacker->power, stoneWillFrames != 0));
    moveFlags = (moveFlags | kMoveHurt) & ~kMoveHurtLanded;
    if (knockTimer == 0) recoverArmed = 0;
    knockTimer = -1;
    // Negative means the attacker is to the left, so the push goes right; at equal x the player is
    // pushed left.
    const bool fromLeft = WrapDeltaX(x, attacker->x) < 0;
    if (categories & kCatEnemyShot) {
      const Knockback k = attacker->knockback();
      velocityX = fromLeft ? k.x : -k.x;
      velocityY = k.y;
      invulnFrames = k.stunFrames;
    } else {
      velocityX = fromLeft ? kBodyKnockX : -kBodyKnockX;
      velocityY = kKnockY;
      invulnFrames = kBodyStunFrames;
    }
    body.collisionWord = kWordPlayerBlinking;
    if (!(soundOnceBits & kSoundOncePlayerHurt)) {
      soundOnceBits |= kSoundOncePlayerHurt;
      PlayPlayerSound(kSePlayerHurt);
    }
  }
  if (categories & kCatShock) {
    // Coming after the hit, the shocked word replaces the blinking one for an attacker in both
    // categories.
    body.collisionWord = kWordPlayerShocked;
    shockFrames = kShockFrames;
  }
}

// Each damage chip hurts once, opening as it does; invulnerability does not
// protect from it, and the body word is left alone, so enemies can still
// touch the player.
void MY_STATUS::TestDamageChips() {
  MapHit hit;
  gameMap.CollideBoxWithMap(hit, {hurtProbe.x, hurtProbe.y, hurtProbe.halfWidth, hurtProbe.halfHeight}, CHIP_DAMAGE);
  if (!hit.chip) return;
  MAP_CHIP& chip = *hit.chip;
  const bool stoneWill = stoneWillFrames != 0;
  // STONE WILL takes away the whole 100 here rather than half, but the knock upwards and the
  // invulnerability still follow.
  if (!stoneWill) LoseLife(*this, kChipDamage);
  moveFlags |= kMoveHurt;
  knockTimer = -1;
  velocityX = 0;
  velocityY = kKnockY;
  invulnFrames = kBodyStunFrames;

  chip.timer = kChipOpenFrames;
  // Overwriting the flags takes CHIP_DAMAGE off the chip, so the next frame's test does not find
  // it again.
  chip.flags = CHIP_OPENED;
  const auto left = static_cast<float>(chip.column * kTileSize);
  const auto top = static_cast<float>(chip.row * kTileSize);
  for (int32_t n = 0; n < kChipPieces; ++n) {
    // Drawn into locals because the evaluation order of call arguments is unspecified: the first
    // draw sets the height, the second the x.
    const float u1 = UnitRandom();
    const float u2 = UnitRandom();
    SpawnObject<BLOCKCHIP_OBJ>(left + 40.0f * u2, top + 40.0f * u1);
  }

  const float centreX = left + 20;
  const float centreY = top + 20;
  // Half the wrapped distance keeps the burst between the two at the map's seam: with a
  // circumference of 8000, x = 7990 and centreX = 10 are 20 apart, so the point is 8000, where a
  // plain average would give 4000.
  const RingPoint at = gameMap.ProjectToRing(x + WrapDeltaX(x, centreX) / 2, (y + centreY) / 2);
  if (stoneWill) {
    SpawnExplosion(at.screenX, at.screenY, at.scale);
    PlayPlayerSound(kSeStoneWillBurst);
  } else {
    SpawnSparkExplosion(at.screenX, at.screenY, at.scale);
    PlayPlayerSound(kSeChipSpark);
  }
}

void MY_STATUS::RunKnockback() {
  afterimageFrames = 0;
  if (moveFlags & kMoveHurtLanded) velocityX = 0;
  if (framePressed & kButtonDash) recoverArmed = 1;
  // A hit sets the timer to -1. Recovery opens at -12, or at once after landing, when VerticalPass
  // sets it to 12.
  const bool canRecover = knockTimer <= kRecoverFromKnockTimer || knockTimer >= 0;
  if (canRecover && (frameHeld & kButtonDash) && recoverArmed) {
    velocityX = 0;
    velocityY = kKnockY;
    // Everything but the facing goes, kMoveHurt included, which ends the hurt state.
    moveFlags &= kMoveFacingLeft;
    // No dash or slide again before landing.
    jumpState = kJumpAirborne;
    dashFrame = 100;
    slideFrame = 100;
    knockTimer = 0;
    // This also breaks off a STONE WILL build-up, which gives up on finding 0 here.
    actionFrames = 0;
    actionId = 0;
    invulnFrames = 1;
    afterimageFrames = kRecoverAfterimages;
    afterimageColor = kAfterimageRed;
    PlayPlayerSound(kSePlayerRecover);
  }
  plasmaCharge = 0;
  // ApplyGravity skips a dashing player, so a dash interrupted by a hit would otherwise leave him
  // without gravity.
  moveFlags &= ~kMoveDashing;
}
