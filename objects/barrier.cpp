/*
 * Places a closed barrier's hit sprite on the ring and delivers its hits each time
 * TestBarrierContacts runs. Other objects are found through the contact index and matched sprite
 * against sprite, and each one touched receives the barrier through its own OnContact. The player
 * comes last and is matched by collision word and box, because his knock-back has to be worked out
 * from his position just before he is handed the barrier.
 */
#include "objects/barrier.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/contact_index.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "engine/sprite_hit.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

// Boxes that only touch do not overlap.
constexpr float kOverlapMargin = 0.00001f;
// Y grows downward, so a negative speed throws the player up. A barrier at y 100 gives -8 to a box
// centre at 60, and -2 to one at 100 or 140.
constexpr float kKnockFromAbove = -8;
constexpr float kKnockFromBelow = -2;

// A number without a sprite reads as word 0, which fails both mask tests in PlayerBoxTouches.
uint32_t WordOf(uint32_t sprite) {
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  return s ? s->collisionWord : 0;
}

uint32_t OwnWord(const OBJ_STATUS& self) { return self.hitSpriteCount > 0 ? WordOf(self.hitSprites[0]) : 0; }

}  // namespace

bool Barrier::StartBarrier(float tileX, float tileY, Knockback knock, float scaleFactor, bool hidden) {
  knockbackX = knock.x;
  knockbackY = knock.y;
  stunFrames = knock.stunFrames;
  x = tileX * kTileSize + 20;
  y = tileY * kTileSize + 20;
  if (!AcquireMainSprite(true)) return false;
  hitSprites[0] = mainSprite;
  power = 1;
  StartOnRing(mainSprite, kDefHitCircle, kWordBarrier, 1, x, y, 0.25f, 0, scaleFactor);
  if (hidden) {
    constexpr nobra::ColorRGBA kClear{1, 1, 1, 0};
    nobra::SetSpriteColorAt(static_cast<int32_t>(mainSprite), kClear, 0, kClear);
  }
  return true;
}

void HandBarrierToObjects(ESHOT_OBJ& self) {
  for (uint32_t i = 0; i < self.hitSpriteCount; ++i) {
    const uint32_t own = self.hitSprites[i];
    const uint32_t word = WordOf(own);
    ForEachSlotNear(own, [&](int32_t slot) {
      OBJ_STATUS* other = OBJ_TABLE[static_cast<size_t>(slot)];
      if (!other) return;
      for (uint32_t j = 0; j < other->hitSpriteCount; ++j) {
        const uint32_t theirs = other->hitSprites[j];
        if (nobra::HitTestSprites(static_cast<int32_t>(own), static_cast<int32_t>(theirs), word >> 16, word << 16))
          other->OnContact(&self, theirs, own);
      }
    });
  }
}

bool PlayerBoxTouches(const OBJ_STATUS& self) {
  const uint32_t word = OwnWord(self);
  const uint32_t player = WordOf(kPlayerPicture);
  // Each half of one word is matched against the opposite half of the other. For 0x30228 the
  // player needs a bit of 0x3 and also a bit of 0x02280000.
  if (!(player & (word >> 16)) || !(player & (word << 16))) return false;
  const OBJ_STATUS& box = gamePlayer.moveBox;
  // The x distance is taken with WrapDeltaX, so a barrier and a player on either side of the map's
  // seam still measure as neighbours. With half widths 20 and 10, a distance of exactly 30 does
  // not count.
  return std::fabs(WrapDeltaX(self.x, box.x)) < self.halfWidth + box.halfWidth - kOverlapMargin &&
         std::fabs(self.y - box.y) < self.halfHeight + box.halfHeight - kOverlapMargin;
}

float BarrierKnockY(float barrierY, float playerBoxY) {
  return barrierY > playerBoxY ? kKnockFromAbove : kKnockFromBelow;
}

void TestBarrierContacts(ESHOT_OBJ& self) {
  HandBarrierToObjects(self);
  // The count is tested first because hitSprites[0] is handed to the player below.
  if (self.hitSpriteCount == 0 || !PlayerBoxTouches(self)) return;
  self.knockbackY = BarrierKnockY(self.y, gamePlayer.moveBox.y);
  gamePlayer.OnContact(&self, kPlayerBody, self.hitSprites[0]);
}
