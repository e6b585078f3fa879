/*
 * Draws one frame of the title menu and supplies the text and box helpers that the states' own
 * screens use. DrawTitleFrame fixes the order, and later pieces cover earlier ones: picture,
 * archive list, leader line, the current state's drawing, footer, then the fade. The pieces share
 * the device's blend, filter and view settings as well as CurrentPos, so each must set what it
 * needs or put back what it changed. Movement comes from sceneFrame and the sprite pool.
 */
#include "frontend/title/title_drawing.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/savedata/save_manager.h"
#include "core/scene/scene_state.h"
#include "core/world/screen_fade.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "engine/text.h"
#include "frontend/title/title_picture.h"
#include "frontend/title/title_state.h"
#include "frontend/title/title_states.h"

namespace {

namespace gfx = platform::gfx;

// Carries no alpha; DrawCircuitLines puts the wave's value into the top byte.
constexpr uint32_t kLineGreen = 0x80FF80;
constexpr int32_t kPulsePeriod = 240;
constexpr int32_t kListRows = 8;
constexpr const char* kVersion = "1.10I";

// The picture group each archive-list row points at: archives 0-3,
// ENGRAVED RECORDS, FRAME SETTING, GO AWAY.
constexpr int32_t kRowGroupSprite[7] = {4, 7, 10, 13, kSpriteLampNode, kSpriteFrameSettingNode, kSpriteGoAwayNode};

// A brightness wave runs outward along every line, once every 240 frames.
void DrawCircuitLines() {
  nobra::SetBlendPreset(1);
  for (int32_t line = 0; line < kTitleLineCount; ++line) {
    // The segments of the lines lie one after another in a single array.
    const TitleLineSegment* segments = &titleLineSegments[static_cast<size_t>(line * kTitleLineSegmentCount)];
    for (int32_t k = 0; k + 1 < kTitleLineSegmentCount; ++k) {
      // The third point joins a segment to the start of the next, so the last segment gives only
      // its starting point and the loop ends one short.
      const nobra::LinePoint strip[3] = {segments[k].from, segments[k].to, segments[k + 1].from};
      // Ten frames shift the wave by one segment. Alpha swings between 0 and 64: at k = 0, frame
      // 60 gives a sine of -1 and 32 + 32 = 64, and frame 180 gives 0. It must not fall below 0,
      // since it is shifted as an unsigned value.
      const float phase = 2 * 3.14159265f * static_cast<float>(10 * k - sceneFrame) / kPulsePeriod;
      const auto alpha = static_cast<uint32_t>(32 - static_cast<int32_t>(32 * std::sin(phase)));
      nobra::DrawPolyline(strip, 3, (alpha << 24) | kLineGreen);
    }
  }
}

// The picture: the background with the plain view, the ring's moving parts
// with the title view, then the echoes and the fixed picture.
void DrawPicture() {
  nobra::ResetViewTransform();
  nobra::DrawSprites(kSpriteBackground, kSpriteBackground + 1);
  DrawCircuitLines();
  // The title view applies to this one sprite range; the plain view has to return before the
  // echoes and the fixed picture.
  nobra::SetDeviceTransform(gfx::TransformKind::View, nobra::Graphics.viewMatrix);
  nobra::DrawSprites(kTitleViewSpriteFirst, kTitleViewSpriteEnd);
  nobra::ResetViewTransform();
  nobra::DrawSprites(nobra::kMenuSpriteFirst, nobra::kMenuSpriteEnd);
  nobra::DrawSprites(kSpriteLargeDiscNode, kPictureSpriteEnd);
  // The right-hand band of the picture inverted.
  nobra::SetBlendStates(gfx::kBlendInvDestColor, gfx::kBlendZero, gfx::kBlendOpAdd);
  // White is scaled by one minus the target's colour and the target itself by zero, so 0.2 becomes
  // 0.8.
  nobra::FillScreenRect({500, 0, 640, 480}, 0xFFFFFFFF);
  // Without this the list rows drawn next would be blended with the inverting states.
  nobra::SetBlendPreset(0);
}

// Row 0 heads the archives and is lit with any of them; row r names the
// cursor value r - 1.
bool RowLit(int32_t row) { return row == 0 ? ArchiveUnderCursor() >= 0 : titleMainCursor == row - 1; }

void DrawArchiveListRows() {
  nobra::SetTextureFilter(gfx::kFilterPoint);
  for (int32_t row = 0; row < kListRows; ++row) {
    const int32_t top = 240 + 30 * row;
    nobra::FillScreenRect({25, top, 230, top + 24}, kStripColor);
    // shown points either at a literal or at this buffer, which therefore has to outlive the
    // branches below.
    char text[kArchiveRowSize];
    const char* shown = text;
    if (row == 0) {
      shown = "STARTING MORVE-SYSTEM";
    } else if (row <= kArchiveSlotCount) {
      FormatArchiveRow(row - 1, text);
    } else {
      constexpr const char* kLowerRows[3] = {"ENGRAVED RECORDS", "FRAME SETTING", "GO AWAY"};
      shown = kLowerRows[row - kArchiveSlotCount - 1];
    }
    DrawTitleText(shown, 30, static_cast<float>(top + 4), RowLit(row) ? 0xFFFFFFFF : 0x80FFFFFF);
  }
}

void DrawLeaderLine() {
  // The cursor indexes kRowGroupSprite, so values outside its seven entries must stop here.
  if (titleMainCursor < 0 || titleMainCursor > kRowGoAway) return;
  // Cursor 0 is list row 1, whose strip starts at 270; the line runs 21 pixels below that, near
  // the strip's lower edge.
  const float y = static_cast<float>(291 + 30 * titleMainCursor);
  const nobra::Vec3 to = nobra::SpritePool[kRowGroupSprite[titleMainCursor]].pos;
  const nobra::LinePoint line[3] = {{27, y, 0}, {240, y, 0}, {to.x, to.y, 0}};
  nobra::DrawPolyline(line, 3, 0xFFFFFFFF);
}

void DrawFooter() {
  nobra::SetTextureFilter(gfx::kFilterPoint);
  char text[64];
  std::snprintf(text, sizeof text, "VER-%s FPS-%2.0f", kVersion, static_cast<double>(nobra::MeasuredFps));
  DrawTitleText(text, 510, 2, kTextLit);
  // Counted at 60 frames a second, so 216000 make an hour and 3600 a minute: 1000000 frames read
  // 4:37:46.
  const uint64_t frames = SaveManager.totalFrames;
  std::snprintf(text, sizeof text, "ALLPLAYTIME-%3llu:%02llu:%02llu", static_cast<unsigned long long>(frames / 216000),
                static_cast<unsigned long long>(frames / 3600 % 60), static_cast<unsigned long long>(frames / 60 % 60));
  DrawTitleText(text, 470, 460, kTextLit);
}

}  // namespace

