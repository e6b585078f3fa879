#include "objects/obj_clock.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "objects/obj_collapse.h"
#include "objects/obj_door.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefGear = 370;     // + gear kind 0-2
constexpr int32_t kDefNumeral = 375;  // + numeral 0-11
constexpr int32_t kGearKinds = 3;
constexpr int32_t kCellSize = 64;
constexpr float kGearHitRadius = 20;
constexpr int32_t kDefShortHand = 302;
constexpr int32_t kDefLongHand = 304;
constexpr int32_t kDefShortHandDark = 315;
constexpr int32_t kDefLongHandDark = 317;

// The story segments behind the gear kinds, and the core boss's.
constexpr int kSaveByteGearSegment[kGearKinds] = {53, 52, 54};
constexpr int kSaveByteCoreSegment = 39;
constexpr int32_t kTimeStopChipSet = 8;

constexpr float kGearDepth = 0.3f;
constexpr float kNumeralDepth = 0.6f;
constexpr float kShortHandDepth = 0.4f;
constexpr float kLongHandDepth = 0.39f;
constexpr float kGearAlpha = 0.1f;
constexpr float kNumeralY = 480;
constexpr int32_t kHandSegmentFirst = 8;
constexpr int32_t kHandSegmentEnd = 24;
constexpr int32_t kHandFrames = 4;
// The long hand turns once per 720 frames of clock value, the short one
// twelve times slower.
constexpr double kLongTurnFrames = 720;
constexpr double kShortTurnFrames = 12 * kLongTurnFrames;
constexpr double kHandTop = 720;

constexpr float kCameraX = 0;
constexpr float kCameraY = 500;
constexpr float kQuakeAmplitude = 3;

// The collapse's clock runs the escape time down by a two-hundredth of
// what is left a frame, within these bounds; it fails above kRunOut.
constexpr double kRunDownShare = 200;
constexpr double kRunDownLeast = 0.005;
constexpr double kRunDownMost = 1;
constexpr double kRunOut = -0.1;
constexpr double kRunOutHeld = -0.0001;
// An event slows the clock to a fifth.
constexpr double kEventPace = 0.2;
constexpr double kCatchUp = 0.3;

constexpr int32_t kOpeningTalkAt = 60;
constexpr int32_t kOpeningDone = 61;
constexpr int32_t kEndingStart = 1000;
constexpr int32_t kEndingEnd = 1030;
constexpr int32_t kFadeFrames = 30;
constexpr uint32_t kWhiteClear = 0x00ffffff;
constexpr uint32_t kWhite = 0xffffffff;
constexpr int32_t kFadeAdditive = 1;

constexpr int32_t kFlareEvery = 6;
constexpr int32_t kFlareFrames = 30;
constexpr float kFlareAlpha = 0.2f;
constexpr int32_t kEventFlareFrames = 80;
constexpr float kEventFlareAlpha = 3;

// Event frames.
constexpr int32_t kEventDarken = 1;
constexpr int32_t kEventFirstBurst = 140;
constexpr int32_t kEventSecondBurst = 155;
constexpr int32_t kEventStrike = 220;
constexpr int32_t kEventTimeStop = 180;
constexpr int32_t kEventTimeStopTalk = 210;
constexpr int32_t kEventDoorOpens = 211;

constexpr int32_t kShardsPerBurst = 20;
constexpr int32_t kShardKinds[2] = {0, 2};
constexpr float kShardDepths[2] = {0.38f, 0.37f};
constexpr int32_t kFlashFrames = 16;
constexpr int32_t kStrikes = 5;
constexpr int32_t kShardsPerStrike = 16;
constexpr float kStrikeSpread = 600;
constexpr int32_t kStrikeFrames = 40;

constexpr int32_t kSeGuard = 26;
constexpr int32_t kSeCrash = 29;
constexpr int32_t kSeTimeStop = 12;
constexpr int32_t kSeBurst = 42;
constexpr int32_t kSeThunder = 36;

bool SegmentsTaken() {
  for (int b : kSaveByteGearSegment)
    if (SaveData.byte(b) == 0) return false;
  return true;
}

void DefineCell(int32_t def, float x, float y) {
  nobra::CurrentPos = {x, y, 0};
  nobra::DefineSprite(def, kSlotCommon, kCellSize, kCellSize, 0);
  nobra::SetSpriteDefPivot(kCellSize / 2, kCellSize / 2, def);
}

// A sprite of an effect that lasts until it is freed; 0 when none could be
// had.
uint32_t SpawnFixture(int32_t def, float x, float y, float depth, float alpha) {
  int32_t index = 0;
  nobra::Sprite* s = SpawnEffect(0, &index);
  if (!s) return 0;
  nobra::InitSprite(*s, def, 0, 1);
  PlaceOnRing(*s, x, y, depth);
  nobra::FadeSpriteAlpha(*s, 0, alpha, alpha);
  SetAdditive(*s);
  return static_cast<uint32_t>(index);
}

