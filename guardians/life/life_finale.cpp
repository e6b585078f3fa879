/*
 * Plays a scripted scene: a figure appears near the player, talks and lets him go, and later the
 * screen picture is torn into strips before he is sent to another room. The script position is
 * counter; RunStep handles single steps by name and passes ranges of steps to RunWalk and RunTear,
 * which act when counter equals a given step. A save byte records how far the scene has come, so
 * the constructor can resume it. The player's input, the screen capture and the strip sprites are
 * taken along the way and given back by the destructor.
 */
#include "guardians/life/life_finale.h"

#include <cmath>
#include <cstdlib>

#include "core/resources/texture_slots.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr int kSaveByteLifeFinaleStage = 85;

// The figure's pictures, cut from the enemy sheet while the room lives.
struct FigureCut {
  int32_t def;
  float x, y, w, h;
  uint32_t flags;
};
constexpr int32_t kDefStanding = 370;
constexpr int32_t kDefTurning = 374;
constexpr int32_t kDefStandingMirrored = 376;
constexpr int32_t kDefStepMirrored = 378;
constexpr int32_t kDefStrideMirrored = 379;
constexpr FigureCut kFigureCuts[] = {
    {kDefStanding, 160, 400, 80, 80, 0},
    {kDefTurning, 760, 560, 60, 80, 0},
    {kDefStandingMirrored, 160, 400, 80, 80, nobra::kMirrorU},
    {kDefStepMirrored, 680, 560, 40, 80, nobra::kMirrorU},
    {kDefStrideMirrored, 720, 560, 40, 80, nobra::kMirrorU},
};
constexpr float kFigureHitRadius = 15;
constexpr float kFigureDepth = 0.6f;

// The pictures of the walk, by step.
struct WalkFrame {
  int32_t step;
  int32_t def;
};
// The first four turn the figure round and the last four lead back to the standing picture; the
// one set at 2026 holds until 2130, across the talk at 2092. Only pictures change: x and y stay as
// they are.
constexpr WalkFrame kWalkFrames[] = {
    {2008, kDefTurning},        {2014, kDefStandingMirrored}, {2020, kDefStrideMirrored}, {2026, kDefStepMirrored},
    {2130, kDefStrideMirrored}, {2136, kDefStandingMirrored}, {2142, kDefTurning},        {2148, kDefStanding},
};

// Steps.
constexpr int32_t kHidden = 0;
// RunStep and Update compare these by range as well as by value, so their order matters, and a new
// step has to fall inside the range that is meant to run it.
constexpr int32_t kFirstTalk = 500;
constexpr int32_t kAppear = 1000;
constexpr int32_t kSecondTalk = 1120;
constexpr int32_t kWalkFirst = 2000;
constexpr int32_t kWalkTalk = 2092;
constexpr int32_t kWalkBackToPlayer = 2093;
constexpr int32_t kWalkLast = 2153;
constexpr int32_t kFree = 5000;
constexpr int32_t kAtRift = 6000;
constexpr int32_t kTearSetUp = 8000;
constexpr int32_t kTearFirst = 9000;
constexpr int32_t kTearSpin = 9090;
constexpr int32_t kTearWhite = 9100;
constexpr int32_t kTearInvert = 9110;
constexpr int32_t kTearStop = 9130;
constexpr int32_t kTearApart = 9160;
constexpr int32_t kTearClear = 9200;
constexpr int32_t kTearCameraBack = 9280;
constexpr int32_t kLastTalk = 9281;
constexpr int32_t kGrant = 9311;
constexpr int32_t kLeave = 9312;

constexpr float kEventReach = 160;
constexpr float kZoneTop = 240;
constexpr float kZoneBottom = 640;
constexpr float kFreeZoneRight = 920;
constexpr float kRiftX = 510;
constexpr float kRiftY = 450;
constexpr float kRiftReach = 30;

constexpr int32_t kPortraitFirstTalk = 16;
constexpr int32_t kPortraitFigure = 2;
constexpr int32_t kItemMorvetalna = 51;
constexpr int32_t kTargetRoom = 700;
constexpr float kTargetX = 340;
constexpr float kTargetY = 206;

