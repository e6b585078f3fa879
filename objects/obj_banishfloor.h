#pragma once
// Vanishing floors. They belong to a group led by an invisible controller;
// some are triggers, and the moment the player stands on a trigger floor
// every floor of the group fades away and carries nothing more. A floor may
// also shuttle, reversing at each wall it bumps after a second's rest.
//
// Rooms build the controller first and give each floor its OBJ_TABLE slot,
// and each floor its own slot as its key. A floor whose group slot does not
// hold a live controller when it is built never vanishes, and a trigger
// whose key is not its own slot never fires.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

constexpr int32_t kBanishFloorWaitFrames = 60;
constexpr int32_t kBanishFadeFrames = 60;

class OBJ_BANISHFLOOR_CTRL : public OBJ_STATUS {
 public:
  OBJ_BANISHFLOOR_CTRL();
  void Update() override;
};

class OBJ_BANISHFLOOR : public OBJ_FLOORBASE {
 public:
  // The two ignored values are kept in the signature rooms call.
  OBJ_BANISHFLOOR(float tileX, float tileY, int32_t ignored1, float speedX, float speedY, int32_t groupSlot,
                  int32_t key, int32_t ignored2, uint8_t trigger);
  void Update() override;

  int32_t visibleCount = 1;
  float speedX;
  float speedY;
  int32_t groupSlot;
  int32_t key;
  uint8_t trigger;
  ObjRef group;

 private:
  void Shuttle();
  void Vanish();
};
