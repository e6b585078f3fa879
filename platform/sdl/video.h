#pragma once
// Inside the platform layer only: the SDL window, for the GL device.
#include <SDL.h>

namespace platform::window::detail {

// nullptr when headless or before create().
SDL_Window* sdlWindow();

}  // namespace platform::window::detail
