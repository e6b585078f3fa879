// The program: takes no arguments and runs in the folder that holds data/.
#include "game/app/program.h"
#include "platform/backend.h"
#include "platform/gfx.h"

int main() {
  platform::selectBackend(platform::backendFromEnvironment());
  // Headless, nobody reads the device's record of draws.
  platform::gfx::headless::setRecording(false);
  return RunProgram();
}
