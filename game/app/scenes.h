#pragma once
// The scene state machine. A scene function runs exactly one frame of its
// scene and returns the id of the scene to run next frame; a scene that hands
// over and wants its successor to count from 0 sets sceneFrame to 0 itself.
#include <array>
#include <cstdint>

#include "core/input/buttons.h"

enum SceneId : int32_t {
  kSceneTitleSetup = 0,
  kSceneTitleMenu = 1,
  kSceneEnterGame = 2,
  kSceneGameFrame = 3,
  kSceneQuit = 4,
  kScenePauseMenu = 5,
  kSceneErrorBox = 6,
  kSceneGameOver = 7,
  kSceneOpening = 8,
  kSceneEndingSetup = 9,
  kSceneEndingRoll = 10,
  kSceneFinalEnding = 11,
};
constexpr int32_t kSceneCount = 12;

using SceneFunction = int32_t (*)();
extern const std::array<SceneFunction, kSceneCount> SCENE_TABLE;

extern int32_t sceneId;     // the scene the next game frame runs
extern int32_t sceneFrame;  // frame counter of the running scene
extern uint8_t drawThisFrame;
extern uint32_t frameRateSetting;  // 0 AUTO, 1 FULL, 2 HALF, 3 one in three
extern uint32_t frameSkipCounter;

int32_t RunTitleSetup();
int32_t RunTitleMenu();
int32_t RunEnterGame();
int32_t RunGameFrame();
int32_t RunQuit();
int32_t RunPauseMenu();
int32_t RunErrorBox();
int32_t RunGameOver();
int32_t RunOpening();
int32_t RunEndingSetup();
int32_t RunEndingRoll();
int32_t RunFinalEnding();

// The opening's black cover in its frame f: its alpha (0-255), or -1 in the
// frames that show the logo uncovered.
int32_t OpeningCoverAlpha(int32_t frame);
