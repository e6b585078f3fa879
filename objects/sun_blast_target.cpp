/*
 * Keeps an invisible hit circle on the player's picture and turns a sun blast that strikes it into
 * state 1. Derived controllers call FollowPlayer to keep the circle in place.
 */
#include "objects/sun_blast_target.h"

#include "core/world/collision_category.h"
#include "engine/sprite.h"
#include "objects/obj_hittarget.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

bool Started(const OBJ_STATUS& self) { return self.state != 0; }

}  // namespace

SunBlastTarget::SunBlastTarget() : OBJ_STATUS(1) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefHitCircle, kWordEventTarget, 0);
  s.color.a = 0;
}

void SunBlastTarget::OnContact(OBJ_STATUS* other, uint32_t, uint32_t) { StartOnKindSeven(*this, other); }

void SunBlastTarget::FollowPlayer() {
  x = gamePlayer.x;
  y = gamePlayer.y;
  // Copies the picture's position directly, so no projection of x, y is needed.
  nobra::SpritePool[mainSprite].pos = nobra::SpritePool[kPlayerPicture].pos;
}

void StartOnKindSeven(OBJ_STATUS& self, const OBJ_STATUS* other) {
  if (other && other->attackKind() == kAttackSunBlast) self.state = 1;
}

void TestContactsUntilStarted(OBJ_STATUS& self) {
  // Started is also passed as the stop condition, ending the walk at the contact that sets state.
  if (!Started(self)) TestOwnContacts(self, Started);
}
