// The scenes of the game itself and of the endings, until they exist: each
// goes back to the title.
#include "core/app/scenes.h"

int32_t RunEnterGame() { return kSceneTitleSetup; }
int32_t RunGameFrame() { return kSceneTitleSetup; }
int32_t RunGameOver() { return kSceneTitleSetup; }
int32_t RunEndingSetup() { return kSceneTitleSetup; }
int32_t RunEndingRoll() { return kSceneTitleSetup; }
int32_t RunFinalEnding() { return kSceneTitleSetup; }
