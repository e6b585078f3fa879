#pragma once
// The core fight at the top of the tower: BOSS_MORVECORE, an invisible
// director, and the eighteen BOSS_MORVECORE_CORE it turns round the ring in
// three rows of six. Row 0 holds the six coloured cores (column = colour
// index: 0 red, 1 yellow, 2 green, 3 cyan, 4 blue, 5 magenta), rows 1 and 2
// grey ones. The director runs the fight as one state machine (fightState):
// the wait and the intro, six colour rounds each led by one coloured core
// (red, yellow, green, blue, magenta, cyan), a seventh round against all six
// in the variant fight, and the fall, which starts the tower collapse and
// opens the way on. It steers the cores only by writing their coreState;
// the cores send out their platforms, light up, take hits and launch the
// attacks of their round.
//
// The room set-up makes the director first, then its two doors, writing the
// first into entryDoor() (shut at the end of the intro) and the second into
// exitDoor() (opened at the fall). Director and cores never delete
// themselves; they live until the room is left.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "guardians/fight_frame.h"

class BOSS_MORVECORE_CORE;

// 1 while the fight runs as its variant (the power of the tower is on);
// chosen by the director's constructor, read by the cores and attacks.
extern uint8_t coreVariant;

namespace morvecore {

constexpr int32_t kRows = 3;
constexpr int32_t kColumns = 6;
constexpr int32_t kCoreCount = kRows * kColumns;
constexpr float kColumnSpacing = 240;  // world x between the columns as built

// Room sprite definitions the director cuts (morvecore_sprites.cpp).
constexpr int32_t kDefCore = 370;  // + colour index; 377 the grey core
constexpr int32_t kDefGreyCore = 377;
constexpr int32_t kDefGreyOffset = 7;
constexpr int32_t kDefPlatform = 380;
constexpr int32_t kDefSpokeMark = 381;
constexpr int32_t kDefWheelHub = 382;
constexpr int32_t kDefShotMarker = 383;
constexpr int32_t kDefObeliskTopPlain = 384;
constexpr int32_t kDefObeliskOdd = 385;
constexpr int32_t kDefObeliskEven = 386;
constexpr int32_t kDefObeliskBottom = 387;
constexpr int32_t kDefObeliskTop = 388;
constexpr int32_t kDefObeliskLast = 389;
constexpr int32_t kDefLargeTop = 390;     // + 0 left, 1 middle, 2 right
constexpr int32_t kDefLargeBottom = 393;  // + 0 left, 1 middle, 2 right
constexpr int32_t kDefLargeInner = 396;   // + 0 left, 1 middle, 2 right
constexpr int32_t kDefBlockChip = 399;
constexpr int32_t kDefBloodSplash = 379;

// Cuts the room's definitions 370-399 (they are this room's own while it
// lives) and bends the obelisk pieces to the loaded ring.
void DefineMorvecoreSprites();

// Core states (coreState): the tens digit is the round's colour index + 1
// (7 the seventh round, 20 the end), the units digit the step.
constexpr uint8_t kCoreIdle = 0;
constexpr uint8_t kCorePlatformsOut = 1;
constexpr uint8_t kCorePlatformsIn = 2;
constexpr uint8_t kCoreEndVariant = 200;
constexpr uint8_t kCoreEndPlain = 201;
constexpr uint8_t kCoreEnded = 210;

// Platform modes a core writes (morvecore_platforms.h).
constexpr uint8_t kPlatformOut = 1;
constexpr uint8_t kPlatformIn = 2;
constexpr uint8_t kPlatformShake = 200;
constexpr uint8_t kPlatformHeld = 210;

}  // namespace morvecore

class BOSS_MORVECORE : public FightFrame {
 public:
  BOSS_MORVECORE();
  void Update() override;
  // The director is never struck and never strikes.
  void OnContact(OBJ_STATUS*, uint32_t, uint32_t) override {}
  void TestContacts() override {}

  ObjRef& entryDoor() { return doorObjects[0]; }
  ObjRef& exitDoor() { return doorObjects[1]; }

  // The core of a row and column, or of a core number (row * 6 + column,
  // columns taken modulo 6); null for a core that could not be made.
  BOSS_MORVECORE_CORE* Core(int32_t row, int32_t column) const;
  BOSS_MORVECORE_CORE* CoreNumber(int32_t number) const;

