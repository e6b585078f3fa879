/*
 * Rolls a script's blocks, draws the title and runs the sprite pass and random flashes for both
 * kinds of ending. STORY_TEXT holds the roll's state: talkState 0 asks RollBlock for the next
 * block, and a positive value is the block's clock, which ShowBlock advances to the end and sets
 * back to 0. Flash and TurnBackFlash share SCREEN_FADE with the scenes' own fades, and
 * endingFlashPhase tells which way the next flash goes.
 */
#include "frontend/ending/ending_text.h"

#include <utility>

#include "core/story/story_text.h"
#include "core/world/screen_fade.h"
#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "engine/text.h"
#include "frontend/ending/ending_looks.h"
#include "frontend/ending/ending_scenes.h"
#include "frontend/ending/ending_script.h"
#include "platform/crt_random.h"

namespace ending {
namespace {

namespace gfx = platform::gfx;

constexpr uint32_t kShadowRgb = 0x404040;
constexpr int32_t kFlashBlend = 3;
constexpr float kFlashChance = 0.02f;

void DrawLine(std::u16string_view line, float x, float y, int32_t alpha, const RollLook& look) {
  // Drawn first so that the text covers it.
  if (look.lineShadow) DrawText(kTitleFont, x + 1, y + 1, line, kShadowRgb, alpha);
  DrawText(kTitleFont, x, y, line, look.textRgb, alpha);
}

// One step of the block in the line buffers at block time t.
void ShowBlock(bool draw, const RollLook& look) {
  const int32_t t = STORY_TEXT.talkState;
  const std::u16string_view main = EndingLineText(STORY_TEXT.lines[0]);
  const float* at = STORY_TEXT.balloonAnchor[0];
  const int32_t blockEnd = WalkEndingLines(main, [&](std::u16string_view line, int32_t start, int32_t y) {
    const int32_t alpha = EndingLineAlpha(t - start);
    if (draw && alpha >= 0) DrawLine(line, at[0], at[1] + static_cast<float>(y), alpha, look);
  });
  const int32_t sideAlpha = EndingSideAlpha(t, blockEnd);
  if (draw && sideAlpha >= 0)
    DrawText(kSmallFont, kSideX, kSideY, EndingLineText(STORY_TEXT.lines[1]), look.textRgb, sideAlpha);
  // A block with one text line has blockEnd 128: its line shows for t 64-319, and t = 383 is the
  // last step before a new read.
  STORY_TEXT.talkState = t + 1 == blockEnd + 256 ? 0 : t + 1;
}

// 60 to 239 steps.
int32_t FlashSteps() { return platform::crtRand() % 180 + 60; }

void SetAlphaBlend() { nobra::SetBlendStates(nobra::kBlendSrcAlpha, nobra::kBlendInvSrcAlpha, gfx::kBlendOpAdd); }

}  // namespace

void DrawText(int32_t font, float x, float y, std::u16string_view text, uint32_t rgb, int32_t alpha) {
  nobra::CurrentPos = {x, y, 0};
  nobra::DrawFontText(font, text, static_cast<uint32_t>(alpha) << 24 | rgb);
}

void DrawTitle(uint32_t rgb, int32_t alpha) {
  const float* at = STORY_TEXT.balloonAnchor[1];
  DrawText(kTitleFont, at[0], at[1], u"MorveTalna", rgb, alpha);
}

bool RollBlock(bool draw, const RollLook& look) {
  if (STORY_TEXT.talkState > 0) {
    ShowBlock(draw, look);
    return true;
  }
  if (!ReadEndingBlocks(STORY_TEXT.script, STORY_TEXT.readPos, STORY_TEXT.lines[0], STORY_TEXT.lines[1])) return false;
  // This step only reads; the block is first shown on the next call, at time 1.
  STORY_TEXT.talkState = 1;
  return true;
}

void Flash(uint32_t flashColor) {
  if (SCREEN_FADE.fadeLeft != 0) return;
  if (endingFlashPhase == 0) {
    // Rolled once per idle step, so a flash starts on about 2% of them.
    if (static_cast<float>(platform::crtRand()) / platform::kCrtRandMax >= kFlashChance) return;
    const int32_t steps = FlashSteps();
    SCREEN_FADE = {steps, steps, kOpaqueBlack, flashColor, kFlashBlend};
    endingFlashPhase = 1;
  } else {
    const int32_t steps = FlashSteps();
    SCREEN_FADE = {steps, steps, flashColor, kOpaqueBlack, kFlashBlend};
    endingFlashPhase = 0;
  }
}

void TurnBackFlash() {
  if (endingFlashPhase != 1 || SCREEN_FADE.fadeLeft == 0) return;
  std::swap(SCREEN_FADE.fadeFrom, SCREEN_FADE.fadeTo);
  // Keeps the level unbroken: with 30 of 100 steps left the flash is 70% up, and 70 steps left of
  // the way back is the same level.
  SCREEN_FADE.fadeLeft = SCREEN_FADE.fadeTotal - SCREEN_FADE.fadeLeft;
}

void SpritePass(bool draw) {
  SetAlphaBlend();
  nobra::Begin2D(gfx::kFilterLinear, gfx::kFilterLinear);
  nobra::depthSort = 1;
  // Sprites move even when nothing is drawn, so skipped steps still count.
  nobra::UpdateSprites();
  nobra::FillSpriteVertices(nobra::kSpriteCount);
  nobra::SetDeviceTransform(gfx::TransformKind::View, nobra::Graphics.viewMatrix);
  if (draw) nobra::DrawSprites(1, nobra::kSpriteCount);
  nobra::ResetViewTransform();
  SetAlphaBlend();
}

}  // namespace ending
