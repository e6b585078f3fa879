#pragma once
// The fire gate: a three-part cannon that slides to and fro along one axis
// of the ring and fires a fire ball from each of its two nozzles in turn,
// one every 30 frames. Only the core takes damage; the two side parts turn
// attacks aside, each with its own flash and cooldown. It dies as a wreck
// that bursts and darkens for 64 frames.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"

class ENE_GATEFIRE : public OBJ_STATUS {
 public:
  // orientation in quarter turns: even slides around the ring, odd up and
  // down; the balls leave along the ring angle + orientation quarter turns
  // (0 down in the world, 2 up, 1 and 3 along the ring). rate: pixels a
  // frame along the axis, reversed at every wall.
  ENE_GATEFIRE(float tileX, float tileY, int32_t orientation, float rate);
  ~ENE_GATEFIRE() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  std::array<uint32_t, 2> partSprites{};
  std::array<uint32_t, 2> nozzleSprites{};
  // One of each per hit sprite: the core, then the two parts.
  std::array<int32_t, 3> flashFrames{};
  std::array<int32_t, 3> hitCooldown{};
  float rate;
  int32_t orientation;

 private:
  void RunWreckDeath();
  void RunFlashes();
  void PlaceCore();
  void FireFrom(int32_t nozzle);
  void MoveNozzles();
};

// A fire ball flying straight in the ring plane; it takes 50 damage from
// attacks before it bursts, and bursts at once on the player, a wall or a
// shot blocker.
class ENE_GATEFIRE_SHOT : public ESHOT_OBJ {
 public:
  ENE_GATEFIRE_SHOT(float screenX, float screenY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};
