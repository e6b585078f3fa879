// BOSS_MORVECORE: the director of the core fight. One state machine over
// fightState; COUNT is the base counter, 0 in a state's first frame.
#include <cmath>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_cyan.h"
#include "bosses/morvecore/morvecore_cyan_large.h"
#include "bosses/morvecore/morvecore_green.h"
#include "bosses/morvecore/morvecore_lines.h"
#include "bosses/morvecore/morvecore_magenta.h"
#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/bursts.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_frame.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "objects/obj_collapse.h"
#include "objects/obj_dashseal.h"
#include "objects/obj_door.h"
#include "objects/obj_orb.h"
#include "platform/crt_random.h"
#include "player/my_status.h"

// Set in the constructor from a save byte: 1 selects the variant's talks, orders and heights and
// sends the cyan break on to the seventh round. The states read it afresh as they run, so changing
// it in mid-fight would mix the two sequences.
uint8_t coreVariant = 0;

using namespace morvecore;

namespace {

// fullLife is just the director's starting value: from the first intro on, life is worked out from
// the cores' own lives.
constexpr FightParams kCoreFight = [] {
  FightParams p;
  p.music = "data/bgm/boss3.ogg";
  p.musicLoopStart = 6.357;
  p.gauge = true;
  p.fullLife = 1000;
  p.contactPower = 30;
  return p;
}();

constexpr float kDepth = 0.6f;
constexpr float kWaitDistance = 240;
constexpr int32_t kLeadLife = 1000;
constexpr int32_t kSeventhLife = 350;
// Compared with the count directly, so the intro's last frame is count 180; kBreakLength goes
// through After() and its last frame is count 179.
constexpr int32_t kIntroLength = 180;
constexpr int32_t kEaseEnd = 120;
constexpr int32_t kBreakLength = 180;

constexpr int32_t kSeBlast = 12;
constexpr int32_t kSeStep = 47;
constexpr int32_t kSeShards = 42;
constexpr int32_t kSeCharge = 27;
constexpr float kDropHeight = 40;  // the obelisks fall from here
constexpr int32_t kMusicSlot = 1;

// The talks: the player speaks (portrait cell 9), his balloon high on the
// left, the other low on the right.
constexpr int32_t kTalkPortrait = 9;
constexpr float kLine0X = 220, kLine0Y = 100;
constexpr float kLine1X = 420, kLine1Y = 140;

constexpr float kOrbLaunch = 8;
constexpr int32_t kFallEnd = 302;
constexpr float kSegmentTileX = 18, kSegmentTileY = 14;
constexpr int32_t kSegment = 34;
constexpr int32_t kRecordCoreUnhurt = 18;

// The row heights the variant's end eases back to before the fall. They equal the tile rows 3, 8
// and 13 given to the cores in the constructor, at 40 units a tile.
constexpr float kBuiltHeights[kRows] = {120, 320, 520};

}  // namespace

// One colour round: its lead core (a row-0 column), its states, the heights
// its intro eases the rows to and the orders of its intro (the others'
// watch at its start; at count 120 the others, row 1 and row 2). The red
// round's intro gives orders of its own.
struct BOSS_MORVECORE::Round {
  // Besides being a column, lead fixes the intro state through 10 * (lead + 1) in StartLead, so
  // intro must agree with it: cyan is column 3 and its intro is 40.
  int32_t lead;
  // firstFight to lastFight is an inclusive range that RoundOf searches. RunBreak does not use
  // next for the cyan round but picks 70 or 190 by the variant.
  uint8_t intro, firstFight, lastFight, breakState, next;
  // When false the round keeps the direction the previous one left in reverse, as yellow does
  // after red. Red makes its draws in its own branch of the intro.
  bool draw;  // the intro starts with a random draw
  uint8_t othersFirst, othersLater, row1Later, row2Later;
  float heights[kRows];
};

namespace {

// Colour indices double as row-0 columns and feed the state arithmetic in StartLead, so they
// cannot be renumbered without changing kRounds and the core states.
constexpr int32_t kRed = 0, kYellow = 1, kGreen = 2, kCyan = 3, kBlue = 4, kMagenta = 5;
constexpr float kCyanVariantHeight = 544;

}  // namespace

// In the order they are fought; the cyan round's next is the variant's
// seventh round or the end.
const BOSS_MORVECORE::Round BOSS_MORVECORE::kRounds[] = {
    {kRed, 10, 11, 11, 17, 20, false, 0, 0, 0, 0, {320, 160, 560}},
    {kYellow, 20, 21, 24, 27, 30, false, 29, 21, 21, 21, {120, 360, 600}},
    {kGreen, 30, 31, 34, 37, 50, true, 39, kCorePlatformsOut, kCorePlatformsOut, 39, {160, 400, 620}},
    {kBlue, 50, 51, 51, 57, 60, true, 59, 59, 51, 52, {360, 80, 640}},
    {kMagenta, 60, 61, 62, 67, 40, true, 69, 69, 69, 69, {120, 400, 600}},
    {kCyan, 40, 41, 41, 47, 190, true, 49, 48, 49, 49, {524, 240, 120}},
};

