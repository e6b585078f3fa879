#pragma once
// BOSS_DIVIDEGATE: the boss of room 204, a wall round the ring split into
// two halves 60 pixels above and below its core. Each half is ten wall
// segments 160 pixels apart with a cannon 80 pixels after each; the halves
// slide round the ring in opposite directions, drop toward the floor and
// rise again, while the core, the one part that takes damage, creeps toward
// the player. The gate never fires itself: it writes commands into its
// cannons along the timelines of divide_gate_schedule.h, and in its third
// phase it releases blasters and flame rain.
//
// 3000 life in three phases, held at 2000 and at 1000 until the running
// state ends; then a phase change (states 10 and 20) blasts the player in.
//
// The room set-up makes it at tile (26, 8) and writes its door to room 203
// into entryDoor() (shut at the intro) and its door to room 205 into
// exitDoor(); both open at its fall.
#include <array>
#include <cstdint>

#include "bosses/divide_gate/divide_gate_blasters.h"
#include "bosses/divide_gate/divide_gate_cannon.h"
#include "guardians/fight_frame.h"

struct GateState;

constexpr int32_t kDefGateCore = 370;
constexpr int32_t kDefGateOverlay = 371;
constexpr int32_t kDefGateCap = 374;
constexpr int32_t kDefGateWall = 375;
constexpr int32_t kDefGateInnerGlow = 376;
constexpr int32_t kDefGateOuterGlow = 377;

// Cuts the core, its overlay, caps, walls and glows from the enemy picture
// (the cannons cut their own).
void DefineDivideGateSprites();

class BOSS_DIVIDEGATE : public FightFrame, public DivideGateTetherEnd {
 public:
  static constexpr int32_t kSegments = 10;
  static constexpr float kSegmentGap = 160;
  static constexpr float kHalfGap = 60;  // each half's height from the core
  static constexpr uint8_t kPhaseTwoChange = 10;
  static constexpr uint8_t kPhaseThreeChange = 20;
  static constexpr int32_t kDyingFrames = 384;

  BOSS_DIVIDEGATE(float tileX, float tileY);
  ~BOSS_DIVIDEGATE() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef& entryDoor() { return doorObjects[0]; }
  ObjRef& exitDoor() { return doorObjects[1]; }

  uint32_t overlaySprite = 0;
  uint32_t upperPivotSprite = 0;
  uint32_t lowerPivotSprite = 0;
  // A half's origin is its wall segment 0. Its x is never wrapped: only the
  // angle it gives counts.
  float upperHalfX = 0, upperHalfY = 0;
  float lowerHalfX = 0, lowerHalfY = 0;
  // Cannon i of a half stands 80 pixels after its wall segment i.
  std::array<BOSS_DIVIDEGATE_CANNON, kSegments> upperCannons;
  std::array<BOSS_DIVIDEGATE_CANNON, kSegments> lowerCannons;
  std::array<uint32_t, kSegments> upperWallSprites{};
  std::array<uint32_t, kSegments> lowerWallSprites{};
  // The caps 40 pixels before and after each segment.
  std::array<uint32_t, 2 * kSegments> upperCapSprites{};
  std::array<uint32_t, 2 * kSegments> lowerCapSprites{};
  // 0: the upper half slides toward larger x, the lower toward smaller.
  uint8_t reverseSlide = 0;

 protected:
  FightPoint IntroCameraPoint() const override;

 private:
  uint32_t StartPivot(float halfX, float halfY, float depth);
  void StartHalf(uint32_t pivot, std::array<uint32_t, kSegments>& walls, std::array<uint32_t, 2 * kSegments>& caps);
  void ApplyPhaseRule();
  void SpawnCoreGlow() const;
  void RunGateIntro();
  void RunPhaseChange(int32_t heldLife, uint8_t next);
  void RunSchedule(const GateState& s);
  void Slide(float v);
  void WriteCannons(uint8_t cannons, bool fullCommand, uint16_t word);
  void ReleaseBlasters(const GateState& s, int32_t c);
  void RainFlames(int32_t c) const;
  void EndState(const GateState& s);
  void RunGateDying();
  void RunTail();
  // The ring scale and projection of the core.
  float CoreScale() const;
};
