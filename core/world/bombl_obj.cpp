/*
 * Lays one spark per update along a spiral and ends after 16. The main sprite stays transparent:
 * its random angle and uneven scale form the matrix that squashes and turns the spiral. Each point
 * is then projected to the ring, and a failed spark sprite costs just that spark.
 */
#include "core/world/bombl_obj.h"

#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"

namespace {

constexpr int32_t kDefHitCircle = 300;
constexpr int32_t kDefBombSpark = 350;
constexpr int32_t kSeBomb = 43;
constexpr uint32_t kSoundOnceBomb = 0x400;
constexpr int32_t kSparks = 16;

}  // namespace

BOMBL_OBJ::BOMBL_OBJ(float worldX, float worldY) {
  int32_t sprite = nobra::AllocSprite();
  if (sprite == 0) {
    alive = 0;
    return;
  }
  mainSprite = static_cast<uint32_t>(sprite);
  x = worldX;
  y = worldY;
  nobra::Sprite& s = nobra::SpritePool[sprite];
  nobra::InitSprite(s, kDefHitCircle, 0, 1);
  s.pos = {0, 0, 0.2f};
  s.color.a = 0;
  SetSpriteAngle(s, kTwoPi * RandUnit());
  float sx = 1 + (RandUnit() - 0.5f) * 0.2f;
  float sy = 0.2f + 0.8f * RandUnit();
  s.scale = {sx, sy};
  nobra::ComputeSpriteTransform(s, true);
  phase = kTwoPi * RandUnit();
}

void BOMBL_OBJ::Update() {
  const nobra::Sprite& self = nobra::SpritePool[mainSprite];
  const float n = static_cast<float>(counter);
  // Sixteen steps make one full turn while the radius grows by 8 a step: 0 for the first spark,
  // 120 for the last, before the matrix.
  const float c = n * kTwoPi / kSparks + phase;
  nobra::Vec3 offset = nobra::transformCoord({std::sin(c) * 8 * n, std::cos(c) * 8 * n, 0}, self.world);
  RingPoint p = ProjectToRing(x + offset.x, y + offset.y);
  int32_t index = SpawnEffectSprite(32, kDefBombSpark, 1, {p.screenX, p.screenY, self.pos.z});
  if (index) {
    nobra::Sprite& s = nobra::SpritePool[index];
    SetSpriteAngle(s, kTwoPi * RandUnit());
    s.scale = {2 * p.scale, 2 * p.scale};
    SetAdditive(s);
  }
  // The bit is shared, so while it is set no other explosion of this class starts the sound again.
  if (!(soundOnceBits & kSoundOnceBomb)) {
    StartEffectSound(kSeBomb);
    soundOnceBits |= kSoundOnceBomb;
  }
  if (++counter >= kSparks) alive = 0;
}
