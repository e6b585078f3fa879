#include "objects/obj_mapchanger.h"

#include "core/map/map_data.h"
#include "core/world/contact_tests.h"
#include "core/world/screen_fade.h"
#include "objects/obj_door.h"

namespace {

constexpr int32_t kFlashFrames = 30;
constexpr uint32_t kFlashFrom = 0xffffffff;
constexpr uint32_t kFlashTo = 0x00ffffff;

}  // namespace

void RoomChanger::Update() {
  FollowPlayer();
  if (state == kChangerStruck) {
    counter += 1;
    if (counter == kChangerDelayFrames) {
      state = kChangerDone;
      counter = 0;
    }
  }
  if (state != kChangerDone) return;
  if (counter == 0) Change();
  counter += 1;
}

OBJ_MAPCHANGER_CHIP::OBJ_MAPCHANGER_CHIP(int32_t) { life = kChangedChipSet; }

void OBJ_MAPCHANGER_CHIP::TestContacts() { TestContactsUntilStarted(*this); }

// A white flash covers the swap. The chip set number of the room stays, so
// the next room of the same set does not reload its pictures: the
// background changer that comes with this one makes it reload.
void OBJ_MAPCHANGER_CHIP::Change() {
  SCREEN_FADE = {kFlashFrames, kFlashFrames, kFlashFrom, kFlashTo, 1};
  gameMap.LoadChipTexture(life);
}

OBJ_MAPCHANGER_BG::OBJ_MAPCHANGER_BG(int32_t) { life = kChangedBackground; }

void OBJ_MAPCHANGER_BG::TestContacts() { TestContactsWhileIdle(*this); }

void OBJ_MAPCHANGER_BG::Change() { gameMap.LoadBackgroundTexture(life); }

OBJ_DOORCHANGER::OBJ_DOORCHANGER(OBJ_DOOR* target, int32_t mode) : door(ObjRef::Of(target)) { life = mode; }

void OBJ_DOORCHANGER::TestContacts() { TestContactsWhileIdle(*this); }

void OBJ_DOORCHANGER::Change() {
  if (mode() == 0)
    CloseDoor(door);
  else
    OpenDoor(door);
}
