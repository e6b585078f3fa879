#pragma once
// OBJ_DOOR: the link from one room to another. The player enters an open
// door by newly pressing UP (kind 1) or DOWN (kind 0) while standing still in
// it; the door then requests the room change and marks itself used in the
// game record. Guardians, bosses, the clock and the door changers lock and
// unlock doors through OpenDoor and CloseDoor.
//
// Holders keep a door as an ObjRef and call the free OpenDoor/CloseDoor
// below: a door that got no sprite ends at once, and a handle to it (or to a
// door of a room already left) reads empty, so those calls do nothing.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

constexpr int32_t kDefDoorOpen = 271;
constexpr int32_t kDefDoorShut = 272;

class OBJ_DOOR : public OBJ_STATUS {
 public:
  // Tile coordinates may be fractional (33.5 is a door between two tiles).
  // The player arrives standing on row destTileY, so row destTileY + 1 of the
  // destination must be floor. doorId 0-199 is the door's byte of doorUsed.
  OBJ_DOOR(float tileX, float tileY, uint8_t kind, int32_t destRoom, float destTileX, float destTileY, int32_t doorId,
           uint8_t open);

  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // Neither looks at the current state: opening an open door still fades
  // the shut picture out over it.
  void OpenDoor();
  void CloseDoor();

  uint8_t kind;  // 1 entered with UP, 0 with DOWN
  int32_t destRoom;
  float destTileX;
  float destTileY;
  int32_t doorId;

 private:
  void SwitchPicture(int32_t state, int32_t shown, int32_t previous);
};

// OpenDoor / CloseDoor of the door the handle names; nothing when it is gone.
void OpenDoor(const ObjRef& door);
void CloseDoor(const ObjRef& door);
