#pragma once
// ENE_ORACLE: the oracle of room 311, a glowing figure inside three tilted
// rings of light. Touched, it talks, its rings fly apart, it fades and
// leaves segment 49. A sun blast (attack kind 7) that reaches its hit point
// starts another event instead: the player is locked, the camera goes to the
// oracle, it talks, the screen is squeezed to a line and gone, and the room
// is entered again at the tile where the player came in.
//
// Its hit point stays where the player stood when the oracle was built (his
// entry point), not on the oracle: a whole-screen attack reaches it there.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"

constexpr int32_t kDefOracleRing = 370;  // 370-393, one per ring segment
constexpr int32_t kDefOracle = 394;
constexpr int32_t kOracleRings = 3;
constexpr int32_t kOracleRingSegments = 24;
constexpr int32_t kOracleSegment = 49;
constexpr int32_t kOracleEventState = 255;

class ENE_ORACLE : public OBJ_STATUS {
 public:
  // `life` is the leaving timer once touched (`state` 1); `counter` runs
  // the bob and the rings' scroll.
  ENE_ORACLE(float tileX, float tileY);
  ~ENE_ORACLE() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float entryX = 0, entryY = 0;
  int32_t eventTimer = 0;
  float tileX, tileY;

  // Ring sprites held with their serials, so that one the world has taken
  // back is never touched; index 0 where none was had.
  struct HeldSprite {
    uint32_t index = 0;
    uint32_t serial = 0;
  };
  std::array<HeldSprite, kOracleRings> ringParents{};
  std::array<std::array<HeldSprite, kOracleRingSegments>, kOracleRings> ringSegments{};

 private:
  void RunEvent(float dx);
  void Leave();
  void ScrollRings() const;
  void BuildRings();
};

// The oracle's figure and its ring segments, cut from the enemy picture.
void DefineOracleSprites();

// The ring segment definitions bent onto their band of the ellipse, and
// their texture columns for the oracle's frame counter.
void BendOracleRingSegments();
void ScrollOracleRingSegments(int32_t counter);
