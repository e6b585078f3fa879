// Scenes 9 and 10: the ending's picture zooms out behind its script, rolled
// block by block, then the closing lines, and back to the title.
#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "core/input/buttons.h"
#include "core/resources/load_texture.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_manager.h"
#include "core/scene/scene_state.h"
#include "core/story/story_text.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw.h"
#include "engine/text.h"
#include "frontend/ending/ending_looks.h"
#include "frontend/ending/ending_scenes.h"
#include "frontend/ending/ending_script.h"
#include "frontend/ending/ending_text.h"
#include "frontend/ending/final_ending.h"
#include "platform/crt_random.h"

// RunEndingSetup sets it to 1-6; the roll's table and its one-digit number rely on 1-5, which
// holds because 6 goes to the final ending.
int32_t endingNumber = 1;
int32_t endingFlashPhase = 0;

namespace {

namespace gfx = platform::gfx;

constexpr int32_t kFinalEnding = 6;
constexpr int32_t kMusicSlot = 1;
constexpr int32_t kPictureSprite = 1;
constexpr int32_t kDefPicture = 510;
// The zoom runs this many steps fewer than the measured roll; a measure of 1762 leaves 1250 steps.
constexpr int32_t kZoomLead = 512;

// These are values of sceneFrame: counted up once a step from -240 to 0, held at 0 while the
// script rolls, then set to 1000 and counted on by Close.
constexpr int32_t kLeadIn = -240;
constexpr int32_t kMusicStart = -90;
// Alpha is 2 * (sceneFrame + 128): 2 at -127 and 254 at -1, just before the roll draws the title
// at 255.
constexpr int32_t kTitleFadeStart = -127;
constexpr int32_t kClosing = 1000;
constexpr int32_t kClosingFull = 1064;
constexpr int32_t kMusicFadeStart = 1180;
constexpr int32_t kBlackFadeStart = 1240;
constexpr int32_t kMusicStop = 1420;
constexpr int32_t kClosingEnd = 1479;
constexpr int32_t kBlackFadeFrames = 240;

using ending::EndingLook;
using ending::kEndingLooks;
using ending::kFinalScale;
using ending::kNumberX;
using ending::kNumberY;
using ending::kSideX;
using ending::kSideY;
using ending::kStartScale;

const EndingLook& Look() { return kEndingLooks[static_cast<size_t>(endingNumber - 1)]; }

void DrawText(int32_t font, float x, float y, std::u16string_view text, int32_t alpha) {
  ending::DrawText(font, x, y, text, Look().textColor, alpha);
}

void DrawTitle(int32_t alpha) { ending::DrawTitle(Look().textColor, alpha); }

// Without the picture file no sprite is started and the roll goes on with its texts alone.
// CurrentPos is used in two roles, as the cut's corner for DefineSprite and then as the sprite's
// place for InitSpriteAt, so it must be set before each.
void StartPicture(int32_t rollLength) {
  char path[32];
  std::snprintf(path, sizeof path, "data/pic/ed%d.spd", endingNumber);
  if (LoadTexture(kSlotBackground, path, 4) < 0) return;
  const EndingLook& look = Look();
  nobra::CurrentPos = {0, 0, 0};
  nobra::DefineSprite(kDefPicture, kSlotBackground, ending::kPictureWidth, ending::kPictureHeight, 0);
  nobra::SetSpriteDefPivot(look.pivotX, look.pivotY, kDefPicture);
  // The pivot stays still on the screen while the scale changes; for ending 1, (512, 174) stands
  // at (320, 108.75).
  nobra::CurrentPos = {kFinalScale * look.pivotX, kFinalScale * look.pivotY, 0};
  nobra::InitSpriteAt(kPictureSprite, kDefPicture, 0, 1);
  nobra::Sprite& s = nobra::SpritePool[kPictureSprite];
  const int32_t zoomSteps = rollLength - kZoomLead;
  // A script too short to outlast the lead-in has no steps to zoom over: a
  // step of -1.25 / 0 or one pointing away from the target would never
  // settle, so the picture starts where the zoom would end.
  if (zoomSteps <= 0) {
    s.scale = {kFinalScale, kFinalScale};
    s.scaleDelta = {0, 0};
  } else {
    // Negative, as the scale shrinks by 1.25 in all; 1250 steps give -0.001 each.
    const float step = (kFinalScale - kStartScale) / static_cast<float>(zoomSteps);
    s.scale = {kStartScale, kStartScale};
    s.scaleDelta = {step, step};
  }
  s.scaleTarget = {kFinalScale, kFinalScale};
}

void SetMusicLevel(float percent) {
  nobra::SetSoundGroupVolume(nobra::kSoundGroupMusic, percent);
  nobra::ApplySoundVolume(nobra::kSoundGroupMusic);
}

// One step of the closing; true when the roll is over.
bool Close() {
  // Holds on the first closing step only, since sceneFrame is raised below; no later step calls
  // Flash.
  if (sceneFrame == kClosing) ending::TurnBackFlash();
  const int32_t alpha = sceneFrame < kClosingFull ? 4 * (sceneFrame - kClosing) : 255;
  // The roll shows endings 1-5 only: one digit.
  std::u16string_view prefix = u"Ending No.";
  std::array<char16_t, 11> number{};
  std::copy(prefix.begin(), prefix.end(), number.begin());
  number[prefix.size()] = static_cast<char16_t>(u'0' + endingNumber);
  DrawText(ending::kSmallFont, kNumberX, kNumberY, {number.data(), number.size()}, alpha);
  DrawText(ending::kSmallFont, kSideX, kSideY, u"Presented by\n    Brinkhollow", alpha);
  DrawTitle(255);

  const int32_t f = ++sceneFrame;
  if (f >= kMusicFadeStart && f <= kMusicStop - 1) {
    // Full volume at 1180, half at 1300 and 1/240 of it at 1419, one step before the sound is
    // stopped.
    SetMusicLevel(static_cast<float>(kMusicStop - f) * static_cast<float>(ConfigData.bgmVolume) / 240.0f);
  }
  if (f == kBlackFadeStart) SCREEN_FADE = {kBlackFadeFrames, kBlackFadeFrames, 0x00000000, ending::kOpaqueBlack, 0};
  if (f == kMusicStop) nobra::StopSound(kMusicSlot);
  if (f == kClosingEnd) {
    // The fade lowered the whole music group, so the configured level is put back once the sound
    // has stopped; otherwise the group would stay at its last faded level.
    SetMusicLevel(static_cast<float>(ConfigData.bgmVolume));
    return true;
  }
  return false;
}

// One step of the roll; true when it is over.
bool RollStep(bool last) {
  ending::SpritePass(last);
  if (sceneFrame == kMusicStart) nobra::StartSound(kMusicSlot, true, false);
  if (sceneFrame >= kTitleFadeStart && sceneFrame < 0) DrawTitle(2 * (sceneFrame + 128));
  if (sceneFrame == 0) {
    // sceneFrame stays 0 until a read finds the script's end; setting kClosing here lets Close run
    // in this same step.
    if (!ending::RollBlock(last, {Look().textColor, false})) sceneFrame = kClosing;
    DrawTitle(255);
    ending::Flash(Look().flashColor);
  }
  if (sceneFrame >= kClosing && Close()) return true;
  DrawScreenFade(true, true);
  // Only the lead-in is counted here: 0 waits on the script and Close counts for itself.
  if (sceneFrame < 0) sceneFrame += 1;
  return false;
}

// The first held button in this order wins: dash and attack together give 10 steps, not 3.
int32_t StepsThisFrame() {
  if (buttonsHeld & kButtonDash) return 10;
  if (buttonsHeld & kButtonJump) return 6;
  if (buttonsHeld & kButtonAttack) return 3;
  return 1;
}

}  // namespace

