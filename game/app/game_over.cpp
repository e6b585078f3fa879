// Scene 7: the game over over the still room, then a reload of the archive
// or the ending of a lost escape.
#include <algorithm>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/session_globals.h"
#include "engine/graphics.h"
#include "engine/text.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "game/overlay/overlay_hooks.h"

namespace {

// Tested for equality, so sceneFrame must land on it exactly. Double speed stops at 120: from 119
// a held ATTACK gives 121, and single steps follow up to 152.
constexpr int32_t kDecisionFrame = 152;
constexpr int32_t kFastFramesEnd = 120;  // ATTACK held runs these at double speed
constexpr int32_t kFadeLayerStart = 120;
constexpr int kByteCollapse = 81;
constexpr int kByteOneWayArea = 86;  // bit 0 caution shown, bit 1 saved there
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

struct Caption {
  const char* text;
  uint32_t layerColor;  // RGB of the fade layer
};

// The order of the tests matters: bit 0 of the one-way byte is looked at before the collapse byte,
// so SYSTEM COLLAPSED needs that bit clear.
Caption CaptionOf(const SAVE_DATA& data) {
  const uint8_t oneWay = data.byte(kByteOneWayArea);
  if ((oneWay & 1) && (oneWay & 2)) return {"REACT", kBlack};
  if (oneWay & 1) return {"ARCHIVE ERROR", kBlack};
  if (data.byte(kByteCollapse)) return {"SYSTEM COLLAPSED", kWhite};
  return {"SYSTEM FAILURE", kBlack};
}

// True sends the run to the ending, false to a reload. Bit 0 without bit 1 ends it; with both bits
// set only the collapse byte can.
bool EndsTheGame(const SAVE_DATA& data) {
  const uint8_t oneWay = data.byte(kByteOneWayArea);
  return data.byte(kByteCollapse) != 0 || ((oneWay & 1) && !(oneWay & 2));
}

// rgb must have its top byte clear and alpha must be 0-255, as the two are simply joined with an
// OR.
uint32_t WithAlpha(uint32_t rgb, int32_t alpha) { return (static_cast<uint32_t>(alpha) << 24) | rgb; }

void DrawGameOver(int32_t f) {
  namespace gfx = platform::gfx;
  DrawPausedRoom();
  int& banner = OverlayBannerTimer();
  // 0 means no banner and stays 0. A running timer moves only in drawn frames, because this
  // function is not called for the others.
  if (banner != 0) banner += 1;

  // Rises by 2 a frame and is full from frame 128, for the band and the caption alike.
  const int32_t a = std::clamp(2 * f, 0, 255);
  const uint32_t clear = WithAlpha(kBlack, 0), shade = WithAlpha(kBlack, a);
  // Four triangles in a strip: clear at y 150, darkest at 240 and clear again at 330, which gives
  // a band with soft edges.
  const nobra::ColorVertex band[6] = {{0, 150, 0, clear},   {640, 150, 0, clear}, {0, 240, 0, shade},
                                      {640, 240, 0, shade}, {0, 330, 0, clear},   {640, 330, 0, clear}};
  nobra::SetBlendPreset(0);
  nobra::DrawColorStrip(band, 4);

  nobra::Begin2D(gfx::kFilterPoint, gfx::kFilterPoint);
  nobra::ResetViewTransform();
  nobra::CurrentPos = {320, 240, 0};
  const Caption caption = CaptionOf(SaveData);
  // Alpha is 0 at frame 120 and 248 at 151, the last frame drawn before the decision. The caption
  // comes after the layer so that it is not covered.
  if (f >= kFadeLayerStart)
    nobra::FillScreenRect({0, 0, 640, 480}, WithAlpha(caption.layerColor, std::clamp(8 * f - 960, 0, 255)));
  nobra::DrawBitmapText(caption.text, WithAlpha(kWhite, a), true, 0, nobra::Vec2{3, 3});

  nobra::EndScene();
  nobra::Present();
}

}  // namespace

const char* GameOverCaption(const SAVE_DATA& data) { return CaptionOf(data).text; }

int32_t RunGameOver() {
  soundOnceBits = 0;
  if (buttonsHeld & kButtonEsc) return kSceneQuit;
  if ((buttonsHeld & kButtonAttack) && sceneFrame < kFastFramesEnd) sceneFrame += 1;

  if (sceneFrame == kDecisionFrame) {
    if (EndsTheGame(SaveData)) {
      SaveData.setBytePair(80, 0);
      endingRequest = 1;
      return kSceneEndingSetup;
    }
    // The whole record is replaced by the archive's copy, and the clamp keeps the index inside the
    // slot array.
    SaveData = SaveManager.slots[static_cast<size_t>(std::clamp(currentArchive, 0, kArchiveSlotCount - 1))];
    return kSceneEnterGame;
  }

  if (drawThisFrame) DrawGameOver(sceneFrame);
  sceneFrame += 1;
  return errorFlag ? kSceneErrorBox : kSceneGameOver;
}