void SetDarkBlend(nobra::Sprite& s) {
  s.srcBlend = nobra::kBlendZero;
  s.dstBlend = kBlendInvSrcColor;
}

// The escape time a frame: a two-hundredth of what is left, within bounds.
double RunDownStep(double clockValue) { return std::clamp(-clockValue / kRunDownShare, kRunDownLeast, kRunDownMost); }

// Where a hand that turns once in `turn` frames of clock value stands, from
// the top (x 720). Only the part of the present turn counts: the ring repeats
// every turn, and a small x keeps its precision whatever the play time.
float HandX(double clockValue, double turn) {
  return static_cast<float>(kHandTop - RingCircumference() * std::fmod(clockValue, turn) / turn);
}

void FadeToWhite() { SCREEN_FADE = {kFadeFrames, kFadeFrames, kWhiteClear, kWhite, kFadeAdditive}; }

}  // namespace

// The clock's pictures, cut from the common picture while the room lives.
void DefineClockSprites() {
  for (int32_t kind = 0; kind < kGearKinds; ++kind) {
    DefineCell(kDefGear + kind, static_cast<float>(512 + 128 * kind), 128);
    nobra::SpriteDefTable[kDefGear + kind].hitRadius = kGearHitRadius;
  }
  for (int32_t k = 0; k < OBJ_CLOCK::kNumerals; ++k)
    DefineCell(kDefNumeral + k, static_cast<float>(640 + kCellSize * (k % 6)),
               static_cast<float>(768 + kCellSize * (k / 6)));
}

OBJ_CLOCK::OBJ_CLOCK(ObjRef roomDoor) : OBJ_STATUS(1), door(roomDoor) {
  DefineClockSprites();
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  nobra::Sprite& hit = nobra::SpritePool[mainSprite];
  nobra::InitSprite(hit, kDefHitCircle, kWordEventTarget, 0);
  hit.color.a = 0;
  life = 1;

  CAMERA_VIEW.screenOffsetX = 320;
  CAMERA_VIEW.screenOffsetY = RingRadius() + 240;
  CAMERA_TARGET = {kCameraX, kCameraY, 1};

  for (int32_t g = 0; g < kGearRows; ++g) {
    const int32_t kind = g % kGearKinds;
    if (SaveData.byte(kSaveByteGearSegment[kind])) continue;
    for (int32_t j = 0; j < kGearColumns; ++j)
      gearSprites[g][j] =
          SpawnFixture(kDefGear + kind, static_cast<float>(40 * j),
                       23.1f * static_cast<float>(j % 2) + static_cast<float>(50 * g + 70), kGearDepth, kGearAlpha);
  }
  for (int32_t k = 0; k < kNumerals; ++k)
    numeralSprites[k] = SpawnFixture(kDefNumeral + k, static_cast<float>(600 - 120 * k), kNumeralY, kNumeralDepth, 1);

  clockValue = static_cast<double>(SaveData.playFrames);
  if (SaveData.byte(kSaveByteTimeStop)) {
    clockValue = -escapeCountdown;
    life = 0;
    state = kStateTimeStopped;
  } else if (escapeCountdown > 0) {
    clockValue = -escapeCountdown;
    // Held until the clock has had its say.
    gamePlayer.scriptedInput = kScriptedButtons;
    nobra::StartSound(kSeRumble, true, false);
    SCREEN_QUAKE = {kQuakeAmplitude, -1};
  }
}

OBJ_CLOCK::~OBJ_CLOCK() {
  nobra::StopSound(kSeRumble);
  SCREEN_QUAKE = {0, 0};
  CAMERA_VIEW.screenOffsetX = 320;
  CAMERA_VIEW.screenOffsetY = 260;
  CAMERA_VIEW.zoomX = CAMERA_VIEW.zoomY = 1;
  // Nothing else ends them: their effects last until they are freed.
  for (const auto& row : gearSprites)
    for (uint32_t s : row)
      if (s != 0) nobra::FreeSprite(static_cast<int32_t>(s));
  for (uint32_t s : numeralSprites)
    if (s != 0) nobra::FreeSprite(static_cast<int32_t>(s));
}

float OBJ_CLOCK::LongHandX() const { return HandX(clockValue, kLongTurnFrames); }

float OBJ_CLOCK::ShortHandX() const { return HandX(clockValue, kShortTurnFrames); }