  uint8_t fightState = 0;
  // Each core by row and column, a handle that reads empty for a core the
  // table had no room for.
  std::array<std::array<ObjRef, morvecore::kColumns>, morvecore::kRows> coreSlots;
  // The rows' direction: +1 while 0, -1 while 1.
  uint8_t reverse = 0;
  // The player's lowest LIFE since the fight began; -1 for good once it rose.
  int32_t lowestLife = 0;

 protected:
  FightPoint IntroCameraPoint() const override { return {0, 0}; }

 private:
  struct Round;
  static const Round kRounds[6];
  enum class Order : uint8_t { kPlain, kReverse, kInverted, kCounterKept };

  float Dir() const { return reverse ? -1.0f : 1.0f; }
  void RandomDraw();
  void Enter(uint8_t state);
  // "After n frames": at the end of the frame whose count is n - 1.
  void After(int32_t frames, uint8_t state);

  void OrderCore(BOSS_MORVECORE_CORE* core, uint8_t coreState, Order how = Order::kPlain);
  void OrderRow(int32_t row, uint8_t coreState, Order how = Order::kPlain);
  // The row-0 cores other than the round's lead.
  void OrderOthers(int32_t lead, uint8_t coreState, Order how = Order::kPlain);
  void OrderAll(uint8_t coreState);
  void Turn(float row0, float row1, float row2);
  void StandardTurn();
  // Every row eases toward its height so that it arrives when the count
  // reaches `end`; nothing from then on.
  void EaseTo(const float (&heights)[3], int32_t start, int32_t end);
  int32_t LeadLife(int32_t lead) const;
  void StartLead(int32_t lead);
  void GaugeFill(int32_t lead);
  void BreakOrbs();
  void ShardBursts();
  void ReadTalk(const char* script, const char* variantScript);

  void PanOnceStanding(int32_t panFrames);
  void RunWait();
  static const Round* RoundOf(uint8_t state);
  void RunRound(const Round& round);
  void RunIntroState(const Round& round);
  bool RoundLost(const Round& round);
  void RunBreak(const Round& round);
  void RunRed();
  void RunYellow();
  void RunGreen();
  void OrderRowCounting(int32_t row, uint8_t coreState, int32_t count);
  void SnapToGrid();
  void RunMagenta();
  void RunMagentaDashSeal();
  void RunCyan();
  void RunSeventh();
  void StringLaneLines();
  void RunSeventhFight();
  void RunSeventhEnd();
  void RunPlainEnd();
  void RunFall();

  bool entered_ = false;
};

class BOSS_MORVECORE_CORE : public WithHitTimers<OBJ_STATUS> {
 public:
  static constexpr int32_t kPlatforms = 6;

  // At tile (tileX, tileY) with no half-tile offset; definitionOffset 0-5 a
  // coloured core, 7 a grey one.
  BOSS_MORVECORE_CORE(float tileX, float tileY, int32_t definitionOffset, BOSS_MORVECORE* director);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // The director's order: the state with its count back at 0.
  void Order(uint8_t state);
  // The colour index of a coloured core (its column); the grey ones give 7.
  int32_t ColourIndex() const { return definitionOffset; }
  BOSS_MORVECORE* Director() const;

  uint8_t coreState = morvecore::kCoreIdle;
  uint8_t reverse = 0;
  // Each platform, a handle that reads empty for one the table had no room
  // for (or that ended for want of a sprite): orders skip it.
  std::array<ObjRef, kPlatforms> floorSlots;
  ObjRef director;
  int32_t definitionOffset = 0;

 private:
  float Dir() const { return reverse ? -1.0f : 1.0f; }
  void PlatformMode(uint8_t mode);
  void PlatformModeOf(int32_t k, uint8_t mode);
  void PlatformsFollowNearness();
  // The state changes by the core's own hand and starts its count at 0.
  void Restart(uint8_t state);

  void RunLead(int32_t colour, bool tinted);
  void SpawnChargeSparks(int32_t colour);
  void SpawnDriftingSparks(int32_t colour);
  void SpawnRing(int32_t def, float depth, float start, float growth, float end, int32_t frames,
                 nobra::ColorRGBA colour);
  void SpawnYellowRing(int32_t frames);
  void RunFallOfLead();
  void RunRed(int32_t step);
  void RunYellowBombs(int32_t kind);
  void RunMagentaSlash();
  void RunEndVariant();
  void RunEndPlain();

  float ringAngle_ = 0;
  float ringScale_ = 1;
  float playerDx_ = 0;
  float playerDy_ = 0;
  bool restarted_ = false;
};
