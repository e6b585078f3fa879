#pragma once
// The eternal's rings and knights.
//
// ENE_ETERNAL_KOLTSO spirals outward from a centre for six seconds,
// harmless, until an enemy shot (an ice shard) touches it: then it turns
// into a shot that aims at the player once and speeds up toward him.
//
// ENE_ETERNAL_KNIGHT is one of the eight knights of the second phase: rubble
// flies from its place while only its afterimages show, then it rises into
// place at y 560 and orbits the ring, drifting toward the player's side of
// the guardian. Attacks never reach it; it lasts until the guardian falls.
//
// Both hold the guardian by a checked handle and end on its clear signal.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "guardians/eternal/eternal_swords.h"

class ENE_ETERNAL_KOLTSO : public ESHOT_OBJ {
 public:
  static constexpr int32_t kStateTurnsLeft = 0x1;
  static constexpr int32_t kStateShot = 0x20;

  // turnMode bit 0x1 turns the spiral the other way.
  ENE_ETERNAL_KOLTSO(float centreX, float centreY, ObjRef guardian, float heading, int32_t turnMode);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float centreX;
  float centreY;
  // The spiral's angle as a ring, the direction of flight as a shot.
  float heading;
  float shotSpeed = 0;
  ObjRef owner;

 private:
  void Spiral();
  void FlyAsShot();
};

class ENE_ETERNAL_KNIGHT : public OBJ_STATUS {
 public:
  ENE_ETERNAL_KNIGHT(ObjRef guardian, float orbitAngle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef owner;
  float orbitAngle;
  // Radians a frame.
  float orbitSpeed = 0;
  ENE_ETERNAL_SWORD_H blade;
};