// Row 0 gets one core of each colour, its column being its colour index; rows 1 and 2 are grey.
// The main sprite has to be held before any core is spawned, because the cores are given this
// director.
BOSS_MORVECORE::BOSS_MORVECORE() : FightFrame(0, kCoreFight) {
  coreVariant = SaveData.byte(kSaveBytePowerOn) != 0 ? 1 : 0;
  DefineMorvecoreSprites();
  // Its sprite shows nothing; without one the fight is not held at all, so
  // no core is made that would outlive it.
  if (!AcquireMainSprite()) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::CurrentPos = {0, 0, kDepth};
  nobra::InitSprite(s, kDefHitPoint, 0, 1);
  s.pos = {0, 0, kDepth};
  s.scale = {0, 0};
  SetSpriteAngle(s, 0);
  nobra::ComputeSpriteTransform(s, true);
  life = kCoreFight.fullLife;
  power = kCoreFight.contactPower;

  for (int32_t k = 0; k < kColumns; ++k) {
    const float tileX = 6.0f * static_cast<float>(k);
    coreSlots[0][k] = ObjRef::Of(SpawnObject<BOSS_MORVECORE_CORE>(tileX, 3.0f, k, this));
    coreSlots[1][k] = ObjRef::Of(SpawnObject<BOSS_MORVECORE_CORE>(tileX, 8.0f, kDefGreyOffset, this));
    coreSlots[2][k] = ObjRef::Of(SpawnObject<BOSS_MORVECORE_CORE>(tileX, 13.0f, kDefGreyOffset, this));
  }
  // A first value only; RunWait takes it again as the fight starts, so what happens to the
  // player's life during the wait has no bearing on the record.
  lowestLife = gamePlayer.life;
}

// Columns wrap round the ring in both directions, the second modulo being there for negative
// input: with six columns, -1 gives 5 and 6 gives 0. Rows do not wrap, and a bad row gives null.
// The result can also be null for a core that is not there, so callers test it.
BOSS_MORVECORE_CORE* BOSS_MORVECORE::Core(int32_t row, int32_t column) const {
  if (row < 0 || row >= kRows) return nullptr;
  column = ((column % kColumns) + kColumns) % kColumns;
  return coreSlots[static_cast<size_t>(row)][static_cast<size_t>(column)].getAs<BOSS_MORVECORE_CORE>();
}

// Numbers run row by row, as number() in StringLaneLines builds them: with six columns, 14 is row
// 2, column 2. Unlike a column in Core(), a number out of range is not wrapped.
BOSS_MORVECORE_CORE* BOSS_MORVECORE::CoreNumber(int32_t number) const {
  if (number < 0 || number >= kCoreCount) return nullptr;
  return Core(number / kColumns, number % kColumns);
}

// ---- Shared steps -----------------------------------------------------------

void BOSS_MORVECORE::RandomDraw() { reverse = RandUnit() < 0.5f ? 1 : 0; }

// Raises entered_ so that Update skips its increment this frame; otherwise the new state would
// start at count 1 and its count 0 orders would be lost.
void BOSS_MORVECORE::Enter(uint8_t state) {
  fightState = state;
  counter = 0;
  entered_ = true;
}

// Counts start at 0, so After(600, s) acts in count 599 and the state lasts exactly 600 frames. A
// plain counter == 600 would last 601. The test is for equality, so it has to be reached in that
// very frame.
void BOSS_MORVECORE::After(int32_t frames, uint8_t state) {
  if (counter == frames - 1) Enter(state);
}

// With kCounterKept the state is written straight into the core, past Order(), so its count and
// direction carry on. The other modes go through Order(), and kReverse and kInverted then hand the
// core the director's direction or its opposite.
void BOSS_MORVECORE::OrderCore(BOSS_MORVECORE_CORE* core, uint8_t coreState, Order how) {
  if (!core) return;
  if (how == Order::kCounterKept) {
    core->coreState = coreState;
    return;
  }
  core->Order(coreState);
  if (how == Order::kReverse) core->reverse = reverse;
  if (how == Order::kInverted) core->reverse = reverse ? 0 : 1;
}

void BOSS_MORVECORE::OrderRow(int32_t row, uint8_t coreState, Order how) {
  for (int32_t k = 0; k < kColumns; ++k) OrderCore(Core(row, k), coreState, how);
}

// Spares the lead in row 0 only; rows 1 and 2 are not touched and need orders of their own.
void BOSS_MORVECORE::OrderOthers(int32_t lead, uint8_t coreState, Order how) {
  for (int32_t k = 0; k < kColumns; ++k)
    if (k != lead) OrderCore(Core(0, k), coreState, how);
}

void BOSS_MORVECORE::OrderAll(uint8_t coreState) {
  for (int32_t row = 0; row < kRows; ++row) OrderRow(row, coreState);
}

// Adds the speeds without wrapping x, so distances between positions on the ring are taken with
// WrapDeltaX rather than by subtraction.
void BOSS_MORVECORE::Turn(float row0, float row1, float row2) {
  const float speeds[kRows] = {row0, row1, row2};
  for (int32_t row = 0; row < kRows; ++row)
    for (int32_t k = 0; k < kColumns; ++k)
      if (BOSS_MORVECORE_CORE* core = Core(row, k)) core->x += speeds[row];
}

