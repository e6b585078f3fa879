#include "objects/obj_collapse.h"

#include <cmath>

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/blockchip_obj.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr float kQuakeAmplitude = 3;
constexpr float kDebrisChance = 0.01f;
constexpr uint32_t kSolid = CHIP_PLAYER;

constexpr uint32_t kWhiteClear = 0x00ffffff;
constexpr uint32_t kWhite = 0xffffffff;
constexpr int32_t kFadeAdditive = 1;
constexpr int32_t kFailureFadeFrames = 30;
constexpr int32_t kFailureEnd = 30;
constexpr int32_t kFinalFadeFrames = 121;

// Rooms of the escape route are entered above their first row; the player
// then floats up into view.
constexpr float kFlightArrivalX = 20;
constexpr float kFlightArrivalY = -34;

// The pickups whose absence the escape's records reward.
constexpr int32_t kDashPickups[] = {21, 22, 23};
constexpr int32_t kFewPickupsMost = 7;
constexpr int kRecordFastEscape = 7;
constexpr int kRecordNoDash = 9;
constexpr int kRecordFewPickups = 19;
constexpr uint64_t kFastEscapeFrames = 216000;  // an hour of play

// Each room of the flight holds the camera on a point and slides it a pixel
// a frame; 180 frames on the next room is asked for. The last leg ends the
// game instead.
struct FlightLeg {
  int32_t start;
  float x, y;
  float dx, dy;
  int32_t nextRoom;
};
constexpr FlightLeg kFlightLegs[] = {
    {kEscapeStepRoom201, 420, 580, 0, 1, 409},
    {kEscapeStepRoom409, 540, 460, 1, 0, 313},
    {kEscapeStepRoom313, 1020, 360, -1, 0, 103},
    {kEscapeStepRoom103, 980, 980, 0, -1, 0},
};
constexpr int32_t kLegLength = 1000;
constexpr int32_t kLegRoomChange = 180;
constexpr int32_t kLastLegRise = 120;  // from here the camera climbs three times as fast
constexpr int32_t kLastLegFade = 180;
constexpr int32_t kLastLegEnd = 300;

constexpr int32_t kSeBeam = 12;
constexpr int32_t kDefRing = 309;
constexpr int32_t kDefRay = 304;
constexpr int32_t kDefBeamParticle = 306;
constexpr float kWarpDepth = 0.6f;
constexpr int32_t kRingFrames = 20;
constexpr int32_t kRayFrames = 32;
constexpr int32_t kRays = 8;
constexpr int32_t kBeamAnchorFrames = 300;
constexpr int32_t kBeamParticles = 256;
constexpr int32_t kBeamParticleFrames = 180;

// End warp script steps.
constexpr float kTimeStopReach = 30;
constexpr float kExitReach = 80;
constexpr float kExitBelowY = 1360;
constexpr float kExitWalkToX = 980;
constexpr float kExitJumpFromY = 1870;
constexpr int32_t kStepHold = 1;
constexpr int32_t kStepSettle = 2;
constexpr int32_t kStepFaceRight = 60;
constexpr int32_t kStepFaceBack = 180;
constexpr int32_t kStepWalk = 210;
constexpr int32_t kStepFloat = 260;
constexpr int32_t kStepBeam = 264;
constexpr int32_t kStepLeave = 500;
constexpr int32_t kTimeStopShrink = 240;
constexpr int32_t kTimeStopFade = 330;
constexpr int32_t kTimeStopEnd = 359;
constexpr int32_t kTimeStopShrinkFrames = 30;
constexpr uint32_t kHoldPicture = kScriptedButtons | kScriptedKeepPicture | kScriptedUntouchable;

// The buttons the scripted exit holds from a step on, until the next entry.
struct ExitPress {
  int32_t step;
  uint32_t buttons;
};
constexpr ExitPress kExitPresses[] = {
    {211, kButtonJump}, {222, kButtonLeft}, {234, 0}, {240, kButtonRight | kButtonJump}, {248, kButtonRight},
};

void FadeToWhite(int32_t frames) { SCREEN_FADE = {frames, frames, kWhiteClear, kWhite, kFadeAdditive}; }

void RequestFlightRoom(int32_t room) { ROOM_CHANGE = {kRoomChangeFrames, room, kFlightArrivalX, kFlightArrivalY}; }

