/*
 * Runs a story figure along two strands. Until its saved flag is set, RunFirstSight plays a timed
 * scene on life, with the player's input held, a camera pan and a talk. Beside it, state 0 waits
 * and sheds auras until the player touches the figure, and state 1 fades it and leaves a segment;
 * counter is the aura clock first and the fade clock after.
 */
#include "guardians/characters/demon.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "guardians/characters/character_parts.h"
#include "player/my_status.h"

namespace {

constexpr float kSightHeight = 1000;
constexpr float kTouchX = 40;
constexpr float kTouchY = 30;
constexpr float kCameraY = 320;
constexpr int32_t kPanFrames = 120;
constexpr int32_t kTalkFrame = 120;
constexpr int32_t kFreeFrame = 240;
constexpr int32_t kAuraPeriod = 8;
constexpr int32_t kFadeFrames = 60;
constexpr float kSegmentTileX = 5;
constexpr float kSegmentTileY = 3;
constexpr int32_t kPortrait = 7;
constexpr float kSpeakerHeight = 300;
constexpr nobra::ColorRGBA kAuraFrom{1, 64 / 255.0f, 64 / 255.0f, 1};
constexpr nobra::ColorRGBA kAuraTo{1, 64 / 255.0f, 64 / 255.0f, 0};

}  // namespace

void DefineDeamonSprite() { DefineCharacterSprite({kDefDeamon, 860, 240, 80, 80, 40, 50, 20}); }

ENE_DEAMON::ENE_DEAMON(float tileX, float tileY) : OBJ_STATUS(0) {
  DefineDeamonSprite();
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  halfWidth = halfHeight = 40;
  StartCharacterSprite(*this, kDefDeamon);
}

ENE_DEAMON::~ENE_DEAMON() {
  // A room left during the first sight must not leave the player locked.
  if (holdsButtons_ && gamePlayer.scriptedInput == kScriptedButtons) gamePlayer.scriptedInput = 0;
}

void ENE_DEAMON::Update() {
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  own.pos = {at.screenX, at.screenY, 0.6f};
  SetSpriteAngle(own, at.angle);
  const float dx = WrapDeltaX(x, gamePlayer.x);
  own.scale = {dx > 0 ? at.scale : -at.scale, at.scale};

  if (!SaveData.byte(kSaveByteDeamonSeen)) RunFirstSight(dx);

  if (state == 0) {
    counter += 1;
    if (std::fabs(dx) < kTouchX && std::fabs(y - gamePlayer.y) < kTouchY) {
      state = 1;
      BeginCharacterTalk(*this, {"d2.sty", kPortrait, kSpeakerHeight}, dx);
      // Set to 0 before both tests below, so the touching frame sheds one last aura and also
      // starts the fade.
      counter = 0;
    }
    if (counter % kAuraPeriod == 0) SpawnCharacterAura(mainSprite, kAuraFrom, kAuraTo);
  }
  if (state == 1) {
    if (counter == 0) nobra::FadeSpriteAlpha(own, kFadeFrames, 1, 0);
    // True only once, since counter keeps rising past it.
    if (counter == kFadeFrames) {
      SaveData.byte(kSaveByteDeamonTouched) = 1;
      LeaveSegment(kSegmentTileX, kSegmentTileY, kDeamonSegment);
    }
    counter += 1;
  }
}

// The timer runs in `life`; the talk freezes the world, and the timer with it.
void ENE_DEAMON::RunFirstSight(float dx) {
  // Setting 1 here lets the same call take the opening step below.
  if (life == 0 && std::fabs(y - gamePlayer.y) < kSightHeight) life = 1;
  if (life == 0) return;
  if (life == 1) {
    gamePlayer.scriptedInput = kScriptedButtons;
    holdsButtons_ = true;
    // The pan takes 120 frames, so the camera is about to arrive when the talk starts at 120.
    CAMERA_TARGET = {x, kCameraY, kPanFrames};
  }
  if (life == kTalkFrame) BeginCharacterTalk(*this, {"d1.sty", kPortrait, kSpeakerHeight}, dx);
  // This is the first timer step after the talk, so the camera turns back only once the talk has
  // closed.
  if (life == kTalkFrame + 1) CAMERA_TARGET = {gamePlayer.x, gamePlayer.y, kPanFrames};
  if (life == kFreeFrame) {
    gamePlayer.scriptedInput = 0;
    holdsButtons_ = false;
    // Set only at the end: a scene cut short by leaving the room leaves the flag clear.
    SaveData.byte(kSaveByteDeamonSeen) = 1;
  }
  life += 1;
}
