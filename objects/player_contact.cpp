/*
 * Tests one sprite against the player's body and reports a hit to the object alone.
 */
#include "objects/player_contact.h"

#include "core/world/contact_tests.h"
#include "core/world/obj_status.h"
#include "engine/sprite_hit.h"

void ContactPlayer(OBJ_STATUS& self, uint32_t touchSprite) {
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(touchSprite));
  if (!s || !PlayerObject) return;
  const uint32_t word = s->collisionWord;
  // The word's halves go in separately: 0x00020001 gives 0x2 and 0x10000.
  if (nobra::HitTestSprites(static_cast<int32_t>(touchSprite), kPlayerHitSprite, word >> 16, word << 16))
    self.OnContact(PlayerObject, self.mainSprite, kPlayerHitSprite);
}

void TestContactWithPlayer(OBJ_STATUS& self) {
  if (self.state != 0) ContactPlayer(self, self.mainSprite);
}