constexpr uint32_t kWordFigure = 0x430004;
constexpr int32_t kSeTear = 34;
constexpr int32_t kSeApart = 12;

constexpr int32_t kDefTearBack = 348;
constexpr int32_t kDefRiftRing = 309;
constexpr int32_t kDefRiftSpark = 307;
constexpr int32_t kRiftRingPeriod = 8;
constexpr int32_t kRiftRingFrames = 32;
constexpr int32_t kRiftSparkFrames = 120;

constexpr ColorRGBA kBlack{0, 0, 0, 1};
constexpr ColorRGBA kWhite{1, 1, 1, 1};
constexpr ColorRGBA kClearWhite{1, 1, 1, 0};
constexpr ColorRGBA kClearBlack{0, 0, 0, 0};

void CutFigure(const FigureCut& cut) {
  // CurrentPos is shared: here it gives DefineSprite the cut's corner in the sheet, while
  // InitSpriteAt takes a place on the screen from it. It must be set anew before each such call.
  nobra::CurrentPos = {cut.x, cut.y, 0};
  nobra::DefineSprite(cut.def, kSlotEnemy, cut.w, cut.h, cut.flags);
  nobra::SetSpriteDefPivot(cut.w / 2, cut.h / 2, cut.def);
  nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(cut.def)];
  // Each cut gets the same reach whatever its width, so changing the picture does not change what
  // touches the figure.
  d.hitRadius = kFigureHitRadius;
  d.capsuleHalfLen = kFigureHitRadius;
}

// Strip i's rank from the middle: 1 for the middle pair, 40 for the edges.
float StripRank(int32_t i) { return std::fabs(ENE_LIFEGAME2::StripOffset(i)) / 4; }

int32_t StripSprite(int32_t i) { return kLifeTearFirstSprite + i; }

}  // namespace

// No strip gets 0: strips 39 and 40 get -4 and 4, the outermost -160 and 160. Used as a pivot,
// this puts the turning point of most strips outside the strip itself.
float ENE_LIFEGAME2::StripOffset(int32_t i) { return static_cast<float>(i < 40 ? 4 * (i - 40) : 4 * (i - 39)); }

// Adding the pivot back puts the strip's left edge at 8 * i: strip 0 stands at -160 with pivot
// -160, so its edge is at 0 and the untouched picture looks whole.
float ENE_LIFEGAME2::StripStartX(int32_t i) { return static_cast<float>(8 * i) + StripOffset(i); }

void DefineLifeFinaleSprites() {
  for (const FigureCut& cut : kFigureCuts) CutFigure(cut);
}

ENE_LIFEGAME2::ENE_LIFEGAME2(float tileX, float tileY, ObjRef boardRef) : OBJ_STATUS(1), board(boardRef) {
  // Has to come first, since the sprite below is started on one of these pictures.
  DefineLifeFinaleSprites();
  x = tileX * 40 + 20;
  y = tileY * 40 + 20;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  StartSpriteOnRing(mainSprite, kDefStanding, kWordFigure, x, y, kFigureDepth);
  const uint8_t stage = SaveData.byte(kSaveByteLifeFinaleStage);
  nobra::SpritePool[mainSprite].color.a = stage != 0 ? 1.0f : 0.0f;
  // Stage 1 resumes with the player free and stage 2 with the wait at the rift; any other value
  // starts from the beginning.
  counter = stage == 1 ? kFree : stage == 2 ? kAtRift : kHidden;
}

ENE_LIFEGAME2::~ENE_LIFEGAME2() {
  // The tear never hands input back itself, so leaving the room is what frees the player after it.
  gamePlayer.scriptedInput = 0;
  captureTarget = 0;
  for (int32_t i = kLifeTearFirstSprite; i < kLifeTearFirstSprite + 100; ++i) nobra::FreeSprite(i);
}

void ENE_LIFEGAME2::Update() {
  const float dx = WrapDeltaX(x, gamePlayer.x);
  const float px = WrapIntoRing(gamePlayer.x, static_cast<float>(RingCircumference()));
  RunStep(dx, px);
  // Held in the air while the picture tears.
  if (counter >= kTearSetUp) gamePlayer.velocityY = -1.0f;
  SpawnRift();
  // Here life is the clock of the rift's rings; counter would not do, as it stands still while a
  // step waits.
  life += 1;
}

