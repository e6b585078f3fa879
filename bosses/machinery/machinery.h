#pragma once
// BOSS_MACHINERY: the boss of room 407, a machine core hanging in the air of
// the ring with two guardians at its sides (machinery_guardians.h). It waits
// until the player comes within 80, plays an introduction of three talks
// during which a flying sword makes the player leap away, shuts both doors
// and fights: teleports round the ring with a ring of standable blocks
// (phase 2), sends builders down the arena (phase 3) and, once both
// guardians have fallen, wakes the Life grid and seeds it (phases 5 and 4).
// Its death leaves a wreck at (1140, 500) that the player must come close to:
// only then is the last talk held, the doors opened and the defeat byte 63
// written.
//
// The room set-up writes door A (to room 403) and door B (to room 409) into
// doorObjects right after the constructor. The boss holds its guardians and
// its grid as handles; a part that could not be made is never used, and
// counts as fallen.
#include <cstdint>

#include "core/world/obj_table.h"
#include "guardians/fight_frame.h"

class BOSS_MACHINERY_SWORDMAN;
class BOSS_MACHINERY_GUARDMAN;
class BOSS_MACHINERY_LIFEGAME;

// The fight's phases.
constexpr uint8_t kMachineryWaiting = 0;
constexpr uint8_t kMachineryIntro = 1;
constexpr uint8_t kMachineryBlocks = 2;
constexpr uint8_t kMachineryBuilders = 3;
constexpr uint8_t kMachinerySeeds = 4;
constexpr uint8_t kMachineryAlone = 5;
constexpr uint8_t kMachineryDying = 250;
constexpr uint8_t kMachineryWreck = 251;
constexpr uint8_t kMachineryOver = 252;

// Where the wreck comes to rest.
constexpr float kMachineryWreckX = 1140;
constexpr float kMachineryWreckY = 500;
// The record for beating it with both guardians standing.
constexpr int32_t kMachineryRecord = 13;

class BOSS_MACHINERY : public FightFrame {
 public:
  BOSS_MACHINERY(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  BOSS_MACHINERY_SWORDMAN* swordBearer() const;
  BOSS_MACHINERY_GUARDMAN* shieldBearer() const;
  BOSS_MACHINERY_LIFEGAME* board() const;
  // Both guardians have fallen (or were never made).
  bool BothGuardiansDown() const;

  ObjRef swordman;
  ObjRef guardman;
  ObjRef grid;
  uint8_t facingLeft = 0;

 protected:
  FightPoint IntroCameraPoint() const override;

 private:
  void Wait();
  void Intro();
  void Blocks();
  void Builders();
  void Alone();
  void Seeds();
  void Dying();
  void Wreck();

  void Teleport(int32_t t);
  void FallPhase(uint8_t orBlocks);
  void ApplyPartnerRule() const;
  void Place();
  void WriteAnchors() const;
  void TweenScale(bool toLine);
  void SpawnAfterimage() const;
  void BeginTalk(const char* script, const char* whenTold, float speakerHeight);

  float ringScale_ = 0;
};