void BOSS_MORVECORE::StandardTurn() {
  const float d = Dir();
  Turn(0.5f * d, -d, d);
}

// Covers an equal share of what is left each frame, which makes the motion even and lands exactly
// on the height in count end - 1, where left is 1. From 160 to 360 over counts 0 to 119 that is
// 200 / 120, about 1.67 a frame. The guard on end also keeps left from reaching zero.
void BOSS_MORVECORE::EaseTo(const float (&heights)[3], int32_t start, int32_t end) {
  if (counter < start || counter >= end) return;
  const auto left = static_cast<float>(end - counter);
  for (int32_t row = 0; row < kRows; ++row)
    for (int32_t k = 0; k < kColumns; ++k)
      if (BOSS_MORVECORE_CORE* core = Core(row, k)) core->y += (heights[row] - core->y) / left;
}

// A lead the table had no room for counts as spent: its round ends at once
// rather than never.
int32_t BOSS_MORVECORE::LeadLife(int32_t lead) const {
  const BOSS_MORVECORE_CORE* core = Core(0, lead);
  return core ? core->life : 0;
}

// The gauge's scale is set even when the lead is absent. LeadLife then gives 0, and the round goes
// to its break in its first fight frame.
void BOSS_MORVECORE::StartLead(int32_t lead) {
  BOSS_MORVECORE_CORE* core = Core(0, lead);
  // A round's intro state is its lead's colour index + 1, in tens.
  OrderCore(core, static_cast<uint8_t>(10 * (lead + 1)), Order::kReverse);
  if (core) core->life = kLeadLife;
  gamePlayer.gaugeFullHp = kLeadLife;
  StartEffectSound(kSeStep);
}

// Multiplies before dividing to keep the integer steps fine: with a life of 1000, count 60 gives
// 500 and count 120 the full 1000. Past 120 the value is left as it stands.
void BOSS_MORVECORE::GaugeFill(int32_t lead) {
  if (counter <= kEaseEnd) life = LeadLife(lead) * counter / kEaseEnd;
}

// Three orbs for each core present, in all three rows, whether or not it led the round.
void BOSS_MORVECORE::BreakOrbs() {
  for (int32_t k = 0; k < kColumns; ++k)
    for (int32_t n = 0; n < 3; ++n)
      for (int32_t row = 0; row < kRows; ++row)
        if (const BOSS_MORVECORE_CORE* core = Core(row, k)) SpawnObject<OBJ_MAL>(core->x, core->y, kOrbLaunch);
}

// Two bursts at a random angle on each row-0 core, in that column's colour. Their centre is made a
// child of the core's sprite, so the zero position is the core itself and the burst goes along
// with it.
void BOSS_MORVECORE::ShardBursts() {
  for (int32_t k = 0; k < kColumns; ++k) {
    const BOSS_MORVECORE_CORE* core = Core(0, k);
    if (!core) continue;
    for (int32_t n = 0; n < 2; ++n) {
      const int32_t centre = SpawnShards(16, k, 0, 0, -0.2f, 1.0f, RandUnit() * kTwoPi);
      // Index 0 means no sprite was obtained, and pool entry 0 must not be written to.
      if (centre == 0) continue;
      nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(centre)];
      s.parent = static_cast<int32_t>(core->mainSprite);
      s.scale = {1, 1};
    }
  }
  StartEffectSound(kSeShards);
}

void BOSS_MORVECORE::ReadTalk(const char* script, const char* variantScript) {
  STORY_TEXT.LoadStoryScript(coreVariant ? variantScript : script);
  STORY_TEXT.BeginTalk(&gamePlayer, kTalkPortrait, kLine0X, kLine0Y, kLine1X, kLine1Y, kTalkInteractive);
}

// ---- Every frame ------------------------------------------------------------

void BOSS_MORVECORE::Update() {
  if (nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(mainSprite)); s && mainSprite != 0) {
    const RingPoint at = ProjectToRing(x, y);
    s->pos = {at.screenX, at.screenY, kDepth};
    SetSpriteAngle(*s, at.angle);
    s->scale = {at.scale, at.scale};
  }
  // Follows the player's life downward and turns to -1 at the first rise, where it stays: 80, 60,
  // 70 gives 80, 60, -1. RunFall grants the record only while it is above zero.
  if (lowestLife >= 0) lowestLife = gamePlayer.life > lowestLife ? -1 : gamePlayer.life;
  UpdatePlayerDx();

  entered_ = false;
  // The wait and the fall return early because they keep their own count, which has to stand at 0
  // or 1 until the player meets a condition.
  if (fightState == 0) {
    RunWait();
    return;
  }
  if (fightState == 200) {
    RunFall();
    return;
  }
  // The table covers the six colour rounds; the states tested below it must stay outside its
  // ranges, since the table is asked first.
  if (const Round* round = RoundOf(fightState)) {
    RunRound(*round);
  } else if (fightState == 70) {
    RunSeventh();
  } else if (fightState == 71) {
    RunSeventhFight();
  } else if (fightState == 77) {
    RunSeventhEnd();
  } else if (fightState == 190) {
    RunPlainEnd();
  }
  if (!entered_) counter += 1;
}

// ---- The wait and the intro ---------------------------------------------------

