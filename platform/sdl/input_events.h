#pragma once
// Inside the platform layer only: the window's event pump hands keyboard and
// device events to the input service here.
#include <SDL.h>

namespace platform::input::detail {

// True when the event belonged to input (keys, pad attach and detach).
bool handleEvent(const SDL_Event& event);
// Forget held keys, e.g. when focus is lost and key-up events may never come.
void clearKeys();
// The held keys read from the keyboard itself, when focus comes back: a key
// held all along reads held, though no key event says so.
void rereadKeys();
// A key let go, by its Linux input code, as the X server reports it: SDL
// drops the release of a key it did not see go down, such as one found held
// by rereadKeys.
void linuxKeyReleased(int code);

}  // namespace platform::input::detail
