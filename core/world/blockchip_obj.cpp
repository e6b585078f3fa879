/*
 * Moves small debris pieces over the map: the horizontal step and wall test first, then gravity,
 * the vertical step and its test, and last the sprite's place on the ring. Testing the axes apart
 * tells a wall hit, which reverses `speedX`, from a floor or ceiling hit, which reverses `speedY`.
 * Both classes share the protected constructor and differ in how they fade and when collisions
 * count.
 */
#include "core/world/blockchip_obj.h"

#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"

namespace {

constexpr int32_t kDefBlockChip = 323;
constexpr int32_t kDefBlockChip2 = 361;
constexpr uint32_t kClassBlocksDebris = 0x1;
constexpr int32_t kChipFrames = 64;
constexpr int32_t kChip2Frames = 132;

void PlaceOnRing(uint32_t sprite, float x, float y, float mirror) {
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  if (!s) return;
  RingPoint p = ProjectToRing(x, y);
  s->pos = {p.screenX, p.screenY, 0.3f};
  s->scale = {p.scale, mirror * p.scale};
}

}  // namespace

BLOCKCHIP_OBJ::BLOCKCHIP_OBJ(float worldX, float worldY) : BLOCKCHIP_OBJ(worldX, worldY, kDefBlockChip) {
  // A failed sprite request ends the shared constructor early, and `mainSprite` must not be used
  // then.
  if (!alive) return;
  nobra::FadeSpriteAlphaAt(static_cast<int32_t>(mainSprite), kChipFrames, 1, 0);
}

BLOCKCHIP_OBJ::BLOCKCHIP_OBJ(float worldX, float worldY, int32_t def) {
  if (!AcquireMainSprite()) return;
  const int32_t sprite = static_cast<int32_t>(mainSprite);
  x = worldX;
  y = worldY;
  halfWidth = halfHeight = 4;
  // For a RandUnit of 0 to 1, `speedX` is -1.5 to 1.5 and `speedY` -3 to -1, so the piece first
  // hops up.
  speedX = (RandUnit() - 0.5f) * 3;
  speedY = (RandUnit() - 1.5f) * 2;
  nobra::Sprite& s = nobra::SpritePool[sprite];
  nobra::InitSprite(s, def, 0, 1);
  RingPoint p = ProjectToRing(x, y);
  s.pos = {p.screenX, p.screenY, 0.41f};
  s.scale = {p.scale, p.scale};
  SetSpriteAngle(s, kTwoPi * RandUnit());
  s.spin = (RandUnit() - 0.5f) * 0.5f;
  nobra::ComputeSpriteTransform(s, true);
}

void BLOCKCHIP_OBJ::Update() {
  x += speedX;
  BoxMapHit hit = CollideBoxWithMap(*this, kClassBlocksDebris);
  if (hit.hit) {
    x += hit.pushOutX;
    speedX = -speedX;
  }
  const float ring = static_cast<float>(RingCircumference());
  if (x > ring) x -= ring;
  if (x < 0) x += ring;

  if (speedY < 12) speedY += 1;
  y += speedY;
  hit = CollideBoxWithMap(*this, kClassBlocksDebris);
  if (hit.hit) {
    y += hit.pushOutY;
    // A landing at speed 12 rebounds at -8.
    speedY = speedY * -2 / 3;
  }
  // Mirrored across the ring.
  PlaceOnRing(mainSprite, x, y, -1);
  if (++counter >= kChipFrames) alive = 0;
}

BLOCKCHIP2_OBJ::BLOCKCHIP2_OBJ(float worldX, float worldY, uint32_t argb)
    : BLOCKCHIP_OBJ(worldX, worldY, kDefBlockChip2) {
  if (!alive) return;
  auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xff) / 255.0f; };
  nobra::SpritePool[mainSprite].color = {channel(16), channel(8), channel(0), channel(24)};
}

void BLOCKCHIP2_OBJ::Update() {
  x += speedX;
  if (state == 1) {
    BoxMapHit hit = CollideBoxWithMap(*this, kClassBlocksDebris);
    if (hit.hit) {
      x += hit.pushOutX;
      speedX = -speedX;
    }
  }
  if (speedY < 12) speedY += 1;
  y += speedY;

  BoxMapHit hit = CollideBoxWithMap(*this, kClassBlocksDebris);
  // State 0 ignores hits while the piece is still inside tiles, 1 is free flight, and 2 is fading
  // after the first vertical hit.
  if (hit.hit && (state == 1 || state == 2)) {
    y += hit.pushOutY;
    speedY = speedY * -2 / 3;
    if (state == 1) {
      nobra::FadeSpriteAlphaAt(static_cast<int32_t>(mainSprite), 32, 1, 0);
      // The increment at the end of this call makes it 101, so the limit of 132 comes after 32
      // updates, matching the fade.
      counter = 100;
      state = 2;
    }
  } else if (!hit.hit && state == 0) {
    state = 1;
  }
  PlaceOnRing(mainSprite, x, y, 1);
  if (++counter >= kChip2Frames) alive = 0;
}