// The escape is over: the game record, its archive slot and the records say
// so, and the files are written.
void EndEscape() {
  SaveData.setBytePair(kSaveByteCollapseSealed, 0);
  SaveData.byte(kSaveByteCollapseSurvived) = 1;
  if (currentArchive >= 0 && currentArchive < kArchiveSlotCount)
    SaveManager.slots[currentArchive].byte(kSaveByteCollapseSurvived) = 1;
  endingRequest = SaveData.byte(kSaveBytePowerOn) ? 3 : 2;
  if (SaveData.byte(kSaveByteRecordsDisabled) == 0) {
    bool dashTaken = false;
    for (int32_t i : kDashPickups) dashTaken |= SaveData.pickupTaken[i] != 0;
    if (!dashTaken) SaveManager.records[kRecordNoDash] = 1;
    int32_t taken = 0;
    for (uint8_t b : SaveData.pickupTaken) taken += b != 0 ? 1 : 0;
    if (taken <= kFewPickupsMost) SaveManager.records[kRecordFewPickups] = 1;
  }
  WriteAllSaves(SaveManager);
}

// The player lifted out in a beam: an invisible anchor flattened at his
// place carries a ring of particles streaming outward, and his picture
// narrows and stretches. The caller holds his picture (kScriptedKeepPicture)
// so that his own update leaves the stretch alone.
void StartEscapeBeam() {
  const RingPoint at = ProjectToRing(gamePlayer.x, gamePlayer.y);
  const float s = at.scale;
  int32_t anchor = 0;
  // Particles without their anchor would stand at the ring's centre: none
  // then.
  if (nobra::Sprite* a = SpawnEffect(kBeamAnchorFrames, &anchor)) {
    nobra::CurrentPos = {at.screenX, at.screenY, kWarpDepth};
    nobra::InitSprite(*a, kDefHitCircle, 0, 0);
    SetSpriteAngle(*a, at.angle);
    a->scale = {s, s / 4};
    for (int32_t k = 0; k < kBeamParticles; ++k) {
      const float theta = static_cast<float>(k) * kTwoPi / kBeamParticles;
      nobra::Sprite* p =
          SpawnChildEffect({.frames = kBeamParticleFrames,
                            .def = kDefBeamParticle,
                            .parent = static_cast<uint32_t>(anchor),
                            .local = {40 * std::sin(theta), 40 * std::cos(theta), 0.1f * std::cos(theta)},
                            .angle = theta,
                            .scale = {0.8f, 2},
                            .alpha = 1,
                            .fadeFrames = kBeamParticleFrames});
      if (!p) break;
      nobra::SetSpriteScale(*p, std::nullopt, nobra::Vec2{-1.0f / 1800, 2.0f / 45}, nobra::Vec2{0.1f, 6});
      p->speed = 15;
      p->speedDelta = -1;
      p->speedTarget = 0.5f;
    }
  }
  StartEffectSound(kSeBeam);
  nobra::SetSpriteScale(nobra::SpritePool[kPlayerPicture], nobra::Vec2{s, s}, nobra::Vec2{-s / 16, 3 * s / 16},
                        nobra::Vec2{0, 4 * s});
}

}  // namespace

OBJ_COLLAPSE::OBJ_COLLAPSE(uint32_t color) : debrisColor(color) {
  for (int32_t i = 0; i < gameMap.frontCount; ++i) {
    const MAP_CHIP& chip = gameMap.frontChips[static_cast<size_t>(i)];
    if ((chip.flags & kSolid) && chip.row > lowestSolidRow) lowestSolidRow = chip.row;
  }
  SCREEN_QUAKE = {kQuakeAmplitude, -1};
}

OBJ_COLLAPSE::~OBJ_COLLAPSE() {
  nobra::StopSound(kSeRumble);
  CAMERA_TARGET.panFrames = 0;
  SCREEN_QUAKE = {0, 0};
}

void OBJ_COLLAPSE::Update() {
  DropDebris();
  if (counter == 0) nobra::StartSound(kSeRumble, true, false);
  if (escapeSequenceStep == 0)
    RunCountdown();
  else if (escapeSequenceStep > 0)
    RunFlight();
  counter += 1;
}

