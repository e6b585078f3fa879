#include "rooms/final/final_battle.h"

#include <cmath>

#include "bosses/morve/morve.h"
#include "bosses/nem/nem.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "objects/obj_exfloor.h"
#include "player/my_status.h"

namespace {

constexpr int kBattleMap = 713;

// Stage 0: the floors seen at this height are told to stop (and take one
// more step, to 4200).
constexpr float kFloorsTop = 4220;

// Stage 1.
constexpr int32_t kLiftFrames = 300;
constexpr float kLiftSlowing = 15;
constexpr int32_t kNemFrame = 360;
constexpr int32_t kCameraHoldFrame = 420;
constexpr int32_t kTalkFrame = 440;
constexpr int32_t kCameraBackFrame = 441;
constexpr int32_t kFightFrame = 470;
constexpr float kCameraLead = 100;
constexpr int32_t kCameraPanFrames = 120;
constexpr int32_t kCameraReturnFrames = 30;

// Stage 3.
constexpr int32_t kSecondTalkFrame = 180;
constexpr int32_t kWideningStep = 2;
constexpr float kTwoPiAsStored = 6.2831855f;

constexpr float kPullDivisor = 900000;

constexpr int32_t kTalkPortrait = 4;
constexpr float kTalkPlayerX = 320;
constexpr float kTalkPlayerY = 60;
constexpr float kTalkSpeakerLeft = 440;
constexpr float kTalkSpeakerRight = 200;
constexpr float kTalkSpeakerY = 220;

uint8_t& Stage() { return SaveData.byte(kSaveByteFinalFightStage); }

bool FacingLeft() { return gamePlayer.moveFlags & kMoveFacingLeft; }

}  // namespace

void CTLSTAGE_712::BeginBattleTalk(const char* script, const OBJ_STATUS& speaker) {
  STORY_TEXT.LoadStoryScript(script);
  STORY_TEXT.BeginTalk(&speaker, kTalkPortrait, kTalkPlayerX, kTalkPlayerY,
                       FacingLeft() ? kTalkSpeakerLeft : kTalkSpeakerRight, kTalkSpeakerY, kTalkInteractive);
}

void CTLSTAGE_712::Update() {
  MY_STATUS& p = gamePlayer;
  // A dash's own count is left to run out; then the blue trail is back.
  if (p.afterimageFrames == 0) {
    p.afterimageFrames = -1;
    p.afterimageColor = kAfterimageBlue;
  }
  p.lookDown = 0;
  if (Stage() == 0) {
    WatchTheFloors();
  } else {
    if (Stage() == 1) RunStage1();
    if (Stage() == 3) RunStage3();
    if (Stage() == 4) state = 1;
    if (Stage() == 5) state = 0;
  }
  if (state == 1) {
    const float d = kPullHeight - p.y;
    p.pushY = std::fabs(d) * d / kPullDivisor;
  }
}

void CTLSTAGE_712::WatchTheFloors() {
  for (const ObjRef& ref : floors) {
    const OBJ_STATUS* floor = ref.get();
    if (!floor || floor->y > kFloorsTop || floor->state != kExFloorMoving) continue;
    for (const ObjRef& other : floors)
      if (OBJ_STATUS* f = other.get()) f->state = kExFloorStop;
    Stage() = 1;
    return;
  }
}

void CTLSTAGE_712::RunStage1() {
  MY_STATUS& p = gamePlayer;
  const int32_t t = counter;
  if (t < kLiftFrames) p.pushY = -static_cast<float>(kLiftFrames - t) / kLiftSlowing;
  if (t == kLiftFrames) {
    p.pushY = 0;
    // The battle map replaces the room's in the running world: nothing is
    // cleared and no set-up runs. Without it the fight has no ground to
    // stand on: the frame ends in the error scene, as a room change to a
    // room whose map is missing does.
    if (!gameMap.LoadRoom(kBattleMap)) errorFlag = 1;
    for (const ObjRef& ref : floors)
      if (OBJ_STATUS* f = ref.get()) f->alive = 0;
    CAMERA_TARGET = {FacingLeft() ? p.x - kCameraLead : p.x + kCameraLead, p.y, kCameraPanFrames};
    state = 1;
  }
  if (t == kNemFrame) SpawnObject<BOSS_NEM>();
  if (t == kCameraHoldFrame) CAMERA_TARGET.panFrames = -1;
  if (t == kTalkFrame) BeginBattleTalk("b71.sty", *this);
  if (t == kCameraBackFrame) CAMERA_TARGET = {p.x, p.y, kCameraReturnFrames};
  if (t == kFightFrame) {
    p.scriptedInput = 0;
    Stage() = 2;
    counter = -1;
  }
  counter += 1;
}

void CTLSTAGE_712::RunStage3() {
  MY_STATUS& p = gamePlayer;
  const int32_t t = counter;
  if (t < kWideningFrames) {
    // Only the ring's size grows: columns, chips and the other objects keep
    // theirs, and the player keeps his angle.
    const int32_t c = gameMap.circumference;
    gameMap.circumference = c + kWideningStep;
    gameMap.radius = static_cast<float>(c + kWideningStep) / kTwoPiAsStored;
    if (c != 0) p.x = static_cast<float>(c + kWideningStep) * (p.x / static_cast<float>(c));
  }
  if (t == kSecondTalkFrame) BeginBattleTalk("b72.sty", *this);
  if (t == kWideningFrames) {
    state = 0;
    p.scriptedInput = kScriptedButtons;
    SpawnObject<BOSS_MORVE>();
  }
  counter += 1;
}