void OBJ_CLOCK::Update() {
  x = gamePlayer.x;
  y = gamePlayer.y;
  // Whatever strikes the player strikes the clock.
  nobra::Sprite& hit = nobra::SpritePool[mainSprite];
  hit.pos = nobra::SpritePool[kPlayerPicture].pos;
  nobra::ComputeSpriteTransform(hit, true);
  CAMERA_TARGET = {kCameraX, kCameraY, 1};
  DrawHands();

  if (power >= kEndingStart) {
    if (power == kEndingStart) FadeToWhite();
    power += 1;
    if (power == kEndingEnd) {
      SaveData.byte(kSaveByteCollapseActive) = 0;
      endingRequest = 4;
    }
    counter += 1;
    return;
  }
  if (state == kStateIdle)
    RunIdle();
  else if (state == kStateEvent)
    RunEvent();
  // In this room the clock keeps the escape time.
  if (escapeCountdown > 0) escapeCountdown = static_cast<float>(-clockValue);
  counter += 1;
}

void OBJ_CLOCK::DrawHands() const {
  struct Hand {
    float x;
    float curve;  // how fast the hand's segments step outward
    float width;
    float depth;
    int32_t def;
  };
  const bool lit = life != 0;
  const Hand hands[2] = {
      {ShortHandX(), 0.3f, 18, kShortHandDepth, lit ? kDefShortHand : kDefShortHandDark},
      {LongHandX(), 0.5f, 12, kLongHandDepth, lit ? kDefLongHand : kDefLongHandDark},
  };
  for (const Hand& hand : hands) {
    for (int32_t m = kHandSegmentFirst; m < kHandSegmentEnd; ++m) {
      const float mm = static_cast<float>(m * m);
      nobra::Sprite* s = SpawnRingEffect(kHandFrames, hand.def, hand.x, hand.curve * mm + 90, hand.depth);
      if (!s) return;
      const float k = s->scale.x;
      s->scale = {k * hand.width / (mm / 64), 2 * k * mm / 64};
      nobra::FadeSpriteAlpha(*s, kHandFrames, 1, 0);
      if (lit)
        SetAdditive(*s);
      else
        SetDarkBlend(*s);
    }
  }
}

// Idle, the flare runs down the nine gear rows and rests a step; the clock
// either follows the play time or runs the escape time down.
void OBJ_CLOCK::RunIdle() {
  if (counter % kFlareEvery == 0) {
    const int32_t row = (counter / kFlareEvery) % (kGearRows + 1);
    if (row < kGearRows) FlareGears(row, kFlareAlpha, kFlareFrames);
  }
  if (escapeCountdown <= 0) {
    RunDown();
    return;
  }
  if (!FailWhenRunOut()) RunDown();
  if (power < kOpeningTalkAt) power += 1;
  if (power == kOpeningTalkAt) {
    STORY_TEXT.LoadStoryScript("k154.sty");
    STORY_TEXT.BeginTalk(this, 4, 320, 120, 320, 320, kTalkInteractive);
    gamePlayer.scriptedInput = 0;
    power = kOpeningDone;
  }
}

// The hands' pace outside an event: during the collapse the run-down step;
// otherwise a frame a frame, a little faster while behind the play time (after
// a talk froze the world, say).
void OBJ_CLOCK::RunDown() {
  if (escapeCountdown > 0) {
    clockValue += RunDownStep(clockValue);
    return;
  }
  const bool behind = clockValue < static_cast<double>(SaveData.playFrames);
  clockValue += 1;
  if (behind) clockValue += kCatchUp;
}

// The escape time has run out: the failure talk, then the fade and ending 4.
bool OBJ_CLOCK::FailWhenRunOut() {
  if (!(clockValue > kRunOut)) return false;
  STORY_TEXT.LoadStoryScript("k155.sty");
  STORY_TEXT.BeginTalk(this, 0, 320, 80, 320, 80, kTalkInteractive);
  clockValue = kRunOutHeld;
  gamePlayer.scriptedInput = kScriptedButtons;
  power = kEndingStart;
  return true;
}