// Count 1 of the intro and of the fall: once the player stands, the camera
// pans to above him and the count goes on.
void BOSS_MORVECORE::PanOnceStanding(int32_t panFrames) {
  // Sets the count to 2 itself, as both callers return before their own increment; without that
  // the count would stay at 1 for good.
  if (gamePlayer.jumpState != 0 || gamePlayer.animState != 0) return;
  counter = 2;
  PointCamera(gamePlayer.x, gamePlayer.y - 60, panFrames);
}

// The rows turn at fixed speeds from the start, before any direction is drawn. Count 0 lasts until
// the player is at least 240 away on either side, count 1 until he stands; from 2 on the count
// runs freely to the talk, the doors and the start at 91.
void BOSS_MORVECORE::RunWait() {
  Turn(0.5f, -1, 1);
  if (counter == 0) {
    if (std::fabs(playerDx) >= kWaitDistance) {
      TakeButtons();
      counter = 1;
    }
    return;
  }
  if (counter == 1) {
    PanOnceStanding(60);
    return;
  }
  if (counter == 60) ReadTalk("b6.sty", "b63.sty");
  if (counter == 61) {
    CloseDoors(0b1);
    PointCamera(gamePlayer.x, gamePlayer.y, 30);
  }
  // Returns without incrementing, so the red intro sees its count 0 and gives its opening orders.
  if (counter == 91) {
    Enter(10);
    RandomDraw();
    StartFight();
    lowestLife = gamePlayer.life;
    return;
  }
  counter += 1;
}

// ---- The rounds ---------------------------------------------------------------

const BOSS_MORVECORE::Round* BOSS_MORVECORE::RoundOf(uint8_t state) {
  // The first match wins, so the ranges must not overlap. State 23 falls in yellow's 21 to 24,
  // while 25 belongs to no round and gives null.
  for (const Round& r : kRounds)
    if (state == r.intro || state == r.breakState || (state >= r.firstFight && state <= r.lastFight)) return &r;
  return nullptr;
}

void BOSS_MORVECORE::RunRound(const Round& round) {
  if (fightState == round.intro) {
    RunIntroState(round);
  } else if (fightState == round.breakState) {
    RunBreak(round);
  } else {
    switch (round.lead) {
      case kRed:
        RunRed();
        break;
      case kYellow:
        RunYellow();
        break;
      case kGreen:
        RunGreen();
        break;
      // Blue has no orders during its fight: the cores go on with what the intro gave them at
      // count 120, and only the turning is done here.
      case kBlue:
        Turn(0.3f * Dir(), -Dir(), Dir());
        break;
      case kMagenta:
        RunMagenta();
        break;
      case kCyan:
        RunCyan();
        break;
    }
    // Comes after the round's step so that a spent lead wins over any state the step has just
    // entered: if yellow moves to 22 in the frame its lead falls, the fight still goes to 27.
    RoundLost(round);
  }
}

// The intro of a round, 181 frames: the lead lights up and the gauge fills
// with its life while the rows turn and ease to the round's heights; the
// others watch, and at count 120 take their places in the round.
void BOSS_MORVECORE::RunIntroState(const Round& round) {
  if (counter == 0) {
    if (round.lead == kRed) {
      // The loop covers the red lead as well, so StartLead has to follow it to replace 19 with 10.
      // Each draw overwrites the one before, and the last is the one StartLead passes on.
      for (int32_t k = 0; k < kColumns; ++k) {
        RandomDraw();
        OrderCore(Core(0, k), 19);
        OrderCore(Core(2, k), kCorePlatformsOut);
      }
    } else {
      if (round.draw) RandomDraw();
      OrderOthers(round.lead, round.othersFirst);
    }
    StartLead(round.lead);
  }
  if (counter == kEaseEnd) {
    if (round.lead == kRed) {
      OrderRow(1, coreVariant ? 13 : 11, Order::kReverse);
      OrderRow(2, 11, Order::kInverted);
    } else {
      OrderOthers(round.lead, round.othersLater, Order::kReverse);
      OrderRow(1, round.row1Later, Order::kInverted);
      OrderRow(2, round.row2Later, Order::kReverse);
      // Has to follow the order to row 1, which would otherwise put these three back to 69.
      // Keeping the counter leaves them in step with the rest of the row and with the direction
      // just given.
      if (round.lead == kMagenta && coreVariant)
        for (int32_t k : {0, 2, 4}) OrderCore(Core(1, k), 61, Order::kCounterKept);
      StartEffectSound(kSeStep);
    }
  }
  // A copy, because the table is constant and the cyan variant changes its row-0 height from 524
  // to 544.
  float heights[kRows] = {round.heights[0], round.heights[1], round.heights[2]};
  if (round.lead == kCyan && coreVariant) heights[0] = kCyanVariantHeight;
  EaseTo(heights, 0, kEaseEnd);
  StandardTurn();
  GaugeFill(round.lead);
  if (counter == kIntroLength) {
    // In the variant the other row-0 cores leave the state of count 120 for 33 on the intro's last
    // frame, ready for the first fight frame.
    if (round.lead == kGreen && coreVariant) {
      OrderOthers(kGreen, 33, Order::kReverse);
      SpawnObject<BOSS_MORVECORE_G_LADER2>(100000, Core(0, kGreen));
    }
    Enter(round.firstFight);
  }
}

