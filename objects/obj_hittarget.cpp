/*
 * Finds touches between an object's own hit sprites and those of nearby objects, and reports each
 * to the object's OnContact. Targets with a running cooldown skip the walk.
 */
#include "objects/obj_hittarget.h"

#include "core/world/contact_index.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "engine/sprite_hit.h"
#include "player/attack_kind.h"

void OBJ_HITTARGET::TestContacts() { TestHitByObjects(*this); }

void TestHitByObjects(OBJ_HITTARGET& self) {
  // A cooldown of 3 skips three calls, and the fourth looks for touches again.
  if (self.cooldown != 0) {
    self.cooldown -= 1;
    return;
  }
  TestOwnContacts(self);
}

void TestOwnContacts(OBJ_STATUS& self, bool (*stopWhen)(const OBJ_STATUS&)) {
  for (uint32_t i = 0; i < self.hitSpriteCount; ++i) {
    const auto own = static_cast<int32_t>(self.hitSprites[i]);
    const nobra::Sprite* ownSprite = nobra::GetSprite(own);
    const uint32_t word = ownSprite ? ownSprite->collisionWord : 0;
    bool stopped = false;
    ForEachSlotNear(static_cast<uint32_t>(own), [&](int32_t slot) {
      OBJ_STATUS* other = OBJ_TABLE[static_cast<size_t>(slot)];
      if (!other) return true;
      for (uint32_t j = 0; j < other->hitSpriteCount; ++j) {
        const uint32_t theirs = other->hitSprites[j];
        // The halves of the word trade places: 0x000a1800 is passed as 0xa and 0x18000000.
        if (!nobra::HitTestSprites(own, static_cast<int32_t>(theirs), word >> 16, word << 16)) continue;
        self.OnContact(other, static_cast<uint32_t>(own), theirs);
        if (stopWhen && stopWhen(self)) {
          stopped = true;
          return false;
        }
      }
      return true;
    });
    // Returning false ends only the slot walk, so this flag also keeps the remaining own sprites
    // from being tested.
    if (stopped) return;
  }
}

bool TurnsSwitch(int32_t attackKind) {
  switch (attackKind) {
    case kAttackSlash:
    case kAttackStamp:
    case kAttackKnife:
    case kAttackForceField:
    case kAttackCrossCompanion:
    case kAttackPlasmaBurst:
      return true;
    default:
      return false;
  }
}