void ENE_LIFEGAME2::Talk(const char* script, int32_t portrait, float dx) const {
  STORY_TEXT.LoadStoryScript(script);
  // The x values 200 and 440 lie 120 either side of 320, the middle of the 640 wide picture, and
  // change places with the side the player is on.
  if (dx < 0)
    STORY_TEXT.BeginTalk(this, portrait, 200, 80, 440, 300, kTalkInteractive);
  else
    STORY_TEXT.BeginTalk(this, portrait, 440, 80, 200, 300, kTalkInteractive);
}

void ENE_LIFEGAME2::RunStep(float dx, float px) {
  const float py = gamePlayer.y;
  const bool inZone = py > kZoneTop && py < kZoneBottom;
  switch (counter) {
    case kHidden:
      if (std::fabs(dx) < kEventReach && inZone) {
        // Input is taken before the talk; the next step then waits until the player has landed and
        // stands still.
        gamePlayer.scriptedInput = kScriptedButtons;
        counter = kFirstTalk;
      }
      return;
    case kFirstTalk:
      if (gamePlayer.jumpState == kJumpReady && gamePlayer.animState == kAnimStand) {
        Talk("ex0.sty", kPortraitFirstTalk, dx);
        counter = kAppear;
      }
      return;
    case kAppear: {
      nobra::Sprite& s = nobra::SpritePool[mainSprite];
      nobra::SetSpriteColor(s, kWhite, 0);
      // Stretched in over 16 frames, facing the player.
      const float e = dx >= 0 ? 1.0f : -1.0f;
      const float k = RingScaleAt(y);
      // Width grows from 0 by k / 16 while height falls from 3 * k by k / 8, so both arrive after
      // 16 frames. A negative e mirrors the figure.
      nobra::SetSpriteScale(s, Vec2{0, 3 * k}, Vec2{e * k / 16, -k / 8}, Vec2{e * k, k});
      CAMERA_TARGET = {x + dx / 2, 580, 120};
      counter += 1;
      return;
    }
    case kSecondTalk:
      Talk("ex1.sty", kPortraitFigure, dx);
      CAMERA_TARGET.panFrames = -1;
      counter = kWalkFirst;
      return;
    case kFree:
      if (px < kFreeZoneRight && inZone) {
        Talk("ex3.sty", kPortraitFigure, dx);
        SaveData.byte(kSaveByteLifeFinaleStage) = 2;
        counter = kAtRift;
      }
      return;
    case kAtRift:
      if (std::fabs(WrapDeltaX(kRiftX, gamePlayer.x)) < kRiftReach && std::fabs(kRiftY - py) < kRiftReach) {
        gamePlayer.scriptedInput = kScriptedButtons | kScriptedKeepPicture;
        counter = kTearSetUp;
      }
      return;
    case kTearSetUp:
      // Stays set until the destructor clears it, as the strips are cut from the screen copy.
      captureTarget = 1;
      SetUpTear();
      // Both the countdown and the save byte are cleared, so a running collapse does not go on
      // during the tear.
      escapeCountdown = 0;
      SaveData.byte(kSaveByteCollapseActive) = 0;
      counter = kTearFirst;
      return;
    default:
      break;
  }
  // Steps 1001 to 1119 only count, leaving time for the figure to unfold before it speaks.
  if (counter > kAppear && counter < kSecondTalk) {
    counter += 1;
  } else if (counter >= kWalkFirst && counter <= kWalkLast) {
    RunWalk(dx);
  } else if (counter >= kTearFirst && counter <= kLeave) {
    RunTear();
  }
}

