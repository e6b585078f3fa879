// BOSS_MORVE's phase 7, the ending: light spreads from the ring's centre,
// sparkles gather toward it, the screen fades to white and the game is
// marked cleared, saved and handed to the last ending.
#include "bosses/morve/morve.h"
#include "bosses/morve/morve_parts.h"
#include "bosses/morve/morve_pieces.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "player/my_status.h"

using namespace morve;

namespace {

constexpr uint32_t kStandAside = 0x210000;  // no control and no contacts
constexpr int32_t kMusicSlot = 1;
constexpr float kEndingLightSize = 1000;
constexpr int32_t kRecordCleared = 8;
// Two hours of play.
constexpr uint64_t kRecordPlayFrames = 432000;
constexpr int32_t kSparkleFrames = 200;
constexpr int32_t kCameraFrames = 240;
constexpr float kCameraHeight = 1400;
constexpr int32_t kFadeFrame = 480;
constexpr int32_t kFadeFrames = 301;
constexpr uint32_t kFadeFrom = 0x00ffffff;
constexpr uint32_t kFadeTo = 0xffffffff;
constexpr int32_t kClearedFrame = 780;
constexpr int32_t kLastEnding = 6;

// The light that spreads from the ring's centre; none when the light band
// is full.
void StartEndingLight() {
  const uint32_t index = StartLightBandSprite(kDefLight);
  if (index == 0) return;
  nobra::Sprite& light = nobra::SpritePool[index];
  light.pos = {0, 0, kDepthLight};
  nobra::SetSpriteScale(light, nobra::Vec2{0, 0}, nobra::Vec2{1, 1}, nobra::Vec2{kEndingLightSize, kEndingLightSize});
  SetAdditive(light);
}

}  // namespace

void BOSS_MORVE::RunEnding() {
  const int32_t c = counter;
  if (c == 0) {
    PointCamera(CAMERA_VIEW.cameraX, CAMERA_VIEW.cameraY, -1);
    gamePlayer.scriptedInput = kStandAside;
    ForgetPieces(*this);
    state = kStanding;
    nobra::StopSound(kMusicSlot);
    StartEndingLight();
    if (SaveData.playFrames <= kRecordPlayFrames) GrantRecord(kRecordCleared);
  }
  if (c < kSparkleFrames) SpawnEndingSparkles(*this, c);
  if (c < kCameraFrames) {
    const float left = static_cast<float>(kCameraFrames - c);
    CAMERA_VIEW.screenOffsetY += (RingRadius() + 240 - CAMERA_VIEW.screenOffsetY) / left;
    CAMERA_TARGET.targetY += (kCameraHeight - CAMERA_TARGET.targetY) / left;
  }
  PulseEndingSparkles(*this, c);
  if (c == kFadeFrame) SCREEN_FADE = {kFadeFrames, kFadeFrames, kFadeFrom, kFadeTo, 1};
  if (c == kClearedFrame) {
    StartEffectSound(kSeSave);
    SaveData.byte(kSaveByteGameCleared) = 1;
    endingRequest = kLastEnding;
    if (currentArchive >= 0 && currentArchive < kArchiveSlotCount)
      SaveManager.slots[static_cast<size_t>(currentArchive)].byte(kSaveByteGameCleared) = 1;
    WriteAllSaves(SaveManager);
  }
}
