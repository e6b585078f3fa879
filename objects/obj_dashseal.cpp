/*
 * Stops the player from dashing inside a rectangle by overwriting his dash frame on each Update
 * that finds him there, and draws the rectangle as short-lived marks. A real press of DASH inside
 * it also sets off the flash, with life holding back the next one. The flash and the mark are free
 * functions that need no seal object.
 */
#include "objects/obj_dashseal.h"

#include "core/input/buttons.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefSpark = 307;
constexpr int32_t kDefPattern = 341;
constexpr int32_t kSeDashSeal = 49;
constexpr int32_t kFlashCooldown = 30;
constexpr int32_t kFlashSparks = 16;
constexpr int32_t kSparkFrames = 30;
constexpr float kPatternAlpha = 0.3f;
// A dash frame this far on lets no dash start or go on.
constexpr int32_t kDashSpent = 100;

void SpawnFlashSpark(float s) {
  const nobra::Vec3 at = nobra::SpritePool[kPlayerPicture].pos;
  nobra::Sprite* spark = SpawnEffect(kSparkFrames);
  if (!spark) return;
  nobra::CurrentPos = {at.x, at.y, 0.2f};
  nobra::InitSprite(*spark, kDefSpark, 0, 1);
  SetSpriteAngle(*spark, RandUnit() * kTwoPi);
  nobra::FadeSpriteAlpha(*spark, kSparkFrames, 0.5f, 0);
  spark->speed = 0;
  spark->speedDelta = (1 + RandUnit()) * s / 4;
  spark->speedTarget = (1 + RandUnit()) * 2 * s;
  const float k = (1 + RandUnit()) * s;
  spark->scale = {k, k};
  SetAdditive(*spark);
}

}  // namespace

void FlashDashSeal(float ringScale) {
  StartEffectSound(kSeDashSeal);
  for (int32_t n = 0; n < kFlashSparks; ++n) SpawnFlashSpark(ringScale);
}

void SpawnDashSealMark(float worldX, float worldY, float alpha) {
  nobra::Sprite* tile = SpawnRingEffect(2, kDefPattern, worldX, worldY, 0.19f);
  if (!tile) return;
  const float s = tile->scale.x;
  SetSpriteAngle(*tile, tile->angle + kPi / 2);
  nobra::FadeSpriteAlpha(*tile, 3, alpha, 0);
  tile->scale = {4 * s, 1.6f * s};
  SetAdditive(*tile);
}

OBJ_DASHSEAL::OBJ_DASHSEAL(float tileX, float tileY, float widthTiles, float heightTiles) {
  x = tileX * 40;
  y = tileY * 40;
  halfWidth = widthTiles * 40;
  halfHeight = heightTiles * 40;
  SaveData.byte(kSaveByteDashSealSeen) = 1;
}

bool OBJ_DASHSEAL::Covers(float px, float py) const {
  // Only the upper bound of dx is tested: the wrapped difference counts as non-negative, so a
  // point just left of the edge comes out at almost a whole circumference and fails. On a ring of
  // 1000, x = 990 and px = 10 give dx = 20.
  const float dx = WrapIntoRing(px - x, static_cast<float>(RingCircumference()));
  const float dy = py - y;
  return dx <= halfWidth && dy >= 0 && dy <= halfHeight;
}

void OBJ_DASHSEAL::Update() {
  if (state != 0) return;
  if (Covers(gamePlayer.x, gamePlayer.y)) {
    // Has to be written anew each frame he is inside, as the seal keeps no hold on him once he
    // leaves.
    gamePlayer.dashFrame = kDashSpent;
    // The real buttons: a scripted DASH does not flash the seal.
    if (life == 0 && (buttonsPressed & kButtonDash)) {
      life = kFlashCooldown;
      FlashDashSeal(gamePlayer.ringScale);
    }
  }

  const auto rows = static_cast<int32_t>(halfHeight / 40);
  const auto columns = static_cast<int32_t>(halfWidth / 40);
  // Runs 0, 2, ... 38 and then back to 0. The step back equals one row of 40 pixels less the usual
  // 2, so each row lands where the next one would have moved and the scroll looks endless.
  const auto scroll = static_cast<float>(2 * (counter % 20));
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < columns; ++j)
      SpawnDashSealMark(x + 40.0f * static_cast<float>(j) + 20, y + 40.0f * static_cast<float>(i) + scroll,
                        kPatternAlpha);

  ++counter;
  // Runs in the flash's own frame too, taking 30 to 29 at once, so the next flash can come 30
  // frames later at the earliest.
  if (life != 0) --life;
}
