#pragma once
// Warps: touching one moves the player to another room at once, whatever he
// is doing. OBJ_WARP may be sealed (then nothing touches it and it shows a
// turning seal instead of its dark pulse); OBJ_WARP2, the warp of the
// one-way final area, is always open and in mode 2 keeps the player's x.
// Unlike a door, a warp marks nothing in the game record.
//
// The touch shape is the invisible hit circle scaled by the hit scale (rooms
// pass 20, 40 or 60); what shows are effects spawned every frame.
#include <cstdint>

#include "core/world/obj_status.h"

namespace nobra {
struct Sprite;
}

// What both warps share: the touch circle and the destination.
class WarpBase : public OBJ_STATUS {
 public:
  // A warp that gets no sprite stays alive with state 0 and never touches
  // anything, sprite 0 being inert.
  WarpBase(float tileX, float tileY, int32_t destRoom, float destTileX, float destTileY, int32_t state, float hitScale);

  int32_t destRoom;
  float destTileX;
  float destTileY;
  float hitScale;

 protected:
  void RequestRoomChange(float playerX) const;
  // A 32-frame copy of the touch circle showing `defIndex`, widening from a
  // tenth of its size; null when none could be had.
  nobra::Sprite* SpawnPulse(int32_t defIndex) const;
};

class OBJ_WARP : public WarpBase {
 public:
  // sealed: non-zero seals the warp for its whole life (rooms pass save
  // byte 59).
  OBJ_WARP(float tileX, float tileY, int32_t destRoom, float destTileX, float destTileY, int32_t sealed,
           float hitScale);

  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

constexpr int32_t kWarp2KeepX = 2;

class OBJ_WARP2 : public WarpBase {
 public:
  // mode 0 sends the player to the destination tile, kWarp2KeepX to the
  // destination row at his own x.
  OBJ_WARP2(float tileX, float tileY, int32_t destRoom, float destTileX, float destTileY, int32_t mode, float hitScale);

  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};
