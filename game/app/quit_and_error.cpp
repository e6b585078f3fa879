// Scenes 4 (quit) and 6 (error box).
#include "game/app/scenes.h"
#include "platform/window.h"

// Runs until the quit message that the window's destruction posts ends the
// main loop.
int32_t RunQuit() {
  platform::window::destroy();
  return kSceneQuit;
}

int32_t RunErrorBox() {
  platform::window::messageBox("ERROR", "Error", platform::window::Icon::Error);
  errorSceneShown = true;
  return kSceneQuit;
}
