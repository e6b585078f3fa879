#pragma once
// The scene state machine. A scene function runs exactly one frame of its
// scene and returns the id of the scene to run next frame; the ids and the
// frame counter are core/scene/scene_state.h. The title's scenes are the
// front end's (frontend/title/title_scenes.h), and so are the endings'
// (frontend/ending/ending_scenes.h).
#include <array>
#include <cstdint>

#include "core/input/buttons.h"
#include "core/scene/scene_state.h"

using SceneFunction = int32_t (*)();
extern const std::array<SceneFunction, kSceneCount> SCENE_TABLE;

extern int32_t sceneId;            // the scene the next game frame runs
extern uint32_t frameRateSetting;  // 0 AUTO, 1 FULL, 2 HALF, 3 one in three
extern uint32_t frameSkipCounter;
extern bool errorSceneShown;  // set by the error scene; the run's exit code says so

int32_t RunEnterGame();
int32_t RunGameFrame();
int32_t RunQuit();
int32_t RunPauseMenu();
int32_t RunErrorBox();
int32_t RunGameOver();
int32_t RunOpening();

// The opening's black cover in its frame f: its alpha (0-255), or -1 in the
// frames that show the logo uncovered.
int32_t OpeningCoverAlpha(int32_t frame);