// Copies the lead's life to the director on every fight frame, which is what the gauge follows,
// and starts the break once it is zero or less.
bool BOSS_MORVECORE::RoundLost(const Round& round) {
  life = LeadLife(round.lead);
  if (life > 0) return false;
  Enter(round.breakState);
  return true;
}

// The break after a round, 180 frames: every platform called in, the orbs
// let out, the lead's fall.
void BOSS_MORVECORE::RunBreak(const Round& round) {
  if (counter == 0) {
    // Reaches the lead too, so the lead's own break order has to come after it.
    OrderAll(kCorePlatformsIn);
    BreakOrbs();
    OrderCore(Core(0, round.lead), round.breakState);
    StartEffectSound(kSeStep);
  }
  StandardTurn();
  const uint8_t next = round.lead == kCyan ? (coreVariant ? 70 : 190) : round.next;
  After(kBreakLength, next);
}

void BOSS_MORVECORE::RunRed() {
  const float d = Dir();
  // One full swing takes 600 frames: the speed is 4 at count 150, 0 at 300 and -4 at 450, so rows
  // 1 and 2 sway in opposite directions and come back to where they began, while row 0 keeps
  // turning.
  const float wave = 4 * std::sin(kTwoPi * static_cast<float>(counter) / 600) * d;
  Turn(0.5f * d, -wave, wave);
}

// Cycles through 21, 22, 23, 24 and back to 21 until the lead is spent, in 660, 121, 481 and 301
// frames. All but the first are left by comparing the count directly, hence the odd frame.
void BOSS_MORVECORE::RunYellow() {
  const float d = Dir();
  switch (fightState) {
    case 21:
      // Row 1 and the other two rows trade states 21 and 29 at counts 120, 300 and 480; the next
      // trade would be at 660, but the state ends at 659.
      if (counter % 360 == 120) {
        OrderOthers(kYellow, 29);
        OrderRow(2, 29);
        OrderRow(1, 21);
        StartEffectSound(kSeStep);
      }
      if (counter % 360 == 300) {
        OrderOthers(kYellow, 21);
        OrderRow(2, 21);
        OrderRow(1, 29);
        StartEffectSound(kSeStep);
      }
      // Rows 1 and 2 move for the 60 frames before each trade and in the state's last 60, and
      // stand still otherwise.
      if (counter % 180 >= 60 && counter % 180 < 120) Turn(0, -d, d);
      if (counter == 659) {
        reverse ^= 1;
        Enter(22);
      }
      break;
    case 22:
      if (counter == 120) {
        OrderOthers(kYellow, 29);
        OrderRow(1, kCorePlatformsOut);
        OrderRow(2, coreVariant ? kCorePlatformsOut : 29);
        StartEffectSound(kSeStep);
        Enter(23);
      }
      break;
    case 23:
      // Row 1 is ordered afresh at counts 0, 60 and so on to 480, nine times in all, the last in
      // the frame the state is left.
      if (counter % 60 == 0) {
        OrderRow(1, 23);
        if (coreVariant) OrderRow(2, 23);
      }
      if (counter % 120 == 119) OrderRow(2, 24);
      Turn(d, -2 * d, d);
      if (counter == 480) Enter(24);
      break;
    case 24:
      if (counter == 60) {
        OrderOthers(kYellow, 22);
        OrderRow(1, 22);
        OrderRow(2, 22);
        StartEffectSound(kSeStep);
      }
      // Puts the platforms back to 21, the same starting point the intro gives; state 21 relies on
      // it, as it orders nothing before count 120.
      if (counter == 240) {
        OrderOthers(kYellow, 21);
        OrderRow(1, 21);
        OrderRow(2, 21);
      }
      StandardTurn();
      if (counter == 300) Enter(21);
      break;
  }
}

// The count is written after the order, because an order starts a count of its own that would
// overwrite it.
void BOSS_MORVECORE::OrderRowCounting(int32_t row, uint8_t coreState, int32_t count) {
  OrderRow(row, coreState);
  for (int32_t k = 0; k < kColumns; ++k)
    if (BOSS_MORVECORE_CORE* core = Core(row, k)) core->counter = count;
}

