#pragma once
// Inside the platform layer only: what the window needs from X directly,
// where SDL runs on an X display. Everywhere else each call does nothing
// and says so.
#include <SDL.h>

#include <bitset>

namespace platform::window::detail {

// From now on the window's X window is watched: an X error that names it (or
// comes after it was found gone) marks it lost instead of ending the
// process, and so does its destruction by another client. Replaces any
// window watched before.
void watchX11Window(SDL_Window* window);
// True once the watched window was destroyed by someone else.
bool x11WindowLost();
// The size the window has on the X server, which may differ from what SDL
// asked for and believes; false when the window is not on X.
bool x11WindowSize(int& width, int& height);
// The keys held at this moment, by their Linux input codes; false where the
// keyboard cannot be read so (not on X, or an X server that numbers its keys
// otherwise).
bool x11KeysHeld(std::bitset<256>& linuxCodes);
// Waits until the X server has carried out every request sent so far.
void x11Sync();

}  // namespace platform::window::detail
