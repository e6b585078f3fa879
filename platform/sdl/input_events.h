#pragma once
// Inside the platform layer only: the window's event pump hands keyboard and
// device events to the input service here.
#include <SDL.h>

namespace platform::input::detail {

// True when the event belonged to input (keys, pad attach and detach).
bool handleEvent(const SDL_Event& event);
// Forget held keys, e.g. when focus is lost and key-up events may never come.
void clearKeys();

}  // namespace platform::input::detail
