// The drawing of a game frame, by sprite index ranges (see engine/sprite.h)
// with the render-target passes of chip set 10 and of the darkness layer.
#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/world/session_globals.h"
#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "engine/text.h"
#include "game/app/game_frame.h"
#include "game/overlay/overlay_hooks.h"
#include "player/my_status.h"

namespace {

namespace gfx = platform::gfx;

// Colours are 0xAARRGGBB: the two 40 clears share one dark blue, with alpha 0 for the frame and
// 255 for the capture target.
constexpr uint32_t kFrameClear = 0x00000040;
constexpr uint32_t kCaptureClear = 0xFF000040;
// The same blue at alpha 128 of 255, so about half of what target 0 holds still shows through.
constexpr uint32_t kCaptureCover = 0x80000040;
constexpr uint32_t kDarknessClear = 0xFF000000;
constexpr uint32_t kDrawWorld = 1;
constexpr uint32_t kDrawBackgrounds = 2;
constexpr uint32_t kOffscreenSurface = 1;
constexpr nobra::TextRect kScreenRect = {0, 0, 640, 480};

// Inclusive index ranges drawn as [first, end).
constexpr int32_t kBackgroundsEnd = 6;  // sprites 1-5
// The ends are exclusive: the world is 6-6599, the front sprites 6600-6999, the lights 7001-7300
// and the screen layer 7302-7401. A sprite's index therefore decides when it is drawn.
constexpr int32_t kWorldFirst = 6;
constexpr int32_t kWorldEnd = 6600;
constexpr int32_t kFrontEnd = 7000;
constexpr int32_t kLightsFirst = 7001;
constexpr int32_t kLightsEnd = 7301;
constexpr int32_t kScreenLayerFirst = 7302;
constexpr int32_t kScreenLayerEnd = 7402;

// Index 1 exists only when the list holds at least two surfaces.
bool HasOffscreenSurface() { return nobra::Graphics.surfaces.size() > kOffscreenSurface; }

void Begin2DLinear() { nobra::Begin2D(gfx::kFilterLinear, gfx::kFilterLinear); }

// Clear, begin, and the capture target when one is asked for.
void BeginGameScene() {
  nobra::ClearTarget(gfx::kClearTarget | gfx::kClearZBuffer, kFrameClear, 1.0f, 0);
  nobra::BeginScene();
  // A nonzero captureTarget is also the index of the surface that receives the room; 0 means no
  // capture and leaves the frame on the normal target.
  if (captureTarget != 0) {
    if (static_cast<size_t>(captureTarget) < nobra::Graphics.surfaces.size())
      nobra::SetRenderTarget(static_cast<uint32_t>(captureTarget));
    nobra::SetViewportDepth(0, 1);
    nobra::ClearTarget(gfx::kClearTarget, kCaptureClear, 1.0f, 0);
  }
}

// Render target 1 made ready for a layer: cleared, 2D, full viewport.
void BeginOffscreenLayer(uint32_t clearColor) {
  if (HasOffscreenSurface()) nobra::SetRenderTarget(kOffscreenSurface);
  nobra::ClearTarget(gfx::kClearTarget | gfx::kClearZBuffer, clearColor, 1.0f, 0);
  Begin2DLinear();
  nobra::SetViewportDepth(0, 1);
  nobra::SetBlendPreset(0);
}

void EndAndPresent() {
  nobra::EndScene();
  // The device is reset by the engine when it is lost; Present never reports it.
  nobra::Present();
}

}  // namespace

void DrawRoomLayers() {
  if (gameMap.loadedChipSet == kAdditiveChipSet) {
    gfx::markLayer("target 1: back chips");
    // With this chip set darknessColor is the backdrop of the layer, behind the back chips and
    // lights, and not a fill as in the darkness pass below.
    BeginOffscreenLayer(darknessColor);
    gameMap.DrawBackChips();
    gfx::markLayer("target 1: lights");
    nobra::DrawSpritesMasked(kLightsFirst, kLightsEnd, kDrawWorld);
    // Target 1 is about to be read as a picture, so it must stop being the render target first.
    nobra::SetRenderTarget(0);
    Begin2DLinear();
    // Among the backgrounds is the picture that shows render target 1.
    gfx::markLayer("backgrounds");
    // Covers 1-6599 rather than 1-5, leaving the mask to pick out the backgrounds; the world pass
    // below goes over 6-6599 again with the other mask.
    nobra::DrawSpritesMasked(1, kWorldEnd, kDrawBackgrounds);
  } else {
    gfx::markLayer("backgrounds");
    nobra::DrawSpritesMasked(1, kBackgroundsEnd, kDrawBackgrounds);
    gfx::markLayer("back chips");
    gameMap.DrawBackChips();
  }

  if (SaveData.byte(kSaveByteRingBackground)) {
    gfx::markLayer("ring lines");
    DrawRingLines();
  }

  gfx::markLayer("world sprites");
  nobra::DrawSpritesMasked(kWorldFirst, kWorldEnd, kDrawWorld);
  gfx::markLayer("front chips");
  gameMap.DrawFrontChips();
  gfx::markLayer("front sprites");
  nobra::DrawSpritesMasked(kWorldEnd, kFrontEnd, kDrawWorld);

  if (captureTarget != 0) {
    gfx::markLayer("capture cover");
    // The cover and all that DrawGameFrame adds later (screen layer, overlay, fade) belong on
    // target 0, not in the captured picture.
    nobra::SetRenderTarget(0);
    nobra::SetBlendPreset(0);
    nobra::FillScreenRect(kScreenRect, kCaptureCover);
  }

  if (darknessOn) {
    gfx::markLayer("darkness");
    // This pass must stay last: with chip set 10 it overwrites target 1, which the backgrounds
    // have already shown by now. It only prepares the layer and then hands target 0 back to the
    // caller.
    BeginOffscreenLayer(kDarknessClear);
    nobra::FillScreenRect(kScreenRect, darknessColor);
    nobra::DrawSprites(kLightsFirst, kLightsEnd);
    nobra::SetRenderTarget(0);
  }
}

void DrawGameFrame() {
  gfx::markLayer("clear");
  BeginGameScene();
  nobra::SetBlendPreset(0);
  Begin2DLinear();
  nobra::depthSort = 1;
  // A frozen world keeps its sprites where they are, but their vertices are still written below.
  // SkipDrawing makes the same update for undrawn frames, so sprites advance once per game frame
  // either way.
  if (!worldFrozen) nobra::UpdateSprites();
  nobra::FillSpriteVertices(nobra::kSpriteCount);

  DrawRoomLayers();

  nobra::ResetViewTransform();
  gfx::markLayer("screen layer");
  nobra::DrawSprites(kScreenLayerFirst, kScreenLayerEnd);
  gfx::markLayer("overlay");
  DrawGameOverlay(gamePlayer, false);
  gfx::markLayer("fade");
  DrawScreenFade(true, true);
  EndAndPresent();
}

// Leaves out UpdateSprites, so nothing moves however often it is called. The pause menu and the
// game over add their own layers on top and then call EndScene and Present themselves.
void DrawPausedRoom() {
  BeginGameScene();
  nobra::SetBlendPreset(0);
  Begin2DLinear();
  nobra::depthSort = 1;
  nobra::FillSpriteVertices(nobra::kSpriteCount);

  DrawRoomLayers();

  nobra::ResetViewTransform();
  nobra::DrawSprites(kScreenLayerFirst, kScreenLayerEnd);
  DrawGameOverlay(gamePlayer, true);
  DrawScreenFade(false, true);
}