void ENE_LIFEGAME2::RunWalk(float dx) {
  const int32_t step = counter;
  // The 93 matches the steps up to kWalkBackToPlayer, and the 60 given there matches those up to
  // kWalkLast.
  if (step == kWalkFirst) CAMERA_TARGET = {520, 480, 93};
  for (WalkFrame f : kWalkFrames)
    if (f.step == step) nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), f.def);
  if (step == kWalkTalk) {
    Talk("ex2.sty", kPortraitFigure, dx);
    // Saved while the player is still held, so from here on a new visit finds the figure already
    // visible and skips to kFree.
    SaveData.byte(kSaveByteLifeFinaleStage) = 1;
  }
  if (step == kWalkBackToPlayer) CAMERA_TARGET = {gamePlayer.x, gamePlayer.y, 60};
  if (step == kWalkLast) {
    gamePlayer.scriptedInput = 0;
    counter = kFree;
    // Leaves before the increment: 5001 matches no case and no range, so the scene would stop
    // there.
    return;
  }
  counter += 1;
}

void ENE_LIFEGAME2::SetUpTear() const {
  for (int32_t i = 0; i < kLifeTearStrips; ++i) {
    const int32_t def = kLifeTearFirstDef + i;
    nobra::CurrentPos = {static_cast<float>(8 * i), 0, 0};
    nobra::DefineSprite(def, kSlotScreenCopy, 8, 480, 0);
    nobra::SetSpriteDefPivot(StripOffset(i), 240, def);
    nobra::CurrentPos = {StripStartX(i), 240, 0.5f};
    nobra::InitSpriteAt(StripSprite(i), def, 0, 1);
  }
  // Lies behind the strips, at depth 0.6 against their 0.5, and shows wherever they narrow or
  // part.
  nobra::CurrentPos = {320, 240, kFigureDepth};
  nobra::InitSpriteAt(kLifeTearBackSprite, kDefTearBack, 0, 1);
  nobra::SetSpriteScaleAt(kLifeTearBackSprite, Vec2{160, 160});
  nobra::SetSpriteColorAt(kLifeTearBackSprite, kBlack, 0);
}

void ENE_LIFEGAME2::RunTear() {
  // Single events fire on equality, so counter must pass through each value; a jump would drop
  // whatever starts at the skipped steps.
  const int32_t step = counter;
  if (step == kTearFirst) {
    // Narrows each strip from 8 pixels to 1. It takes rank + 20 frames, 21 for the middle pair and
    // 60 at the edges, so all are done well before the spin at 9090.
    for (int32_t i = 0; i < kLifeTearStrips; ++i)
      nobra::SetSpriteScaleAt(StripSprite(i), Vec2{1, 1}, Vec2{-0.875f / (StripRank(i) + 20), 0}, Vec2{0.125f, 1});
    StartEffectSound(kSeTear);
  }
  // Forty frames at pi / 40, until kTearStop clears the spin, make exactly half a turn.
  if (step == kTearSpin)
    for (int32_t i = 0; i < kLifeTearStrips; ++i) nobra::SpritePool[StripSprite(i)].spin = kPi / 40;
  if (step > kTearSpin && step < kTearStop) {
    // 2 (1 + ... + 39) / 1560 = 1: each strip ends where its mirror strip
    // began.
    const float t = static_cast<float>(step - kTearSpin);
    // The speed grows with t, so the swap starts gently: strip 0 has 952 pixels to cover and goes
    // from about 1.2 a frame to 47.6.
    for (int32_t i = 0; i < kLifeTearStrips; ++i)
      nobra::SpritePool[StripSprite(i)].vel = {(StripStartX(79 - i) - StripStartX(i)) * 2 * t / 1560, 0, 0};
  }
  // Takes 20 frames, so the strips switch to inverted blending when the back is halfway to white.
  if (step == kTearWhite) nobra::SetSpriteColorAt(kLifeTearBackSprite, kBlack, 20, kWhite);
  if (step == kTearInvert) {
    // What lies behind a strip times one minus its colour: over white, the
    // picture inverted.
    for (int32_t i = 0; i < kLifeTearStrips; ++i) {
      nobra::Sprite& s = nobra::SpritePool[StripSprite(i)];
      s.srcBlend = nobra::kBlendZero;
      s.dstBlend = nobra::kBlendInvSrcColor;
    }
  }
  if (step == kTearStop) {
    for (int32_t i = 0; i < kLifeTearStrips; ++i) {
      nobra::Sprite& s = nobra::SpritePool[StripSprite(i)];
      s.vel = {0, 0, 0};
      s.spin = 0;
      // Widens at twice the narrowing rate: about 11 frames in the middle and 30 at the edges,
      // just in time for kTearApart.
      nobra::SetSpriteScale(s, Vec2{0.125f, 1}, Vec2{1.75f / (StripRank(i) + 20), 0}, Vec2{1, 1});
    }
    StartEffectSound(kSeTear);
  }
  if (step == kTearApart) StartEffectSound(kSeApart);
  if (step >= kTearApart && step < kTearApart + 40) {
    // Pairs from the middle outward; the half turn points the speeds up
    // and down.
    const int32_t k = step - kTearApart;
    nobra::Sprite& lower = nobra::SpritePool[StripSprite(39 - k)];
    // Slowing by 1 a frame from 34 carries a strip over 500 pixels, more than the 480 it needs to
    // leave the screen. Its partner gets the opposite signs.
    lower.speed = 34;
    lower.speedDelta = -1;
    lower.speedTarget = 0;
    nobra::Sprite& upper = nobra::SpritePool[StripSprite(40 + k)];
    upper.speed = -34;
    upper.speedDelta = 1;
    upper.speedTarget = 0;
  }
  // The last pair was released one step earlier; the white now clears over 40 frames and uncovers
  // the room.
  if (step == kTearClear) nobra::SetSpriteColorAt(kLifeTearBackSprite, kWhite, 40, kClearWhite);
  if (step == kTearCameraBack) CAMERA_TARGET = {x, y, -1};
  if (step == kLastTalk) {
    STORY_TEXT.LoadStoryScript("ex4.sty");
    STORY_TEXT.BeginTalk(this, kPortraitFigure, 320, 80, 320, 120, kTalkInteractive);
  }
  if (step == kGrant) {
    OpenItemWindow(kItemMorvetalna);
    SaveData.byte(kSaveByteLifegame2Done) = 1;
    SaveData.byte(kSaveByteEquipMorvetalna) = 1;
  }
  if (step == kLeave) {
    SaveData.byte(kSaveByteTimeStop) = 0;
    CAMERA_TARGET.panFrames = 0;
    ROOM_CHANGE = {kRoomChangeFrames, kTargetRoom, kTargetX, kTargetY};
  }
  // After kLeave this gives 9313, beyond the range RunStep passes on, so the item and the room
  // change are each given once.
  counter += 1;
}