void BOSS_MORVECORE::RunGreen() {
  const float d = Dir();
  switch (fightState) {
    case 31:
      // The emitters take the count they are ordered with as their lifetime.
      if (counter == 0) OrderRowCounting(1, 31, 720);
      if (!coreVariant && counter == 30) {
        StartEffectSound(kSeStep);
        OrderRow(1, 39);
      }
      // 540 is 720 less the 180 frames gone by, so this second set runs out together with the
      // first.
      if (coreVariant && counter == 180) OrderRowCounting(1, 31, 540);
      if (coreVariant && counter == 210) {
        StartEffectSound(kSeStep);
        OrderRow(1, 39);
      }
      StandardTurn();
      After(600, 32);
      break;
    case 32:
      if (counter < 120) SnapToGrid();
      After(120, 33);
      break;
    case 33:
      if (counter == 0) {
        if (!coreVariant) OrderOthers(kGreen, 39);
        OrderRow(1, 39);
        OrderRow(2, 39);
        // A chequer of second emitters.
        if (!coreVariant)
          for (int32_t k : {1, 3, 5}) OrderCore(Core(0, k), 32);
        // These orders replace the 39 given just above, so they must come after it. Green is
        // column 2, so the odd columns used in row 0 outside the variant leave the lead alone.
        for (int32_t k : {0, 2, 4}) OrderCore(Core(coreVariant ? 2 : 1, k), 32);
        for (int32_t k : {1, 3, 5}) OrderCore(Core(coreVariant ? 1 : 2, k), 32);
        StartEffectSound(kSeStep);
      }
      Turn(d, -d, d);
      After(600, 34);
      break;
    case 34:
      if (counter == 0) {
        if (!coreVariant) OrderOthers(kGreen, 39, Order::kCounterKept);
        OrderRow(1, 38, Order::kCounterKept);
        OrderRow(2, 39, Order::kCounterKept);
        StartEffectSound(kSeStep);
      }
      if (counter == 59) {
        reverse ^= 1;
        // Writes the new direction straight into the cores, with row 1 opposite to the others as
        // in the intro, so they turn round without a new order or a restarted count.
        for (int32_t row = 0; row < kRows; ++row)
          for (int32_t k = 0; k < kColumns; ++k)
            if (BOSS_MORVECORE_CORE* core = Core(row, k)) core->reverse = row == 1 ? reverse ^ 1 : reverse;
        Enter(31);
      }
      break;
  }
}

// Every core moves toward the next multiple of 240 in its row's direction of
// travel, arriving at count 119.
void BOSS_MORVECORE::SnapToGrid() {
  const auto left = static_cast<float>(120 - counter);
  for (int32_t row = 0; row < kRows; ++row) {
    const bool forward = row == 1 ? reverse == 1 : reverse == 0;
    for (int32_t k = 0; k < kColumns; ++k) {
      BOSS_MORVECORE_CORE* core = Core(row, k);
      if (!core) continue;
      // The target is worked out anew each frame but stays the same until the core arrives. At x
      // 500 it is 720 going forward and 480 going back; a core exactly on 480 moves on to 720 when
      // going forward and stays put when going back.
      const float target = (std::floor(core->x / kColumnSpacing) + (forward ? 1.0f : 0.0f)) * kColumnSpacing;
      core->x += WrapDeltaX(core->x, target) / left;
    }
  }
}

void BOSS_MORVECORE::RunMagenta() {
  const float d = Dir();
  switch (fightState) {
    case 61:
      if (!coreVariant && counter == 0)
        if (const BOSS_MORVECORE_CORE* lead = Core(0, kMagenta))
          SpawnObject<BOSS_MORVECORE_M_SLASH>(lead->x, lead->y, this);
      Turn(0, -d, d);
      After(600, 62);
      break;
    case 62:
      if (counter == 0) {
        OrderOthers(kMagenta, 68, Order::kReverse);
        StartEffectSound(kSeStep);
      }
      if (coreVariant) RunMagentaDashSeal();
      if (counter == 60) {
        // Any row-0 core can be drawn, the lead included. It gives the slash its x, while the
        // height is the lead's.
        const BOSS_MORVECORE_CORE* from = Core(0, platform::crtRand() % kColumns);
        const BOSS_MORVECORE_CORE* lead = Core(0, kMagenta);
        if (from && lead) SpawnObject<BOSS_MORVECORE_M_SLASH2>(from->x, lead->y, this);
      }
      Turn(0, -d, d);
      // The direction flips here, but d was read at the top, so the rows turn the other way from
      // count 240.
      if (counter == 239) {
        StartEffectSound(kSeStep);
        reverse ^= 1;
        if (coreVariant)
          for (int32_t k : {0, 2, 4}) OrderCore(Core(1, k), 61);
      }
      if (counter == 299) {
        OrderOthers(kMagenta, 69, Order::kReverse);
        StartEffectSound(kSeStep);
        Enter(61);
      }
      break;
  }
}

// The variant seals the whole room against the dash while the slash runs:
// a grid of marks drifting outward over every row but the first and the
// last, fading in over 30 frames and out over the last 30.
void BOSS_MORVECORE::RunMagentaDashSeal() {
  constexpr float kPeak = 0.3f;
  float a = kPeak;
  if (counter < 30) a = static_cast<float>(counter) * kPeak / 30;
  if (counter > 270) a = static_cast<float>(300 - counter) * kPeak / 30;
  // The dash is held off only while the marks are at full strength, not during the fades.
  // dashFrame is set again each frame, and pressing the button makes the seal flash.
  if (counter >= 30 && counter <= 270) {
    gamePlayer.dashFrame = 100;
    if (buttonsPressed & kButtonDash) FlashDashSeal(gamePlayer.ringScale);
  }
  // Runs from 0 to 38 in steps of 2, then back to 0. The next step would be 40, a full tile, so
  // the grid seems to drift without a break.
  const float drift = static_cast<float>(2 * (counter % 20));
  for (int32_t row = 1; row <= gameMap.rows - 2; ++row)
    for (int32_t c = 0; c < gameMap.columns; ++c)
      SpawnDashSealMark(x + 40.0f * static_cast<float>(c) + 20, y + 40.0f * static_cast<float>(row) + drift, a);
}

