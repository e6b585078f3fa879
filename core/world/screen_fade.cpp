/*
 * Computes and paints a full-screen colour fade kept in one shared record, blending each byte of
 * the colour by the share of frames left.
 */
#include "core/world/screen_fade.h"

#include "engine/graphics.h"
#include "engine/text.h"

ScreenFade SCREEN_FADE{};

uint32_t ScreenFadeColor(const ScreenFade& fade) {
  // A zero total would divide by zero; such a fade shows its start colour.
  float t = fade.fadeTotal != 0 ? static_cast<float>(fade.fadeLeft) / static_cast<float>(fade.fadeTotal) : 1.0f;
  uint32_t color = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    float from = static_cast<float>((fade.fadeFrom >> shift) & 0xFF);
    float to = static_cast<float>((fade.fadeTo >> shift) & 0xFF);
    // With 5 of 20 frames left t is 0.25, so a channel going from 0 to 200 shows 150.
    float c = to * (1.0f - t) + from * t;
    int32_t channel = static_cast<int32_t>(c);
    if (channel < 0) channel = 0;
    if (channel > 255) channel = 255;
    color |= static_cast<uint32_t>(channel) << shift;
  }
  return color;
}

void DrawScreenFade(bool countDown, bool draw) {
  if (SCREEN_FADE.fadeLeft == 0) return;
  if (SCREEN_FADE.fadeBlend >= 0 && SCREEN_FADE.fadeBlend <= 4) nobra::SetBlendPreset(SCREEN_FADE.fadeBlend);
  if (draw) nobra::FillScreenRect({0, 0, 640, 480}, ScreenFadeColor(SCREEN_FADE));
  // Counted down after drawing, so a fade with its full count left paints fadeFrom unmixed.
  if (countDown) SCREEN_FADE.fadeLeft -= 1;
}
