#pragma once
// ENE_ETERNAL: the guardian of room 207, a floating figure on the fight
// frame trailing a red afterimage. It wakes when the player comes near,
// surrounds him with rings while it talks, shuts one door and then fights by
// summoning swords, sword fans and spiralling rings. The first time its life
// is 1500 or less when it picks its next step, it calls up eight knights
// that orbit the ring for the rest of the fight; until then its life never
// stays below 1300.
//
// Its summons (eternal_swords.h, eternal_rings.h) hold it by checked
// handles and end on bit 0x10 of its state, which it shows for one frame at
// the end of the intro and for good once it starts dying; all of them are
// gone long before it is removed.
//
// The room set-up makes it at tile (41, 10) unless event flag 57 is set,
// then writes the room's two doors into doorObjects (door 0 shuts at the
// intro, both open at its fall).
#include <cstdint>

#include "guardians/fight_frame.h"

constexpr int32_t kDefEternal = 370;
constexpr int32_t kDefEternalCasting = 371;

// Its pictures, standing and casting (room-local definitions).
void DefineEternalSprites();

class ENE_ETERNAL : public FightFrame {
 public:
  // Fight steps (fightPhase).
  static constexpr uint8_t kIntro = 0;
  static constexpr uint8_t kSwordCircle = 1;
  static constexpr uint8_t kSwordArc = 2;
  static constexpr uint8_t kSwordArcBack = 3;
  static constexpr uint8_t kChooser = 4;
  static constexpr uint8_t kSwordFans = 5;
  static constexpr uint8_t kRings = 6;
  static constexpr uint8_t kSecondPhase = 7;
  static constexpr uint8_t kDying = 255;

  static constexpr int32_t kStateSecondPhase = 0x40;
  static constexpr int32_t kLifeFloor = 1300;
  static constexpr int32_t kSecondPhaseLife = 1500;

  ENE_ETERNAL(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float ySpeed = 0;
  uint8_t lastPattern = 0;
  // Stays 1 while every hit that landed was a knife.
  uint8_t knivesOnly = 1;

 protected:
  FightPoint IntroCameraPoint() const override;
  bool RecordEarned() const override { return knivesOnly == 1; }

 private:
  void RunIntroSteps();
  void PursuitSpeed();
  void SwordCircle();
  void SwordArc(bool back);
  void Choose();
  void SwordFans();
  void Rings();
  void SecondPhase();
  void Dying();
  // Facing, counter + 1; true (counter back to 0) once it reaches `length`.
  bool EndStep(int32_t length);
  void SetPicture(int32_t def) const;
  void SpawnRings(float cx, float cy, int32_t turnMode, int32_t startCounter) const;
  void BlueAfterimage() const;
};