int32_t RunEndingSetup() {
  // Every caller sets 1-6; anything else would index past the tables.
  endingNumber = endingRequest >= 1 && endingRequest <= kFinalEnding ? endingRequest : 1;
  nobra::TargetFps = 60;
  ClearWorld();
  for (nobra::Sprite& s : nobra::SpritePool) s.active = 0;
  nobra::Graphics.viewMatrix = nobra::identityMatrix();
  nobra::SetDeviceTransform(gfx::TransformKind::View, nobra::Graphics.viewMatrix);

  char script[16];
  std::snprintf(script, sizeof script, "ed%d.sty", endingNumber);
  STORY_TEXT.LoadStoryScript(script);
  STORY_TEXT.balloonAnchor[0][0] = ending::kLinesX;
  STORY_TEXT.balloonAnchor[0][1] = ending::kLinesY;
  STORY_TEXT.balloonAnchor[1][0] = ending::kTitleX;
  STORY_TEXT.balloonAnchor[1][1] = ending::kTitleY;
  // 0 makes the first RollBlock call read a block instead of showing one.
  STORY_TEXT.talkState = 0;
  STORY_TEXT.readPos = 1;
  // A talk's last line would otherwise show as the first block's side text.
  STORY_TEXT.lines[1].fill(0);
  // Records count from 0, so ending 1 grants record 0; this stands before the branch so that
  // ending 6 gets its own too.
  GrantRecord(endingNumber - 1);
  if (endingNumber == kFinalEnding) {
    SetUpFinalEnding();
    return kSceneFinalEnding;
  }

  const int32_t rollLength = MeasureEndingRoll(STORY_TEXT.script);
  // White clearing over 512 steps outlasts the 240-step lead-in, and Flash starts nothing while
  // the fade has steps left.
  SCREEN_FADE = {512, 512, 0xFFFFFFFF, 0x00FFFFFF, 0};
  sceneFrame = kLeadIn;
  endingFlashPhase = 0;
  StartPicture(rollLength);
  nobra::LoadSound(kMusicSlot, "data/bgm/end1.ogg", 0, nobra::kSoundGroupMusic, true, 5.021);
  return kSceneEndingRoll;
}

int32_t RunEndingRoll() {
  if (buttonsHeld & kButtonEsc) return kSceneQuit;
  nobra::ClearTarget(gfx::kClearTarget | gfx::kClearZBuffer, 0, 1.0f, 0);
  nobra::BeginScene();
  const int32_t steps = StepsThisFrame();
  // Each step advances the whole state; only the last one draws sprites and blocks, so a fast roll
  // still presents once a frame.
  for (int32_t k = 0; k < steps; ++k) {
    if (RollStep(k == steps - 1)) {
      // The device's scene is closed even though nothing more is drawn.
      nobra::EndScene();
      return kSceneTitleSetup;
    }
  }
  nobra::EndScene();
  nobra::Present();
  return errorFlag != 0 ? kSceneErrorBox : kSceneEndingRoll;
}
