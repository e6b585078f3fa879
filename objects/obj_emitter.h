#pragma once
// Electric emitters and their beams.
//
// ENE_ELELINER hangs from the ceiling of a tile and, while the power is on
// (record byte 72, read every frame), fires a beam every frame; its body hurts
// the player on contact whatever the power. ENE_ELELINER_SHOT is not a
// travelling shot: its constructor traces the whole beam through the map in
// 10-px steps down to the first chip that stops enemy shots, hurts the player
// where it passes him, hands itself to the objects it touches, leaves its
// pictures as one-frame effects and ends dead, so that the world deletes it in
// the frame it was made. A beam that meets no stopping chip gives up after 999
// steps (9990 px).
#include <cstdint>

#include "core/map/map_chip.h"
#include "core/world/obj_status.h"

// Where an emitter hangs from the ceiling of its tile, in world pixels.
PlanePoint EmitterPoint(float tileX, float tileY);

// One step of a beam's trace: 10 px toward its direction (0: +y, 1: +x, 2:
// -y, 3: -x). The trace tests the map after each step, from the first.
void StepEmitterBeam(float& x, float& y, int32_t direction);

// The steps a beam's trace tests the map after, at most.
constexpr int32_t kEmitterBeamSteps = 999;

// A beam draws (and tests) one piece every this many steps of its trace, in
// the middle of the last four.
constexpr int32_t kEmitterBeamPieceEvery = 4;

class ENE_ELELINER : public ESHOT_OBJ {
 public:
  // The third argument is not used.
  ENE_ELELINER(float tileX, float tileY, int32_t unused = 0);
  ~ENE_ELELINER() override;
  void Update() override;
  void TestContacts() override;

  int32_t direction = 0;    // always 0: beams run toward greater y
  uint32_t haloSprite = 0;  // lasting effect; its colour is set once, by the power at construction
  uint32_t haloSerial = 0;  // the halo's serial as started
};

class ENE_ELELINER_SHOT : public ESHOT_OBJ {
 public:
  // direction 0: +y, 1: +x, 2: -y, 3: -x.
  ENE_ELELINER_SHOT(float worldX, float worldY, int32_t direction);
  // The trace; the constructor runs it once and the beam ends dead.
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

  // life is the hit mark.
  static constexpr int32_t kTouchedNothing = 0;
  static constexpr int32_t kTouchedStamp = 1;
  static constexpr int32_t kTouchedPlayer = 2;

  int32_t direction = 0;

 private:
  void TestContactsHere();
  void TestPlayer();
  // Places the main sprite at the beam's position and leaves a line and a
  // spark of its picture there for one frame.
  void ShowSegment(float sparkScale);
};