// sceneFrame also advances on frames that are not drawn, so the blink keeps its pace when drawing
// is skipped.
uint32_t BlinkingRed() { return (sceneFrame & 8) ? 0xFFFFFFFF : 0xFFFF4040; }

void DrawTitleText(std::string_view text, float x, float y, uint32_t color) {
  nobra::CurrentPos = {x, y, 0};
  nobra::DrawBitmapText(text, color, false, 0);
}

void DrawTitleBox(float left, float top, float right, float bottom, uint32_t fill, uint32_t outline) {
  nobra::FillScreenRect({static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                         static_cast<int32_t>(bottom)},
                        fill);
  // The first corner is repeated at the end to close the outline, which is drawn after the fill so
  // that it stays visible.
  const nobra::LinePoint corners[5] = {
      {left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}, {left, top, 0}};
  nobra::DrawPolyline(corners, 5, outline);
}

std::string_view ArchiveNameText(const SAVE_DATA& data) {
  // The view points into the record itself and is valid only as long as the record is.
  constexpr size_t kShown = kArchiveNameSize - 1;
  return {data.archiveName, strnlen(data.archiveName, kShown)};
}

void FormatArchiveRow(int32_t archive, std::span<char, kArchiveRowSize> out) {
  const SAVE_DATA& slot = SaveManager.slots[archive];
  const std::string_view name = ArchiveNameText(slot);
  // The name is passed with its length because it may have no terminator. The row needs at most 3
  // + 9 + 2 + 8 = 22 characters for a one-digit archive.
  std::snprintf(out.data(), out.size(), "%sARCHIVE-%d  %.*s", IsTalnaMode(slot) ? " * " : "   ", archive,
                static_cast<int>(name.size()), name.data());
}

void DrawTitleFrame() {
  nobra::ClearTarget(gfx::kClearTarget | gfx::kClearZBuffer, 0, 1.0f, 0);
  nobra::BeginScene();
  nobra::SetBlendPreset(0);
  nobra::Begin2D(gfx::kFilterLinear, gfx::kFilterLinear);
  nobra::depthSort = 1;
  // RunTitleMenu makes these two calls itself on frames it does not draw, so sprite animation
  // advances once per frame either way.
  nobra::UpdateSprites();
  nobra::FillSpriteVertices(nobra::kSpriteCount);

  DrawPicture();
  DrawArchiveListRows();
  DrawLeaderLine();
  // Looked up after the input step, so a state change shows in the same frame.
  TitleStateStepsOf(titleMenuState).draw();
  if (titleMenuState != kTitleGallery) DrawFooter();

  // The text pieces above leave point filtering set.
  nobra::SetTextureFilter(gfx::kFilterLinear);
  DrawScreenFade(true, true);
  nobra::EndScene();
  nobra::Present();
}
