#pragma once
// The in-game overlay: banner, top band, LIFE / SEIN / boss gauges, icons,
// frame rate, escape countdown, item window and the talk step. Called once a
// frame by the in-game frame (paused false, drawn or skipped frames alike)
// and by the pause menu and the game over (paused true: everything is drawn
// and nothing counts).
#include <cstdint>

class MY_STATUS;

void DrawGameOverlay(MY_STATUS& player, bool paused);

// Widths of the gauge pieces re-cut every frame from the common picture.
struct GaugeWidths {
  float lifeCapacity;  // def 406: 8 px per hundred beyond the first
  float lifeFull;      // def 403: 8 px per full hundred below the current one
  float lifeCurrent;   // def 402: the current hundred, 80 px when full
  float seinCapacity;  // def 407
  float sein;          // def 404
};
GaugeWidths ComputeGaugeWidths(int32_t life, int32_t lifeMax, int32_t sein, int32_t seinMax);
// def 409: the boss's LIFE over 80 px (0 for a boss without a full LIFE).
float BossGaugeWidth(int32_t life, int32_t fullLife);

// Banner letters shown at timer t for a text of n letters.
int32_t BannerLettersShown(int32_t timer, int32_t length);