// Solid chips with open air below them shed a piece now and then; the
// outermost solid row is the room's floor and sheds nothing.
void OBJ_COLLAPSE::DropDebris() {
  const MAP_DATA& map = gameMap;
  for (int32_t i = 0; i < map.frontCount; ++i) {
    const MAP_CHIP& chip = map.frontChips[static_cast<size_t>(i)];
    if (!(chip.flags & kSolid) || chip.row >= lowestSolidRow) continue;
    const int32_t below = map.grid[static_cast<size_t>(chip.column * kMapMaxRows + chip.row + 1)];
    if (below >= 0 && (map.frontChips[static_cast<size_t>(below)].flags & kSolid)) continue;
    if (RandUnit() >= kDebrisChance) continue;
    SpawnObject<BLOCKCHIP2_OBJ>(static_cast<float>(chip.column * 40 + 20), static_cast<float>(chip.row * 40 + 20),
                                debrisColor);
  }
}

// The failure comes once the talk it starts has been read: the talk freezes
// the world, so the fade and the ending follow in the updates after it.
void OBJ_COLLAPSE::RunCountdown() {
  if (life >= 1) {
    if (life == 1) FadeToWhite(kFailureFadeFrames);
    life += 1;
    if (life == kFailureEnd) {
      SaveData.setBytePair(kSaveByteCollapseSealed, 0);
      endingRequest = 1;
    }
  }
  if (escapeCountdown > 0) {
    escapeCountdown -= 1;
    if (escapeCountdown <= 0) {
      STORY_TEXT.LoadStoryScript("ed0.sty");
      STORY_TEXT.BeginTalk(this, 0, 320, 80, 320, 80, kTalkInteractive);
      life = 1;
    }
  }
}

void OBJ_COLLAPSE::RunFlight() {
  gamePlayer.velocityY = -1;
  int32_t& step = escapeSequenceStep;
  for (const FlightLeg& leg : kFlightLegs) {
    const int32_t t = step - leg.start;
    if (t < 0 || t >= kLegLength) continue;
    CameraTarget& cam = CAMERA_TARGET;
    if (t == 0) cam = {leg.x, leg.y, -1};
    const float rise = leg.nextRoom == 0 && t >= kLastLegRise ? 3 : 1;
    cam.targetX += leg.dx;
    cam.targetY += leg.dy * rise;
    if (leg.nextRoom != 0) {
      if (t == kLegRoomChange) RequestFlightRoom(leg.nextRoom);
    } else if (t == kLastLegFade) {
      FadeToWhite(kFinalFadeFrames);
    } else if (t == kLastLegEnd) {
      EndEscape();
    }
    break;
  }
  step += 1;
}

OBJ_ENDWARP::OBJ_ENDWARP(float tileX, float tileY) : OBJ_STATUS(1) {
  x = tileX * 40 + 20;
  y = tileY * 40 + 20;
  halfWidth = halfHeight = 10;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  StartSpriteOnRing(mainSprite, kDefHitCircle, kWordTouch, x, y, kWarpDepth);
  state = 1;
}

void OBJ_ENDWARP::Update() {
  Decorate();
  if (SaveData.byte(kSaveByteTimeStop))
    RunTimeStopExit();
  else
    RunScriptedExit();
  counter += 1;
}

// Dark and glowing rings swelling out every 8 frames, and eight faint rays
// turning round the warp every other frame.
void OBJ_ENDWARP::Decorate() {
  const nobra::Sprite& warp = nobra::SpritePool[mainSprite];
  const float m = warp.scale.x;
  if (counter % 8 == 0) {
    if (nobra::Sprite* dark = SpawnSpriteCopy(kRingFrames, mainSprite, kDefRing)) {
      dark->collisionWord = 0;
      dark->pos.z -= 0.01f;
      nobra::SetSpriteColor(*dark, {0, 0, 0, 1}, kRingFrames, nobra::ColorRGBA{0, 0, 0, 0});
      nobra::SetSpriteScale(*dark, nobra::Vec2{1.9f * m, 1.9f * m}, nobra::Vec2{0.2f * m, 0.2f * m},
                            nobra::Vec2{40 * m, 40 * m});
    }
    if (nobra::Sprite* glow = SpawnSpriteCopy(kRingFrames, mainSprite, kDefRing)) {
      glow->collisionWord = 0;
      glow->pos.z += 0.01f;
      nobra::FadeSpriteAlpha(*glow, kRingFrames, 0.5f, 0);
      SetAdditive(*glow);
      nobra::SetSpriteScale(*glow, nobra::Vec2{8 * m, 8 * m}, nobra::Vec2{0.5f * m, 0.5f * m},
                            nobra::Vec2{20 * m, 20 * m});
    }
  }
  if (counter % 2 != 0) return;
  for (int32_t k = 0; k < kRays; ++k) {
    const float angle = static_cast<float>(counter) * kTwoPi / 120 + static_cast<float>(k) * kTwoPi / kRays;
    nobra::Sprite* ray = SpawnChildEffect({.frames = kRayFrames,
                                           .def = kDefRay,
                                           .parent = mainSprite,
                                           .angle = angle,
                                           .scale = {2, 4},
                                           .alpha = 0.1f,
                                           .fadeFrames = 0});
    if (!ray) return;
    nobra::SetSpriteScale(*ray, std::nullopt, nobra::Vec2{1.0f / 32, -3.0f / 32}, nobra::Vec2{3, 1});
    ray->speed = -3.75f;
  }
}

