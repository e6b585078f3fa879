/*
 * Lets the player through or hurts him depending on the way he faces at that moment. passable() is
 * asked afresh by both Update, which shows a small glow or a large one with sparks, and
 * TestContacts, which does nothing at all while he may pass. The gate keeps no state of its own
 * beyond the frame counter that paces the glow.
 */
#include "objects/obj_deamongate.h"

#include "core/map/map_data.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite_hit.h"
#include "objects/barrier.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kColourCycle = 6;
constexpr int32_t kSparkFrames = 16;
// The player's hit reaction pushes him away from the attacker's x, so the
// gate stands in on the far side of him.
constexpr float kPushFrom = 10;

}  // namespace

OBJ_DEAMONGATE::OBJ_DEAMONGATE(float tileX, float tileY, uint8_t facing) : passFacing(facing) {
  StartBarrier(tileX, tileY, {4, -4, 30}, 22.5f, true);
}

// The masked bit is compared as a value, so passFacing must be exactly 0 or the bit itself;
// another nonzero number would never match.
bool OBJ_DEAMONGATE::passable() const { return (gamePlayer.moveFlags & kMoveFacingLeft) == passFacing; }

void OBJ_DEAMONGATE::Update() {
  const int32_t c = counter;
  if (c % 4 == 0) {
    // The colour moves on with each glow, so the cycle of six takes 24 frames.
    const int32_t def = kDefColourGlow + (c / 4) % kColourCycle;
    const bool through = passable();
    const float glow = through ? 0.05f : 0.1f;
    SpawnChildEffect({.def = def, .parent = mainSprite, .scale = {glow, glow}});
    if (!through) {
      const float d = passFacing ? 1.0f : -1.0f;
      for (const float side : {-1.0f, 1.0f}) {
        nobra::Sprite* spark = SpawnChildEffect({.frames = kSparkFrames,
                                                 .def = def,
                                                 .parent = mainSprite,
                                                 .local = {0, 0.5f * side, 0},
                                                 .scale = {0.04f, 0.01f},
                                                 .fadeFrames = kSparkFrames});
        if (!spark) continue;
        nobra::SetSpriteScale(*spark, std::nullopt, nobra::Vec2{0, 0.02f}, nobra::Vec2{0.02f, 0.1f});
        spark->spin = side * kPi / 24 * d;
      }
    }
  }
  counter += 1;
}

void OBJ_DEAMONGATE::TestContacts() {
  if (passable() || hitSpriteCount == 0) return;
  const uint32_t own = hitSprites[0];
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(own));
  const uint32_t word = s ? s->collisionWord : 0;
  if (nobra::HitTestSprites(static_cast<int32_t>(own), kPlayerBody, word >> 16, word << 16)) {
    MY_STATUS& p = gamePlayer;
    knockbackY = BarrierKnockY(y, p.moveBox.y);
    // Must be set before OnContact, whose push reads it. With passFacing 1 the player hurt here
    // faces right; the gate puts itself 10 pixels to his right, and he is pushed left.
    x = p.x + (passFacing ? kPushFrom : -kPushFrom);
    p.OnContact(this, kPlayerBody, own);
  }
  HandBarrierToObjects(*this);
}
