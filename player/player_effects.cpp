/*
 * Dresses the player's moves with short effects. Each function asks a spawn helper for a sprite,
 * gives up when it gets null, then sets scale, speed and fade so that the effect plays out without
 * further calls. The ring, wings and charge ride on the picture sprite in its local coordinates,
 * while the dash particle and the afterimage stand free on the screen and stay behind when the
 * player moves on.
 */
#include "player/player_effects.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/dash_directions.h"
#include "player/item_effects.h"
#include "player/my_status.h"

namespace {

constexpr uint32_t kDrawGroup = 1;

// A frames-long effect of def attached to the picture at local (x, y, z).
nobra::Sprite* SpawnOnPicture(int32_t frames, int32_t def, nobra::Vec3 local) {
  return SpawnAttachedEffect(frames, def, kPlayerPicture, local);
}

// Splits 0xAARRGGBB into floats and puts alpha last: 0x80FF0000 gives r 1, g 0, b 0, a about 0.5.
nobra::ColorRGBA ColorOf(uint32_t argb) {
  const auto byte = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xff) / 255.0f; };
  return {byte(16), byte(8), byte(0), byte(24)};
}

}  // namespace

void SpawnDashRing(DashRingKind kind) {
  const bool start = kind == kDashRingStart;
  nobra::Sprite* s = SpawnOnPicture(16, 162, {0, 0, 0.01f});
  if (!s) return;
  // Over its 16 frames the width grows from 1 to 2. The start ring's height shrinks from 2 to 1,
  // the other's from 1 to 0.5.
  nobra::SetSpriteScale(*s, nobra::Vec2{1, start ? 2.0f : 1.0f}, nobra::Vec2{0.0625f, start ? -0.0625f : -0.03125f},
                        nobra::Vec2{10, 0});
  nobra::FadeSpriteAlpha(*s, 16, start ? 1.0f : 0.8f, 0);
}

void ShedDashParticle(const MY_STATUS& player) {
  const int32_t def = RandUnit() < 0.5f ? 331 : 525;
  nobra::Sprite* s = SpawnEffect(30);
  if (!s) return;
  // Offsets in world pixels, so that the projection scales them with the ring.
  const float dirX = DirectionSpeedX(player.dashDir, 1);
  const float dirY = DirectionSpeedY(player.dashDir, 1);
  const float behind = -50.0f * RandUnit();
  const float across = 35.0f * (RandUnit() * 2 - 1);
  // Turns the offset (behind, across) into the dash direction. For a dash along (1, 0) it is x +
  // behind, y + across, with behind between -50 and 0.
  const RingPoint at =
      gameMap.ProjectToRing(player.x + dirX * behind - dirY * across, player.y + dirY * behind + dirX * across);
  nobra::CurrentPos = {at.screenX, at.screenY, 0.45f};
  nobra::InitSprite(*s, def, 0, kDrawGroup);
  SetAdditive(*s);
  SetSpriteAngle(*s, def == 525 ? kTwoPi * RandUnit() : at.angle);
  if (def == 525) s->spin = (RandUnit() - 0.5f) * 0.2f;
  const float size = (0.5f + 0.6f * RandUnit()) * player.ringScale;
  nobra::SetSpriteScale(*s, nobra::Vec2{size, size});
  s->vel = {(RandUnit() - 0.5f) * player.ringScale, (RandUnit() - 0.5f) * player.ringScale, 0};
  nobra::FadeSpriteAlpha(*s, 30, 1, 0);
}

void SpawnWings() {
  for (const float side : {1.0f, -1.0f}) {
    nobra::Sprite* s = SpawnOnPicture(16, 185, {0, -30, 0.03f});
    if (!s) return;
    // The wing turned by +pi/4 is the mirrored one; each turns back toward
    // upright (angle 0).
    const float mirror = -side;
    SetSpriteAngle(*s, side * kPi / 4);
    // The quarter turn of pi/4 is used up after 10 frames at pi/40; the last 6 carry the wing past
    // upright.
    s->spin = -side * kPi / 40;
    nobra::SetSpriteScale(*s, nobra::Vec2{mirror, 1}, nobra::Vec2{mirror * 0.1f, 0.1f}, nobra::Vec2{mirror * 10, 10});
    nobra::SetSpriteColor(*s, {1, 1, 1, 1}, 16, nobra::ColorRGBA{0.502f, 0.502f, 1, 0});
  }
}

void SpawnSealBreakerCharge() {
  if (nobra::Sprite* glow = SpawnOnPicture(20, 302, {50, 0, 0.02f})) {
    nobra::SetSpriteScale(*glow, nobra::Vec2{0.1f, 0.1f}, nobra::Vec2{0.1f, 0.1f}, nobra::Vec2{2, 2});
  }
  for (int n = 0; n < 16; ++n) {
    const float angle = kTwoPi * RandUnit();
    const float reach = 40 + 50 * RandUnit();
    const float dx = std::sin(angle) * reach;
    const float dy = std::cos(angle) * reach;
    nobra::Sprite* spark = SpawnOnPicture(20, 302, {50 + dx, dy, 0.02f});
    if (!spark) return;
    // The speed brings each spark to the glow at (50, 0) just as its 20 frames end: from dx = 60
    // it moves -3 a frame.
    spark->vel = {-dx / 20, -dy / 20, 0};
    nobra::SetSpriteScale(*spark, nobra::Vec2{0.5f, 0.5f});
  }
}

void SpawnPictureAfterimage(uint32_t argb) {
  int32_t index = 0;
  nobra::Sprite* s = SpawnEffect(15, &index);
  if (!s) return;
  nobra::CopySprite(*s, gamePlayer.mainSprite == 0 ? 0 : static_cast<int32_t>(gamePlayer.mainSprite));
  if (!s->active) return;
  // A copy must not be touchable as the player's body.
  s->collisionWord = 0;
  s->lifetime = 0;
  const nobra::ColorRGBA color = ColorOf(argb);
  nobra::SetSpriteColor(*s, color, 15, nobra::ColorRGBA{color.r, color.g, color.b, 0});
  // The copied scale is negative in x when the player faces left. Step and limit are taken from
  // it, so a mirrored copy grows too: -1 goes by -1/15 to -2.
  const nobra::Vec2 scale = s->scale;
  nobra::SetSpriteScale(*s, std::nullopt, nobra::Vec2{scale.x / 15, scale.y / 15},
                        nobra::Vec2{scale.x * 2, scale.y * 2});
  s->vel = {0, 0, 0.01f};
  SetAdditive(*s);
}