void OBJ_CLOCK::RunEvent() {
  const int32_t t = counter;
  const bool collapse = escapeCountdown > 0;
  const bool failed = collapse && FailWhenRunOut();

  if (!SegmentsTaken()) {
    if (t == 0) FlareGears(-1, kEventFlareAlpha, kEventFlareFrames);
    if (t == kEventFlareFrames) {
      counter = -1;
      state = kStateIdle;
    }
    if (!failed) RunDown();
    return;
  }

  if (collapse) {
    // The escape time slows to a fifth and can no longer run out here.
    if (!failed) {
      if (SaveData.byte(kSaveByteTimeStop) == 0) clockValue += kEventPace * RunDownStep(clockValue);
      clockValue = std::min(clockValue, kRunOut);
    }
  } else {
    clockValue += kEventPace;
  }
  if (t == kEventDarken) {
    if (!collapse) CloseDoor(door);
    life = 0;
    StartEffectSound(kSeCrash);
    DarkenNumerals(true);
  }

  if (collapse && SaveData.byte(kSaveByteCoreSegment)) {
    // The clock stands still from here on; the state stays.
    if (t == kEventTimeStop) StopTime();
    if (t == kEventTimeStopTalk) {
      STORY_TEXT.LoadStoryScript("k156.sty");
      STORY_TEXT.BeginTalk(&gamePlayer, 9, 320, 80, 340, 220, kTalkInteractive);
    }
    if (t == kEventDoorOpens) OpenDoor(door);
    return;
  }

  if (t == kEventFirstBurst || t == kEventSecondBurst) BurstHands();
  if (t == kEventStrike) {
    if (!collapse) OpenDoor(door);
    StrikeFloor();
    DarkenNumerals(false);
    StartEffectSound(kSeThunder);
    life = 1;
    counter = -1;
    state = kStateIdle;
  }
}

void OBJ_CLOCK::OnContact(OBJ_STATUS* other, uint32_t, uint32_t) {
  if (other == nullptr || other->attackKind() != kAttackSunBlast) return;
  state = kStateEvent;
  counter = 0;
  if (!SegmentsTaken()) StartEffectSound(kSeGuard);
}

void OBJ_CLOCK::TestContacts() { TestContactsWhileIdle(*this); }

// row -1: every row. Each gear fades back to its faint glow.
void OBJ_CLOCK::FlareGears(int32_t row, float alpha, int32_t frames) const {
  for (int32_t g = 0; g < kGearRows; ++g) {
    if (row >= 0 && g != row) continue;
    for (uint32_t s : gearSprites[g])
      if (s != 0) nobra::FadeSpriteAlphaAt(static_cast<int32_t>(s), frames, alpha, kGearAlpha);
  }
}

void OBJ_CLOCK::DarkenNumerals(bool dark) const {
  for (uint32_t index : numeralSprites) {
    if (index == 0) continue;
    nobra::Sprite& s = nobra::SpritePool[index];
    if (dark)
      SetDarkBlend(s);
    else
      SetAdditive(s);
  }
}

// Each hand bursts into red and green shards with a shrinking flash.
void OBJ_CLOCK::BurstHands() const {
  struct Burst {
    float x;
    float height;
    int32_t def;
  };
  const Burst bursts[2] = {{ShortHandX(), 120, kDefShortHand}, {LongHandX(), 150, kDefLongHand}};
  for (const Burst& b : bursts) {
    const RingPoint at = ProjectToRing(b.x, b.height);
    const float s = at.scale;
    for (int32_t i = 0; i < 2; ++i)
      SpawnShards(kShardsPerBurst, kShardKinds[i], at.screenX, at.screenY, kShardDepths[i], s, kTwoPi * RandUnit());
    if (nobra::Sprite* flash = SpawnRingEffect(kFlashFrames, b.def, b.x, b.height, kShardDepths[0])) {
      nobra::SetSpriteScale(*flash, nobra::Vec2{4 * s, 4 * s},
                            nobra::Vec2{-4 * s / kFlashFrames, -4 * s / kFlashFrames}, nobra::Vec2{0, 0});
      SetAdditive(*flash);
    }
  }
  StartEffectSound(kSeBurst);
}

// Lightning across the room from its outermost row, somewhere within 600
// pixels either side of the long hand.
void OBJ_CLOCK::StrikeFloor() const {
  const float floorY = static_cast<float>((gameMap.rows - 1) * 40);
  for (int32_t n = 0; n < kStrikes; ++n) {
    const float at = LongHandX() + (2 * RandUnit() - 1) * kStrikeSpread;
    for (int32_t i = 0; i < 2; ++i)
      SpawnShardsEx(kShardsPerStrike, kShardKinds[i], at, floorY, at, 40, 2.0f, 1.5f, kShardDepths[i], kStrikeFrames);
  }
}

// Time stands still from here on: the rumble and the quake end, the room
// turns to its frozen pictures (the next room load picks its pictures
// afresh) and a white flash clears.
void OBJ_CLOCK::StopTime() const {
  StartEffectSound(kSeTimeStop);
  nobra::StopSound(kSeRumble);
  SCREEN_QUAKE = {0, 0};
  gameMap.LoadBackgroundTexture(kTimeStopChipSet);
  gameMap.LoadChipTexture(kTimeStopChipSet);
  SaveData.byte(kSaveByteTimeStop) = 1;
  SCREEN_FADE = {kFadeFrames, kFadeFrames, kWhite, kWhiteClear, kFadeAdditive};
}
