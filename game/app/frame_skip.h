#pragma once
// The frame-skip rule: after every game frame, whether the next one draws.
// Game logic always advances one frame per turn; only drawing is skipped.
#include <cstdint>

enum FrameRate : uint32_t { kFrameRateAuto = 0, kFrameRateFull = 1, kFrameRateHalf = 2, kFrameRateThird = 3 };

// setting: 0 AUTO, 1 FULL, 2 HALF, 3 one in three. counter: the rule's
// counter, kept across setting changes. onTime: the pacer's report for the
// frame just run. Returns whether the next frame draws.
bool NextFrameDraws(uint32_t setting, uint32_t& counter, bool onTime);
