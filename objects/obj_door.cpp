/*
 * Links a spot in one room to a spot in another. Update counts frames and adds a glow while the
 * door is open; TestContacts checks for the player and brings control to OnContact, which sparks
 * and, on the right button press, fills in ROOM_CHANGE and the used mark. Locking and unlocking go
 * through SwitchPicture, which changes state and picture together.
 */
#include "objects/obj_door.h"

#include <cassert>

#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/room_change.h"
#include "core/world/sprite_helpers.h"
#include "objects/player_contact.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefGlow = 273;
constexpr int32_t kDefSpark = 274;
constexpr float kDepthUp = 0.9f;
constexpr float kDepthDown = 0.1f;
constexpr int32_t kGlowFrames = 32;
constexpr int32_t kSparkFrames = 32;
constexpr int32_t kCrossFadeFrames = 30;

bool ValidDoorId(int32_t id) { return id >= 0 && id < kDoorUsedCount; }

}  // namespace

OBJ_DOOR::OBJ_DOOR(float tileX, float tileY, uint8_t kind, int32_t destRoom, float destTileX, float destTileY,
                   int32_t doorId, uint8_t open)
    : OBJ_STATUS(1), kind(kind), destRoom(destRoom), destTileX(destTileX), destTileY(destTileY), doorId(doorId) {
  // Set-ups are code: an id past doorUsed is a mistake in the room's set-up.
  assert(ValidDoorId(doorId));
  // The centre of the tile. A fractional tile works too: 33.5 gives 1360, the border between tiles
  // 33 and 34.
  x = tileX * 40 + 20;
  y = tileY * 40 + 20;
  halfWidth = halfHeight = 10;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  state = open != 0 ? 1 : 0;

  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, open != 0 ? kDefDoorOpen : kDefDoorShut, kWordTouch, 1);
  PlaceOnRing(s, x, y, kind != 0 ? kDepthUp : kDepthDown);
  // A DOWN door lies in the floor, half seen through.
  if (kind == 0) nobra::FadeSpriteAlpha(s, 0, 0.5f, 0.5f);
  nobra::ComputeSpriteTransform(s, true);
}

void OBJ_DOOR::Update() {
  // Counts for shut doors as well, because OnContact paces its sparks by the same counter.
  counter += 1;
  if (state == 0 || counter % 8 != 0) return;
  const nobra::Sprite& door = nobra::SpritePool[mainSprite];
  nobra::Sprite* glow = SpawnRingEffect(kGlowFrames, kDefGlow, x, y + 40, door.pos.z - 0.01f);
  if (!glow) return;
  SetSpriteAngle(*glow, door.angle);
  const float s = door.scale.x;
  if (kind != 0) {
    nobra::SetSpriteColor(*glow, {1, 16 / 255.0f, 16 / 255.0f, 1}, kGlowFrames,
                          nobra::ColorRGBA{1, 128 / 255.0f, 16 / 255.0f, 0});
    nobra::SetSpriteScale(*glow, nobra::Vec2{s, s}, nobra::Vec2{s / 96, s / 96}, nobra::Vec2{2 * s, 2 * s});
  } else {
    // Starts at half alpha to match the half-transparent picture of a DOWN door, and shrinks where
    // the glow of an UP door grows.
    nobra::SetSpriteColor(*glow, {1, 16 / 255.0f, 16 / 255.0f, 128 / 255.0f}, kGlowFrames,
                          nobra::ColorRGBA{64 / 255.0f, 16 / 255.0f, 1, 0});
    nobra::SetSpriteScale(*glow, nobra::Vec2{s, s}, nobra::Vec2{-s / 96, -s / 96}, nobra::Vec2{0, 0});
  }
  SetAdditive(*glow);
}

void OBJ_DOOR::OnContact(OBJ_STATUS*, uint32_t, uint32_t) {
  const nobra::Sprite& door = nobra::SpritePool[mainSprite];
  if (counter % 16 == 0) {
    // A DOWN door sparks upside down, from the floor line.
    const bool up = kind != 0;
    if (nobra::Sprite* spark = SpawnRingEffect(kSparkFrames, kDefSpark, x, up ? y : y - 20, door.pos.z - 0.01f)) {
      SetSpriteAngle(*spark, up ? door.angle : door.angle + kPi);
      nobra::FadeSpriteAlpha(*spark, kSparkFrames, up ? 1.0f : 0.5f, 0);
      const float s = door.scale.x;
      nobra::SetSpriteScale(*spark, nobra::Vec2{s, s}, nobra::Vec2{s / 64, s / 64}, nobra::Vec2{2 * s, 2 * s});
      SetAdditive(*spark);
    }
  }

  const uint32_t button = kind != 0 ? kButtonUp : kButtonDown;
  const MY_STATUS& p = gamePlayer;
  const bool still = p.animState == kAnimStand || p.animState == kAnimCrouch;
  // The press must be new, so holding the button while walking in does nothing. The player must
  // also be off any jump and out of scripted control. Crouching counts as still, which lets a DOWN
  // press through when he is already down.
  if (!(buttonsPressed & button) || p.jumpState != 0 || !still || p.scriptedInput != 0) return;
  // The in-game frame freezes the world from the next frame on, so a door
  // fires once.
  ROOM_CHANGE = {kRoomChangeFrames, destRoom, destTileX * 40 + 20, destTileY * 40 + 6};
  // The range is tested again because the constructor's assert is gone in builds with NDEBUG; a
  // bad id then costs only the used mark, not a write past the array.
  if (ValidDoorId(doorId)) SaveData.doorUsed[doorId] = 1;
}

void OBJ_DOOR::TestContacts() { TestContactWithPlayer(*this); }

void OBJ_DOOR::OpenDoor() { SwitchPicture(1, kDefDoorOpen, kDefDoorShut); }
void OBJ_DOOR::CloseDoor() { SwitchPicture(0, kDefDoorShut, kDefDoorOpen); }

// The door takes the new picture at once, and a copy with the previous one fades out just in front
// of it. The state is changed first, so it holds even when no copy can be had.
void OBJ_DOOR::SwitchPicture(int32_t newState, int32_t shown, int32_t previous) {
  state = newState;
  nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), shown);
  nobra::Sprite* copy = SpawnSpriteCopy(kCrossFadeFrames, mainSprite, previous);
  if (!copy) return;
  copy->pos.z -= 0.01f;
  // Fading from the copy's own alpha keeps a half-transparent DOWN door from flashing up to full
  // strength.
  nobra::FadeSpriteAlpha(*copy, kCrossFadeFrames, copy->color.a, 0);
}

void OpenDoor(const ObjRef& door) {
  if (OBJ_DOOR* d = door.getAs<OBJ_DOOR>()) d->OpenDoor();
}

void CloseDoor(const ObjRef& door) {
  if (OBJ_DOOR* d = door.getAs<OBJ_DOOR>()) d->CloseDoor();
}
