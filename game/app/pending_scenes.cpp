// The final ending, until it exists: it goes back to the title.
#include "game/app/game_frame.h"
#include "game/app/scenes.h"

int32_t RunFinalEnding() { return kSceneTitleSetup; }
