/*
 * The scene id is the index into the table, so the entries must stay in the order of the kScene
 * ids.
 */
#include "frontend/ending/ending_scenes.h"
#include "frontend/title/title_scenes.h"
#include "game/app/scenes.h"

const std::array<SceneFunction, kSceneCount> SCENE_TABLE = {
    RunTitleSetup, RunTitleMenu, RunEnterGame, RunGameFrame,   RunQuit,       RunPauseMenu,
    RunErrorBox,   RunGameOver,  RunOpening,   RunEndingSetup, RunEndingRoll, RunFinalEnding,
};

int32_t sceneId = kSceneOpening;
uint32_t frameRateSetting = 0;
uint32_t frameSkipCounter = 0;
bool errorSceneShown = false;
