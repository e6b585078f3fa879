// The scenes of the pause menu and of the endings, until they exist: each
// goes back to the title.
#include "game/app/game_frame.h"
#include "game/app/scenes.h"

int32_t RunEndingSetup() { return kSceneTitleSetup; }
int32_t RunEndingRoll() { return kSceneTitleSetup; }
int32_t RunFinalEnding() { return kSceneTitleSetup; }
