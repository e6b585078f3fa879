#pragma once
// The scene loop's shared state, for the scenes of every layer (the game's
// own in game/, the title and endings in frontend/): the scene ids a scene
// returns, the running scene's frame counter and whether this frame is
// drawn. The main loop writes drawThisFrame before each scene runs; each
// scene counts sceneFrame itself, and one that hands over and wants its
// successor to count from 0 sets it to 0.
#include <cstdint>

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

extern int32_t sceneFrame;  // frame counter of the running scene
extern uint8_t drawThisFrame;
