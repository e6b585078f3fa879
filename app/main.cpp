// The program: takes no arguments and runs in the folder that holds data/.
#include "core/app/program.h"
#include "platform/backend.h"

int main() {
  platform::selectBackend(platform::backendFromEnvironment());
  return RunProgram();
}