// A 480-frame cycle of obelisks.
void BOSS_MORVECORE::RunCyan() {
  const float d = Dir();
  const BOSS_MORVECORE_CORE* first = Core(0, 0);
  if (counter == 0 && first) {
    // Placed by spacing from core 0 rather than at each core, so a column whose core is absent
    // still gets its obelisk.
    for (int32_t k = 0; k < kColumns; ++k)
      SpawnObject<BOSS_MORVECORE_C_OBERISK>(first->x + kColumnSpacing * static_cast<float>(k), kDropHeight, this);
    StartEffectSound(kSeCharge);
  }
  // The others have been in 48 since count 420 of the previous cycle, or since the intro in the
  // first one.
  if (counter == 60) {
    OrderOthers(kCyan, 49, Order::kCounterKept);
    if (coreVariant) {
      OrderRow(1, 41, Order::kCounterKept);
      OrderRow(2, 41, Order::kCounterKept);
    }
  }
  if (counter == 120 && first) {
    // Large blocks on every second core, the half nearer the player (the
    // choice is kept in core 0's direction byte for the second wave).
    const float d40 = WrapDeltaX(first->x, gamePlayer.hurtProbe.x) / 40;
    const bool near = (d40 >= -3 && d40 <= 3) || (d40 >= -15 && d40 <= -9) || (d40 >= 9 && d40 <= 15);
    // Until count 240 has read it back, no order may hand core 0 a direction. The one at 60 keeps
    // it and the one at 420 comes later.
    Core(0, 0)->reverse = near ? 1 : 0;
    for (int32_t k = near ? 0 : 1; k < kColumns; k += 2)
      if (const BOSS_MORVECORE_CORE* core = Core(0, k))
        SpawnObject<BOSS_MORVECORE_C_OBERISK_L>(core->x, kDropHeight, this, 300);
    StartEffectSound(kSeCharge);
  }
  // The other half of the columns, moved sideways by half a column. The lifetime of 180 against
  // 300 makes up for the 120 frames' later start, so both waves run out together.
  if (coreVariant && counter == 240 && first) {
    const bool near = first->reverse != 0;
    const float shift = reverse ? 120.0f : -120.0f;
    for (int32_t k = near ? 1 : 0; k < kColumns; k += 2)
      if (const BOSS_MORVECORE_CORE* core = Core(0, k))
        SpawnObject<BOSS_MORVECORE_C_OBERISK_L>(core->x + shift, kDropHeight, this, 180);
    StartEffectSound(kSeCharge);
  }
  if (counter == 420) {
    OrderOthers(kCyan, 48, Order::kReverse);
    StartEffectSound(kSeStep);
  }
  Turn(d, -0.5f * d, 0.5f * d);
  // Entering its own state restarts the count and with it the cycle.
  After(480, 41);
}

// ---- The seventh round and the ends ---------------------------------------------

void BOSS_MORVECORE::RunSeventh() {
  static constexpr float kHeights[kRows] = {120, 440, 640};
  if (counter == 0) {
    RandomDraw();
    for (int32_t k = 0; k < kColumns; ++k)
      if (BOSS_MORVECORE_CORE* core = Core(0, k)) core->life = kSeventhLife;
    // The gauge now stands for the six cores together, 6 * 350 = 2100, in place of the 1000 of a
    // single lead.
    gamePlayer.gaugeFullHp = kColumns * kSeventhLife;
  }
  if (counter == 0 || counter == 15 || counter == 60 || counter == 70 || counter == 100) ShardBursts();
  if (counter == 120) {
    for (int32_t k = 0; k < kColumns; ++k) OrderCore(Core(0, k), static_cast<uint8_t>(70 + k));
    OrderRow(1, 79);
    OrderRow(2, 79);
    StartEffectSound(kSeStep);
  }
  if (counter == 180) StringLaneLines();
  EaseTo(kHeights, 121, 240);
  // Fills the gauge from core 0's life times the number of columns, as the six start equal: 1050
  // at count 180 and 2100 at 240. The fight itself adds up the real lives.
  if (counter > 120 && counter <= 240) life = (counter - 120) * LeadLife(0) * kColumns / 120;
  StandardTurn();
  if (counter == 300) Enter(71);
}