// Whatever the escape time holds: the player standing on the warp is lifted
// out and the game ends in ending 5.
void OBJ_ENDWARP::RunTimeStopExit() {
  MY_STATUS& p = gamePlayer;
  int32_t& step = life;
  if (step == 0) {
    if (std::fabs(WrapDeltaX(x, p.x)) < kTimeStopReach && std::fabs(p.y - y) < kTimeStopReach) {
      p.scriptedInput = kHoldPicture;
      StartEscapeBeam();
      step = 1;
    }
    return;
  }
  p.velocityY = -1;
  if (step == kTimeStopShrink) {
    escapeCountdown = 0;
    nobra::Sprite& warp = nobra::SpritePool[mainSprite];
    const float s = warp.scale.x;
    nobra::SetSpriteScale(warp, nobra::Vec2{s, s}, nobra::Vec2{-s / kTimeStopShrinkFrames, -s / kTimeStopShrinkFrames},
                          nobra::Vec2{0, 0});
  }
  if (step == kTimeStopFade) FadeToWhite(kFailureFadeFrames);
  if (step == kTimeStopEnd) endingRequest = 5;
  step += 1;
}

// Reached in time, the warp takes the player over: he settles, looks about,
// walks to the middle of the floor, hops, and is lifted out to room 201.
void OBJ_ENDWARP::RunScriptedExit() {
  MY_STATUS& p = gamePlayer;
  int32_t& step = life;
  switch (step) {
    case 0:
      if (escapeCountdown > 0 && std::fabs(WrapDeltaX(x, p.x)) < kExitReach && p.y > kExitBelowY) {
        step = kStepHold;
        escapeSequenceStep = kEscapeStepExit;
        if (SaveData.byte(kSaveByteRecordsDisabled) == 0 && SaveData.playFrames <= kFastEscapeFrames)
          SaveManager.records[kRecordFastEscape] = 1;
      }
      return;
    case kStepHold:
      p.scriptedInput = kScriptedButtons;
      step = kStepSettle;
      return;
    case kStepSettle:
      if (p.jumpState == kJumpReady && p.animState == kAnimStand) step += 1;
      return;
    case kStepWalk: {
      const float d = WrapDeltaX(p.x, kExitWalkToX);
      const uint32_t direction = d < -3 ? kButtonLeft : d > 3 ? kButtonRight : 0;
      // Out of the bottom of the pit the warp stands in, if need be.
      const uint32_t jump = d > -100 && p.y >= kExitJumpFromY ? kButtonJump : 0;
      p.scriptedInput = kScriptedButtons | direction | jump;
      if (direction == 0 && p.jumpState == kJumpReady) step += 1;
      return;
    }
    default:
      break;
  }
  if (step == kStepFaceRight) p.moveFlags &= ~kMoveFacingLeft;
  if (step == kStepFaceBack && WrapDeltaX(p.x, kExitWalkToX) < 0) p.moveFlags |= kMoveFacingLeft;
  for (const ExitPress& press : kExitPresses)
    if (step == press.step) p.scriptedInput = kScriptedButtons | press.buttons;
  if (step == kStepBeam) {
    p.scriptedInput = kHoldPicture;
    StartEscapeBeam();
  }
  if (step >= kStepFloat) p.velocityY = -1;
  if (step == kStepLeave) {
    escapeCountdown = 0;
    ROOM_CHANGE = {kRoomChangeFrames, 201, kFlightArrivalX, kFlightArrivalY};
  }
  step += 1;
}
