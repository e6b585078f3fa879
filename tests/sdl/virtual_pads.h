#pragma once
// Pads of real makes as SDL's virtual joysticks, each given the controller
// layout SDL itself holds for a USB device with its ids.
#include <SDL.h>

namespace test {

struct PadModel {
  const char* name;
  Uint16 vendor;
  Uint16 product;
  int axes;
  int buttons;
  int hats;
  bool sdlKnowsIt;  // SDL holds a controller layout for a USB device with these ids
};

// Its direction pad on axes 0 and 1, and no stick, in the layout SDL gives it.
constexpr PadModel kRetroPad{"Retrolink SNES Controller", 0x0079, 0x0011, 2, 10, 0, true};
// Two sticks, two triggers, a hat and eleven buttons.
constexpr PadModel kModernPad{"Xbox 360 Controller", 0x045E, 0x028E, 6, 11, 1, true};
constexpr PadModel kUnmappedPad{"Plain USB Pad", 0x1234, 0x5678, 2, 12, 0, false};

// The device index, or -1 (SDL_GetError says why). Virtual devices are not
// looked up in SDL's layouts on their own, so the layout of the USB device is
// copied to this one.
int attachModel(const PadModel& model);

}  // namespace test