void ENE_LIFEGAME2::SpawnRift() const {
  const float s = RingScaleAt(kRiftY);
  if (life % kRiftRingPeriod == 0) {
    if (nobra::Sprite* ring = SpawnRingEffect(kRiftRingFrames, kDefRiftRing, kRiftX, kRiftY, 0.99f)) {
      // Grows from 4 * s to about 16.8 * s in its 32 frames, so the fade ends the ring long before
      // the limit of 40 * s.
      nobra::SetSpriteScale(*ring, Vec2{4 * s, 4 * s}, Vec2{0.4f * s, 0.4f * s}, Vec2{40 * s, 40 * s});
      nobra::SetSpriteColor(*ring, kBlack, kRiftRingFrames, kClearBlack);
    }
  }
  nobra::Sprite* spark = SpawnRingEffect(kRiftSparkFrames, kDefRiftSpark, kRiftX, kRiftY, 0.98f);
  if (!spark) return;
  const float size = (RandUnit() * 4 + 1) * s * 0.6f;
  spark->scale = {size, size};
  SetSpriteAngle(*spark, RandUnit() * kTwoPi);
  const float speed = RandUnit() * 4 * s;
  spark->speed = speed;
  spark->speedDelta = speed / -40;
  // The speed falls to 0 after 40 frames and then reverses, reaching about twice its first size
  // backward by frame 120. Sparks thus fly out and are drawn back, while vel adds a steady drift.
  spark->speedTarget = -4 * speed;
  const float phi = RandUnit() * kTwoPi;
  const float drift = RandUnit() + 2;
  spark->vel = {std::sin(phi) * drift, std::cos(phi) * drift, 0};
  nobra::FadeSpriteAlpha(*spark, kRiftSparkFrames, 1, 0);
  SetAdditive(*spark);
}
