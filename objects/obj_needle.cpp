/*
 * Builds a stationary hazard from an unseen hit circle and seven additive effect sprites, then
 * blinks the picture and reports the player's touch. The constructor keeps each part's pool index,
 * with 0 standing for one that could not be had. Update changes only the looks. TestContacts runs
 * the box test itself and hands a touch first to the player, then to OnContact for sparks and
 * sound.
 */
#include "objects/obj_needle.h"

#include "core/map/map_data.h"
#include "core/world/bursts.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "objects/barrier.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefCore = 302;
constexpr int32_t kDefSpike = 336;
constexpr uint32_t kWordNeedle = 0x10228;  // shot, dash-proof, shock; meets the player's body
constexpr float kDepth = 0.25f;
constexpr float kPictureDepth = 0.1f;
constexpr int32_t kSeSpark = 16;

// An additive effect at the needle that lasts until the room is left; 0
// when none could be had.
uint32_t SpawnNeedlePart(int32_t def, float x, float y, float turn, nobra::Vec2 size) {
  nobra::Sprite* s = SpawnRingEffect(0, def, x, y, kPictureDepth);
  if (!s) return 0;
  const float scale = s->scale.x;
  // The turn is added to the angle the spawn gave the part, so the spikes keep their layout
  // wherever on the ring the needle stands.
  SetSpriteAngle(*s, s->angle + turn);
  s->scale = {size.x * scale, size.y * scale};
  SetAdditive(*s);
  return static_cast<uint32_t>(s - nobra::SpritePool.data());
}

}  // namespace

OBJ_NEEDLE::OBJ_NEEDLE(float tileX, float tileY) : ESHOT_OBJ(1) {
  knockbackX = 0;
  knockbackY = -8;
  stunFrames = 8;
  x = tileX * kTileSize + 20;
  y = tileY * kTileSize + 20;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefHitCircle, kWordNeedle, 0);
  PlaceOnRing(s, x, y, kDepth);
  s.color.a = 0;
  power = kNeedlePower;
  halfWidth = halfHeight = 20;
  coreSprite = SpawnNeedlePart(kDefCore, x, y, 0, {1, 1});
  // Three long spikes a third of a turn apart, and three short ones 30
  // degrees past them.
  for (int32_t k = 0; k < 6; ++k) {
    const bool isLong = k < 3;
    // k = 4 gives 480 + 30 degrees, which is 150: 30 past the long spike at 120.
    const float turn = static_cast<float>(k) * kTwoPi / 3 + (isLong ? 0 : kPi / 6);
    spikeSprites[static_cast<size_t>(k)] =
        SpawnNeedlePart(kDefSpike, x, y, turn, isLong ? nobra::Vec2{0.8f, 2} : nobra::Vec2{0.2f, 1.5f});
  }
}

void OBJ_NEEDLE::Update() {
  // Bit 1 of the counter flips every two frames: counts 0 and 1 give half alpha, 2 and 3 full.
  const float alpha = (counter & 2) ? 1.0f : 0.5f;
  const auto blink = [alpha](uint32_t index) {
    // Without this check a missing part would make the lambda write to pool entry 0.
    if (index == 0) return;
    nobra::Sprite& s = nobra::SpritePool[index];
    s.color.a = alpha;
    s.fadeFrames = 0;
  };
  blink(coreSprite);
  for (const uint32_t spike : spikeSprites) blink(spike);
  counter += 1;
}

void OBJ_NEEDLE::TestContacts() {
  if (!PlayerBoxTouches(*this)) return;
  gamePlayer.OnContact(this, kPlayerBody, mainSprite);
  OnContact(&gamePlayer, mainSprite, kPlayerBody);
}

void OBJ_NEEDLE::OnContact(OBJ_STATUS*, uint32_t, uint32_t) {
  const nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  SpawnSparkExplosion(picture.pos.x, picture.pos.y, gamePlayer.ringScale);
  StartEffectSound(kSeSpark);
}
