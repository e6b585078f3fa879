#pragma once
// SCREEN_FADE: the full-screen colour fade. Writers set all five fields; a
// new fade replaces a running one. Every channel runs from fadeFrom (when
// fadeLeft = fadeTotal) toward fadeTo as fadeLeft counts down.
#include <cstdint>

struct ScreenFade {
  int32_t fadeLeft;  // frames left; 0 = no fade
  int32_t fadeTotal;
  uint32_t fadeFrom;  // ARGB
  uint32_t fadeTo;    // ARGB
  int32_t fadeBlend;  // blend preset 0-4; other values keep the current blend
};

extern ScreenFade SCREEN_FADE;

// The fill colour of the fade's present frame.
uint32_t ScreenFadeColor(const ScreenFade& fade);

// Called last by every scene that draws. Nothing while fadeLeft is 0. The
// in-game frame counts down; paused scenes only draw.
void DrawScreenFade(bool countDown, bool draw);
