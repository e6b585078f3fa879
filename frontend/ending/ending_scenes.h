#pragma once
// The endings' scenes. RunEndingSetup (scene 9) prepares the ending that
// endingRequest names in one frame and hands over to RunEndingRoll (scene
// 10) for endings 1-5, or to the final ending (scene 11) for ending 6. The
// roll and the final ending return to the title set-up when they end, 4 on
// ESC, 6 on an error.
#include <cstdint>

int32_t RunEndingSetup();
int32_t RunEndingRoll();
int32_t RunFinalEnding();

// The ending being shown (1-6), and whether a flash is brightening (1) or
// idle or dimming back (0).
extern int32_t endingNumber;
extern int32_t endingFlashPhase;
