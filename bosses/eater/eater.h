#pragma once
// The eater of room 405: a creature hovering near the top of its room, a
// black shape until the player comes within 80 pixels. Awake, it shuts the
// entry door and alternates fans of nine launchers (which ride on it for 70
// frames and then fly off as shots that eat breakable blocks) with a tackle
// that carries ten harmful boxes 448 pixels down the room and back. It has
// no talk, music or gauge; at its end it bursts for three seconds, opens both
// doors and writes flag 66.
//
// Its state word is the display mode its launchers and boxes read: 0 dark,
// 1 glowing, 2 dying (their signal to end). They hold it through an ObjRef,
// so a boss that is gone ends them the same way.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "guardians/fight_frame.h"

constexpr uint8_t kEaterWaiting = 0;
constexpr uint8_t kEaterWaking = 1;
constexpr uint8_t kEaterFans = 2;
constexpr uint8_t kEaterTackle = 4;
constexpr uint8_t kEaterDying = 255;

constexpr int32_t kEaterDark = 0;
constexpr int32_t kEaterGlowing = 1;
constexpr int32_t kEaterEnding = 2;

// Door fields: the entry door (created open) and the exit door (created shut).
constexpr int32_t kEaterEntryDoor = 0;
constexpr int32_t kEaterExitDoor = 1;

// Cuts the eater and its launcher's frames from the enemy picture.
void DefineEaterSprites();

class BOSS_EATER : public FightFrame {
 public:
  BOSS_EATER(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float ySpeed = 0;

 protected:
  FightPoint IntroCameraPoint() const override { return {x, y}; }

 private:
  void Wait();
  void Wake();
  void FireFans();
  void Tackle();
  void Die();
  void Place();
};

// A launcher: rides on the boss's sprite for 70 frames, drifting 20 pixels
// out, then becomes a BOSS_EATER_SHOT2 where it is. Harmless.
class BOSS_EATER_SHOT : public ESHOT_OBJ {
 public:
  // (x, y) and angle in the owner's sprite frame.
  BOSS_EATER_SHOT(float offsetX, float offsetY, float angle, const BOSS_EATER* owner);
  void Update() override;

  ObjRef owner;
};

// The flying shot: straight on in the ring plane at 3 world pixels a frame
// with a blue trail; it eats breakable blocks and flies on, and pops at any
// other shot-stopping chip, on the player or on an attack that wears its
// life down.
class BOSS_EATER_SHOT2 : public ESHOT_OBJ {
 public:
  // (x, y) a point of the ring plane, angle a direction there.
  BOSS_EATER_SHOT2(float planeX, float planeY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

// An invisible harmful box riding on the boss through a tackle; it eats the
// breakable blocks it meets. It ends after 60 frames or with the boss.
class BOSS_EATER_TACKLE : public ESHOT_OBJ {
 public:
  BOSS_EATER_TACKLE(float offsetX, float offsetY, const BOSS_EATER* owner);
  void Update() override;
  void TestContacts() override;

  ObjRef owner;
};
