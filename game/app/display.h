#pragma once
// The game window, the graphics device with its fonts, and their reset.
//
// The game always draws a logical 640 x 480 screen; the window mode only
// sets the size of the window and back buffer, and a larger window shows a
// scaled picture. Mode 0 is full screen.
#include <cstdint>

#include "platform/window.h"

constexpr int32_t kWindowModeCount = 5;

struct WindowModeSize {
  int32_t width;
  int32_t height;
  bool fullScreen;
};

// Modes outside 0-4 (a settings file from elsewhere) are mode 1.
WindowModeSize WindowModeOf(int32_t mode);

// Client size of the current window mode.
extern int32_t clientWidth;
extern int32_t clientHeight;

// Creates the window for the mode, its client area exactly the mode's size,
// centred on the desktop. 0, or E_FAIL when there is no window.
int32_t CreateMainWindow(int32_t mode);

// The device for the client size, with the game's table capacities (set on
// the first call only) and the fonts of the language setting. 0 or E_FAIL.
int32_t InitDirect3D();

// One frame with "Now Loading", shown at once.
void DrawNowLoading();

// Brings the window, device, base textures and fonts back for a window mode
// (after a mode change in the settings). False when the device or the base
// textures could not be restored; callers go on either way.
bool ResetDisplay(int32_t mode);

// The window procedure: close destroys the window, destruction ends the
// message loop.
void WndProc(const platform::window::Message& message);

// The fonts, the graphics system and the window, at the very end of a run.
void ReleaseDisplay();
