#pragma once
// The controllers of rooms 704-707 that keep a swarm of creatures around the
// player: each watches a list of up to 100 of its own and, at random moments
// that grow rarer as the list fills, puts a hatcher at a random point within
// 150 pixels of him on each axis. Once the hatcher has hatched, the list
// follows the creature it made instead. Rooms 704 and 707 also mark a fixed
// point with a flickering trail in the light band; rooms 706 and 707 start a
// lift floor when the player steps into a zone, and 706 records the end of
// the room's glass road in byte 87.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// What the four share: the list and the spawn step.
class CreatureSwarm {
 public:
  static constexpr int32_t kCapacity = 100;

  // Cleans the list of the ended (a hatcher that has hatched gives way to
  // its creature); then, unless it is full, makes a hatcher with chance
  // 1 / (entries + weight), the entries counted before the clean-up. A
  // weight of 0 or less makes nothing but still draws the chance. kind()
  // draws the kind once a hatcher is to be made.
  void Step(float weight, int32_t (*kind)());

  std::array<ObjRef, kCapacity> entries{};
};

// Kinds: a yellow creature one time in three, else a red or a green one.
int32_t AnyCreatureKind();

// The marker of a spawn point: an invisible template sprite at the point,
// copied every fourth frame into the light band as a black spark that
// widens and flattens away in 16 frames.
class SpawnTrail {
 public:
  // 0 when the pool had no sprite for the template.
  static uint32_t MakeTemplate(float worldX, float worldY);
  static void Emit(uint32_t templateSprite, int32_t trailCounter);
};

class CTLSTAGE_704 : public OBJ_STATUS {
 public:
  // The point the warps from room 703 land on.
  CTLSTAGE_704(float tileX, float tileY);
  void Update() override;

  CreatureSwarm swarm;
};

class CTLSTAGE_705 : public OBJ_STATUS {
 public:
  void Update() override;

  CreatureSwarm swarm;
};

// Yellow creatures only, rarer. With a glass road (its controller's slot 0
// or more) it also drives the lift floor between the zone at the bottom and
// y 2140, and writes byte 87 once the road's event reaches its second stage.
class CTLSTAGE_706 : public OBJ_STATUS {
 public:
  // Where the player's position starts the lift (bounds included), and the
  // y at or above which it is stopped.
  static constexpr float kZoneLeft = 920;
  static constexpr float kZoneRight = 1040;
  static constexpr float kZoneTop = 4480;
  static constexpr float kZoneBottom = 4520;
  static constexpr float kStopY = 2140;

  CTLSTAGE_706(OBJ_STATUS* liftFloor, int32_t glassRoadSlot);
  void Update() override;

  ObjRef liftFloor;
  int32_t glassRoadSlot;
  ObjRef glassRoad;
  CreatureSwarm swarm;
  // counter: 0 while the zone is armed, 1 once the lift was started.
};

// Red creatures only, the more often the higher the player is, none from y
// 2200 down. Marks the player's place when it was made; starts the lift
// floor once when the player comes near it.
class CTLSTAGE_707 : public OBJ_STATUS {
 public:
  // Where the player's position starts the lift (bounds included).
  static constexpr float kZoneLeft = 40;
  static constexpr float kZoneRight = 160;
  static constexpr float kZoneTop = 0;
  static constexpr float kZoneBottom = 760;

  explicit CTLSTAGE_707(OBJ_STATUS* liftFloor);
  void Update() override;

  CreatureSwarm swarm;
  ObjRef liftFloor;
  // life counts the trail's frames; counter: 0 while the zone is armed, 1
  // once the lift was started.
};

// The spawn weight of room 707 at the player's y; 0: none.
float Room707SpawnWeight(float playerY);
