// Scene 3: one frame of play.
#include "game/app/game_frame.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/room_change.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw.h"
#include "game/app/scenes.h"
#include "game/overlay/overlay_hooks.h"
#include "platform/gfx.h"
#include "player/my_status.h"

namespace {

constexpr uint32_t kFadeBlack = 0xFF000000;
constexpr float kFloatSpeed = -1.0f;
constexpr int32_t kDefScrollingTile = 506;
constexpr float kTileScroll = 0.01f;
constexpr uint16_t kRetryCountMax = 65535;

enum class ChangeStep { Continue, Failed };

// Where a room change cut the entry sequence short (a warp touched while the
// player floated in or hopped on arrival): the sequence goes on from this step
// after the load, so he still lands and gets his buttons back. Kept apart from
// ROOM_CHANGE, which every request overwrites whole. 0 when no entry is under
// way.
int32_t entryLeftAt = 0;

// The room-change timer's step of the frame.
ChangeStep RunRoomChange() {
  int32_t& t = ROOM_CHANGE.timer;
  if (t > 0) {
    if (t == kRoomChangeFrames) SCREEN_FADE = {kRoomChangeFrames, kRoomChangeFrames, 0, kFadeBlack, 0};
    t -= 1;
    // Frozen until the load; the frame's updates are skipped with it.
    worldFrozen = 1;
    if (t == 0) {
      if (!LoadRoomOfChange(RoomLoadPath::Leaving)) return ChangeStep::Failed;
      t = std::exchange(entryLeftAt, 0);
    }
  } else if (t < 0) {
    if (t == -1) {
      entryLeftAt = 0;
      if (!LoadRoomOfChange(RoomLoadPath::EnteringGame)) return ChangeStep::Failed;
    }
    if (t > kEntryArrivalFrame) gamePlayer.velocityY = kFloatSpeed;
    if (t == kEntryArrivalFrame) StartArrival();
    if (t == kEntryControlFrame) gamePlayer.scriptedInput = 0;
    // Inert below -45; it only must not wrap.
    if (t > std::numeric_limits<int32_t>::min()) t -= 1;
    // A warp may take the timer over during this frame.
    entryLeftAt = t >= kEntryControlFrame ? t : 0;
  }
  return ChangeStep::Continue;
}

void ScrollChipSet10Tile() {
  for (nobra::SpriteVertex& v : nobra::SpriteDefTable[kDefScrollingTile].vertices) {
    v.u += kTileScroll;
    v.v += kTileScroll;
  }
}

// A frame whose drawing the frame-skip rule drops: the sprites move on, the
// contact pass finds their shapes up to date, and the overlay and fade
// timers run, their draws dropped (the frame is never shown). The next drawn
// frame writes every vertex again.
void SkipDrawing() {
  if (!worldFrozen) {
    nobra::UpdateSprites();
    nobra::ComputeSpriteTransforms(nobra::kSpriteCount);
  }
  platform::gfx::setDrawsDropped(true);
  DrawGameOverlay(gamePlayer, false);
  DrawScreenFade(true, true);
  platform::gfx::setDrawsDropped(false);
}

}  // namespace

int32_t RunGameFrame() {
  soundOnceBits = 0;

  if (escapeSequenceStep == 0 && (buttonsPressed & (kButtonEsc | kButtonPause))) {
    sceneFrame = 0;
    pauseCursor = 0;
    return kScenePauseMenu;
  }
  if (endingRequest != 0) return kSceneEndingSetup;

  if (RunRoomChange() == ChangeStep::Failed) return kSceneErrorBox;

  if (!worldFrozen) {
    gamePlayer.Update();
    UpdateWorld();
    gameMap.UpdateChips();
  }

  if (gamePlayer.life <= 0) {
    gamePlayer.life = 0;
    sceneFrame = 0;
    if (SaveManager.retryCount != kRetryCountMax) SaveManager.retryCount += 1;
    return kSceneGameOver;
  }

  if (gameMap.loadedChipSet == kAdditiveChipSet) ScrollChipSet10Tile();

  if (drawThisFrame)
    DrawGameFrame();
  else
    SkipDrawing();

  // Objects may have frozen the world during the frame.
  if (!worldFrozen) RunContactPass();

  sceneFrame += 1;
  // Held at its top: wrapped, a forged play time would read as a fast finish.
  if (!worldFrozen && SaveData.playFrames != UINT64_MAX) SaveData.playFrames += 1;
  return errorFlag ? kSceneErrorBox : kSceneGameFrame;
}