// Lines from the middle row to the top and bottom of the room, from row 2
// to the top, along rows 0 and 2 to the next core, and straight between
// neighbours of row 0 and cores two apart in rows 1 and 2.
void BOSS_MORVECORE::StringLaneLines() {
  // The upper edge of the map's last tile row.
  const auto bottom = static_cast<float>(gameMap.rows * kTileSize - kTileSize);
  constexpr float kTop = 40;
  // Colour codes for the lines; inside this method kBlue is 1 and hides the round index of the
  // same name, which is 4.
  constexpr uint8_t kBlue = 1, kRedLine = 0;
  // The column wraps, so the last core of a row is joined to its first.
  auto number = [](int32_t row, int32_t column) { return row * kColumns + column % kColumns; };
  for (int32_t k = 0; k < kColumns; ++k)
    SpawnObject<BOSS_MORVECORE_LINER2>(kBlue, number(1, k), 0.0f, k % 2 == 0 ? kTop : bottom, this);
  for (int32_t k = 0; k < kColumns; k += 2) SpawnObject<BOSS_MORVECORE_LINER2>(kBlue, number(2, k), 0.0f, kTop, this);
  for (int32_t k = 0; k < kColumns; ++k) {
    SpawnObject<BOSS_MORVECORE_TLINER>(kBlue, number(2, k), number(2, k + 1), this);
    SpawnObject<BOSS_MORVECORE_TLINER>(kRedLine, number(0, k), number(0, k + 1), this);
  }
  for (int32_t k = 0; k < kColumns; ++k) {
    SpawnObject<BOSS_MORVECORE_LINER>(kBlue, number(0, k), number(0, k + 1), this);
    // With six columns, joining each core to the one two further on makes two separate closed
    // loops, 0-2-4 and 1-3-5, in each of these rows.
    SpawnObject<BOSS_MORVECORE_LINER>(kRedLine, number(1, k), number(1, k + 2), this);
    SpawnObject<BOSS_MORVECORE_LINER>(kRedLine, number(2, k), number(2, k + 2), this);
  }
}

void BOSS_MORVECORE::RunSeventhFight() {
  int32_t standing = 0;
  int32_t sum = 0;
  for (int32_t k = 0; k < kColumns; ++k) {
    BOSS_MORVECORE_CORE* core = Core(0, k);
    if (!core) continue;
    if (core->life > 0) ++standing;
    // Clamped in the core itself, so damage beyond its last point takes nothing from the others:
    // -20 and 350 count as 350. It also lets the sum reach zero only when no core has life left.
    if (core->life < 0) core->life = 0;
    sum += core->life;
  }
  // The fewer cores stand, the faster the rows turn: 0.5 for four or more, 1 for two or three, 1.5
  // for the last one.
  const float f = standing == 1 ? 1.5f : standing >= 2 && standing <= 3 ? 1.0f : standing >= 4 ? 0.5f : 0.0f;
  const float d = Dir();
  Turn(-0.25f * f * d, -f * d, f * d);
  life = sum;
  // Needs core 0 to exist, not to have life left, so the shots go on after it is spent.
  if (counter % 300 == 0)
    if (const BOSS_MORVECORE_CORE* first = Core(0, 0)) SpawnObject<BOSS_MORVECORE_S_SHOT>(first->x, first->y, this);
  if (sum == 0) Enter(77);
}

void BOSS_MORVECORE::RunSeventhEnd() {
  if (counter == 90) {
    OrderAll(kCoreEndVariant);
    SCREEN_FADE = {256, 256, 0x00ffffff, 0x40ffffff, 1};
  }
  // No row turns in this state; the cores only change height, from the frame after their end order
  // to count 209.
  EaseTo(kBuiltHeights, 91, 210);
  if (counter == 345) {
    SCREEN_FADE = {192, 192, 0xc0ffffff, 0x00ffffff, 1};
    Enter(200);
  }
}

void BOSS_MORVECORE::RunPlainEnd() {
  if (counter == 0) OrderAll(kCorePlatformsIn);
  if (counter == 0 || counter == 15 || counter == 60 || counter == 70 || counter == 100) ShardBursts();
  // Fixed speeds as in the wait, whatever direction the rounds left in reverse.
  Turn(0.5f, -1, 1);
  if (counter == 180) {
    OrderAll(kCoreEndPlain);
    SCREEN_FADE = {192, 192, 0x80ffffff, 0x00ffffff, 1};
    StartEffectSound(kSeBlast);
  }
  After(210, 200);
}

// The last state, which nothing leaves. Its count passes 0 in one frame, holds at 1 until the
// player stands, then climbs without end, so each step is tied to a single count or a closed
// range.
void BOSS_MORVECORE::RunFall() {
  if (counter == 0) {
    nobra::StopSound(kMusicSlot);
    StopFightMusic();
    TakeButtons();
    counter = 1;
    return;
  }
  if (counter == 1) {
    PanOnceStanding(120);
    return;
  }
  if (counter == 120) ReadTalk("b61.sty", "b64.sty");
  if (counter >= 120 && counter <= 271) CAMERA_TARGET.panFrames = 2;
  if (counter == 121) SpawnObject<OBJ_COLLAPSE>(kDebrisStage5);
  if (counter == 271) ReadTalk("b62.sty", "b65.sty");
  if (counter == 272) PointCamera(gamePlayer.x, gamePlayer.y, 30);
  // Tested for equality because the count goes on past it: a >= would hand out the item and
  // restart the escape countdown every frame.
  if (counter == kFallEnd - 1) {
    if (coreVariant) {
      SpawnObject<ITEM_SEGMENT>(kSegmentTileX, kSegmentTileY, kSegment, uint8_t{1});
      // Fails for -1, left by any rise in the player's life since the fight began, and for 0.
      if (lowestLife > 0) GrantRecord(kRecordCoreUnhurt);
    }
    OpenDoor(exitDoor());
    SaveData.byte(kSaveByteCollapseSealed) = 1;
    SaveData.byte(kSaveByteCollapseActive) = 1;
    currentStageMusic = 0;
    HideGauge();
    GiveButtonsBack();
    escapeCountdown = kEscapeFrames;
  }
  counter += 1;
}
