#pragma once
// BOSS_OBSERVER: the figure of room 103 who talks with the player on every
// visit. Its constructor moves its chapter on from the game record, loads
// the conversation of the visit and builds the arena of its stage; its
// Update waits for the player to walk up, starts the talk, marks it told and
// goes on in the mode the conversation asks for: silence, the fight, a
// second line once the player brings segment 46, the ZONDE handover, or,
// while the tower collapses, listening (a line every 480 frames) and the
// scripted farewell that sends the player to room 117.
//
// The room set-up makes it at tile (24, 22) on every visit outside time
// stop; once its fight is over it is made dead and leaves a ZONDE pickup.
#include <cstdint>

#include "core/world/obj_table.h"
#include "guardians/fight_frame.h"

constexpr int32_t kDefObserver = 370;
constexpr int32_t kDefObserverCannonBase = 371;
constexpr int32_t kDefObserverCannonBarrel = 372;
constexpr int32_t kDefObserverBuilder = 378;
constexpr int32_t kDefObserverBlock = 379;
constexpr int32_t kDefObserverHardBlock = 380;

// talkMode values besides the conversation ids they follow.
constexpr uint8_t kObserverWaiting = 0;
constexpr uint8_t kObserverSilent = 1;
constexpr uint8_t kObserverListening = 28;
constexpr uint8_t kObserverAwaitsSegment = 84;
constexpr uint8_t kObserverFight = 85;
constexpr uint8_t kObserverFightLate = 93;
constexpr uint8_t kObserverGivesZonde = 96;
constexpr uint8_t kObserverDefeated = 255;

// Frames of listening per line, and the lines there are (101-116).
constexpr uint64_t kObserverListenPeriod = 480;
constexpr uint64_t kObserverListenLines = 16;
// Below this escape time the farewell starts.
constexpr float kObserverFarewellTime = 600;

// The pictures of the observer and its arena, cut again for the room that
// shows them (the blocks bent to its ring).
void DefineObserverSprites();

// A talk of the observer: the player's balloon low and the observer's high,
// or the other way round during the collapse.
FightTalk ObserverTalk(const char* script, bool collapseLayout);

class BOSS_OBSERVER : public FightFrame {
 public:
  // door: the room's door, kept but never opened or shut.
  BOSS_OBSERVER(float tileX, float tileY, ObjRef door);
  ~BOSS_OBSERVER() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef roomDoor;
  uint8_t talkMode = kObserverWaiting;
  int32_t conversationId = 0;

 protected:
  FightPoint IntroCameraPoint() const override { return {x, y}; }

 private:
  void Approach();
  void SegmentLine();
  void HandOverZonde();
  void Listen();
  void Farewell();
  void Fight();
  void FadeAway();

  bool PlayerClose() const;
  // Loads the script and begins a talk in the normal or the collapse layout.
  void Talk(const char* script, bool collapseLayout, uint8_t mode);
  void SpawnExplosion() const;
  void SpawnDarkRing() const;
  void ScriptInput(uint32_t word);

  bool wroteInput_ = false;
  bool wroteQuake_ = false;
};
