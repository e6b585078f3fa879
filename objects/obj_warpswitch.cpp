/*
 * Flips one byte of the save record when an accepted attack lands, and draws a seal that shows
 * that byte. The constructor puts an invisible hit circle at the emitter's head, contacts arrive
 * in OnContact, and Update reads the byte afresh every frame. The object keeps no copy of the
 * state, so a change to the record from elsewhere shows as well.
 */
#include "objects/obj_warpswitch.h"

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "objects/seal_sparks.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"

namespace {

constexpr float kDepth = 0.6f;
constexpr float kHeadScale = 40;

// On: lightning joins wide-circling sparks to glows above and below the
// head. Off: the sparks flicker unjoined and the dark ring swells wider.
constexpr SealLook kSwitchOn{.depth = 0.4f,
                             .endOffset = 60,
                             .circleX = 40,
                             .circleY = 10,
                             .turnFrames = 240,
                             .endBoltFrames = 60,
                             .endBoltFaint = 0.025f,
                             .ringSize = 2};
constexpr SealLook kSwitchOff = [] {
  SealLook look = kSwitchOn;
  look.ringSize = 3;
  return look;
}();

}  // namespace

OBJ_WARPSWITCH::OBJ_WARPSWITCH(float tileX, float tileY) : OBJ_HITTARGET(1) {
  x = tileX * kTileSize + 20;
  // The foot lies 40 below the tile's top edge, which puts headY() 40 above that edge.
  y = tileY * kTileSize + 40;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  StartOnRing(mainSprite, kDefHitCircle, kWordEventTarget, 1, x, headY(), kDepth, 0, kHeadScale);
  // Has to follow StartOnRing, which initialises the sprite.
  nobra::SpritePool[mainSprite].color.a = 0;
}

void OBJ_WARPSWITCH::Update() {
  // Off, sparks are spawned only on odd counter values, which makes the flicker.
  if (SaveData.byte(kSaveByteWarpSwitchOn) != 0)
    ShowSeal(kSwitchOn, x, headY(), counter, true, true);
  else
    ShowSeal(kSwitchOff, x, headY(), counter, counter % 2 != 0, false);
  counter += 1;
}

void OBJ_WARPSWITCH::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other || cooldown != 0 || !TogglesWarpSwitch(other->attackKind())) return;
  uint8_t& on = SaveData.byte(kSaveByteWarpSwitchOn);
  on = on == 0 ? 1 : 0;
  // Further hits are ignored while cooldown runs, so its length is taken from the attack's own
  // life.
  cooldown = other->life;
  // The sprite arguments are swapped because each side expects its own sprite first.
  other->OnContact(this, otherSprite, ownSprite);
}

bool TogglesWarpSwitch(int32_t attackKind) {
  switch (attackKind) {
    case kAttackSlash:
    case kAttackKnife:
    case kAttackCrossCompanion:
    case kAttackPlasmaBurst:
      return true;
    default:
      return false;
  }
}
