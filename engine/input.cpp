#include "engine/input.h"

#include "platform/input.h"

namespace nobra {

uint8_t KeyMap[kButtonCount];
uint32_t PadMap[kButtonCount];

namespace {

constexpr uint8_t kDefaultKeyMap[kButtonCount] = {
    203, 200, 205, 208,  // arrows: left, up, right, down
    57,  28,  29,  1,    // space, return, left control, escape
    42,  56,  15,  44,   // left shift, left alt, tab, Z
    45,  46,  47,  0,    // X, C, V, none
};

constexpr int kPadDeadZone = 300;
constexpr int kPadButtonsRead = 10;

bool gKeyboardOpen = false;
bool gPadOpen = false;
uint32_t gButtonsPrevious = 0;

// Maps initialise with their defaults before main, as the game's globals did.
struct DefaultMaps {
  DefaultMaps() { ResetInputMaps(); }
} gDefaultMaps;

}  // namespace

void ResetInputMaps() {
  for (int i = 0; i < kButtonCount; ++i) {
    KeyMap[i] = kDefaultKeyMap[i];
    PadMap[i] = 1u << i;
  }
}

bool InitPad() {
  platform::input::init();
  platform::input::PadState probe;
  gPadOpen = platform::input::readPad(probe);
  return gPadOpen;
}

bool InitKeyboard() {
  gKeyboardOpen = platform::input::init();
  return gKeyboardOpen;
}

uint32_t ReadPad() {
  if (!gPadOpen) {
    // The pad that was unplugged comes back when the platform takes it again
    // (the same device plugged back in); read it from then on.
    platform::input::PadState probe;
    if (!platform::input::readPad(probe)) return 0;
    gPadOpen = true;
  }
  platform::input::PadState pad;
  if (!platform::input::readPad(pad)) {
    gPadOpen = false;
    return 0;
  }
  uint32_t bits = 0;
  if (pad.axisX < -kPadDeadZone) bits |= PadMap[0];
  if (pad.axisY < -kPadDeadZone) bits |= PadMap[1];
  if (pad.axisX > kPadDeadZone) bits |= PadMap[2];
  if (pad.axisY > kPadDeadZone) bits |= PadMap[3];
  for (int n = 0; n < kPadButtonsRead; ++n)
    if (pad.buttons[n] != 0) bits |= PadMap[4 + n];
  return bits;
}

uint32_t ReadKeyboard() {
  if (!gKeyboardOpen) return 0;
  platform::input::KeyState keys;
  platform::input::readKeyboard(keys);
  uint32_t bits = 0;
  for (int i = 0; i < kButtonCount; ++i)
    if (keys[KeyMap[i]] & 0x80) bits |= 1u << i;
  return bits;
}

uint8_t* ReadKeyState(uint8_t* buffer256) {
  if (!gKeyboardOpen || buffer256 == nullptr) return nullptr;
  platform::input::KeyState keys;
  platform::input::readKeyboard(keys);
  for (int i = 0; i < platform::input::kKeyCount; ++i) buffer256[i] = keys[i];
  return buffer256;
}

ButtonState& ReadButtons(ButtonState& state) {
  platform::input::latchKeyTaps();
  uint32_t held = ReadKeyboard() | ReadPad();
  state.held = held;
  state.pressed = held & ~gButtonsPrevious;
  state.released = ~held & gButtonsPrevious;
  gButtonsPrevious = held;
  return state;
}

void ShutdownInput() {
  platform::input::shutdown();
  gKeyboardOpen = false;
  gPadOpen = false;
  // The held word survives a restart of the devices (a window-mode change),
  // so a key held through it is not reported as pressed again.
}

}  // namespace nobra
