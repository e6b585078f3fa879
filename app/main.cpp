// The program: opens the game window and runs the message loop until the
// window is closed.
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/window.h"

namespace {

// The window procedure: closing destroys the window, and its destruction
// ends the message loop.
void dispatch(const platform::window::Message& message) {
  using platform::window::Msg;
  if (message.kind == Msg::Close) platform::window::destroy();
  if (message.kind == Msg::Destroy) platform::window::postQuit(0);
}

}  // namespace

int main() {
  platform::selectBackend(platform::backendFromEnvironment());
  if (!platform::window::create("Morvetalna", 640, 480, false)) {
    platform::window::messageBox("ERROR", "The window could not be created.", platform::window::Icon::Error);
    return 1;
  }
  platform::input::init();
  int exitCode = 0;
  for (;;) {
    platform::window::Message message;
    if (platform::window::peekMessage(message)) {
      if (message.kind == platform::window::Msg::Quit) {
        exitCode = message.param;
        break;
      }
      dispatch(message);
      continue;
    }
    platform::clock::sleepMs(1);
  }
  platform::input::shutdown();
  return exitCode;
}
