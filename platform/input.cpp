#include "platform/input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backend.h"
#include "platform/dik_table.h"
#include "platform/sdl/input_events.h"
#include "platform/sdl/x11_window.h"
#include "platform/window.h"

namespace platform::input {

namespace {

struct Tables {
  std::array<uint8_t, SDL_NUM_SCANCODES> dikFromSdl{};
  std::array<uint16_t, kKeyCount> sdlFromDik{};
  std::array<const char*, kKeyCount> names{};
  Tables() {
    for (const DikEntry& e : dikTable()) {
      dikFromSdl[e.sdlScancode] = static_cast<uint8_t>(e.dik);
      sdlFromDik[e.dik] = static_cast<uint16_t>(e.sdlScancode);
      names[e.dik] = e.name;
    }
    // The ISO keyboard's extra key beside Enter reads as backslash on the
    // game's original platform; one way only, so the table stays a bijection.
    dikFromSdl[SDL_SCANCODE_NONUSHASH] = 0x2B;
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

KeyState gKeys{};
// Keys that went down since the last latch, and the taps of this frame.
KeyState gTapsSinceLatch{};
KeyState gFrameTaps{};

void keyMoved(int dik, bool down) {
  gKeys[dik] = down ? 0x80 : 0;
  if (down) gTapsSinceLatch[dik] = 0x80;
}

void forgetTaps() {
  gTapsSinceLatch.fill(0);
  gFrameTaps.fill(0);
}
PadState gHeadlessPad{};
bool gHeadlessPadAttached = false;

SDL_Joystick* gPad = nullptr;
bool gJoystickSubsystem = false;
// The pad opened when input was opened, kept after it is unplugged: only that
// device is taken again when it comes back, as a lost device is re-acquired.
// Any other pad waits for input to be opened again (start-up, display reset).
SDL_JoystickGUID gPadGuid{};
bool gPadLost = false;

void closePad() {
  if (gPad != nullptr) SDL_JoystickClose(gPad);
  gPad = nullptr;
}

// The first attached device that opens. It is read as a plain joystick even
// when SDL knows a controller layout for it: that layout may put the pad's
// directions anywhere but a stick and renumber its buttons, while the game
// reads every pad by its own X and Y axes and button numbers.
void openFirstPad() {
  if (gPad != nullptr) return;
  gPadLost = false;
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count && gPad == nullptr; ++i) gPad = SDL_JoystickOpen(i);
  if (gPad != nullptr) gPadGuid = SDL_JoystickGetGUID(gPad);
}

// The pad that was unplugged, when the device at `index` is that pad.
void reopenLostPad(int index) {
  if (!gPadLost || gPad != nullptr) return;
  const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(index);
  if (SDL_memcmp(&gPadGuid, &guid, sizeof guid) != 0) return;
  gPad = SDL_JoystickOpen(index);
  if (gPad != nullptr) gPadLost = false;
}

SDL_JoystickID openPadId() { return gPad != nullptr ? SDL_JoystickInstanceID(gPad) : -1; }

int scaleAxis(Sint16 v) {
  int scaled = static_cast<int>(v) * 1000 / 32767;
  return std::clamp(scaled, -1000, 1000);
}

int readAxis(int axis) { return SDL_JoystickNumAxes(gPad) > axis ? scaleAxis(SDL_JoystickGetAxis(gPad, axis)) : 0; }

// The key table from the keyboard's state as SDL knows it: a key held
// while input was shut down (a window-mode change) reads held, not newly
// pressed, once input is back.
void syncKeysWithKeyboard() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (state == nullptr) return;
  KeyState keys{};
  for (int sc = 0; sc < count && sc < SDL_NUM_SCANCODES; ++sc) {
    int dik = tables().dikFromSdl[static_cast<size_t>(sc)];
    if (dik != 0 && state[sc] != 0) keys[static_cast<size_t>(dik)] = 0x80;
  }
  gKeys = keys;
}

}  // namespace

bool init() {
  if (isHeadless()) return true;
  syncKeysWithKeyboard();
  if (!gJoystickSubsystem) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return true;  // no pad support
    gJoystickSubsystem = true;
  }
  openFirstPad();
  return true;
}

void shutdown() {
  closePad();
  gPadLost = false;
  if (gJoystickSubsystem) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  gJoystickSubsystem = false;
  // The key table keeps following the window's key events: it is the
  // keyboard's real state, whoever reads it next.
}

void readKeyboard(KeyState& out) {
  if (!window::hasFocus()) {
    out.fill(0);
    return;
  }
  for (int i = 0; i < kKeyCount; ++i) out[i] = gKeys[i] | gFrameTaps[i];
}

void latchKeyTaps() {
  gFrameTaps = gTapsSinceLatch;
  gTapsSinceLatch.fill(0);
}

bool readPad(PadState& out) {
  out = PadState{};
  if (isHeadless()) {
    if (!gHeadlessPadAttached) return false;
    if (window::hasFocus()) out = gHeadlessPad;
    return true;
  }
  if (gPad == nullptr) return false;
  SDL_JoystickUpdate();
  if (!window::hasFocus()) return true;
  out.axisX = readAxis(0);
  out.axisY = readAxis(1);
  const int n = std::min(SDL_JoystickNumButtons(gPad), kPadButtons);
  for (int i = 0; i < n; ++i) out.buttons[i] = SDL_JoystickGetButton(gPad, i) ? 0x80 : 0;
  return true;
}

int sdlScancodeFromDik(int dik) {
  if (dik < 0 || dik >= kKeyCount) return 0;
  return tables().sdlFromDik[dik];
}

int dikFromSdlScancode(int sdlScancode) {
  if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
  return tables().dikFromSdl[sdlScancode];
}

const char* dikName(int dik) {
  if (dik < 0 || dik >= kKeyCount) return nullptr;
  return tables().names[dik];
}

void setKey(int dik, bool down) {
  if (dik > 0 && dik < kKeyCount) gKeys[dik] = down ? 0x80 : 0;
}

void tapKey(int dik) {
  if (dik > 0 && dik < kKeyCount) gTapsSinceLatch[dik] = 0x80;
}

void reset() {
  releaseAll();
  forgetTaps();
}

void setPad(const PadState& pad, bool attached) {
  gHeadlessPad = pad;
  gHeadlessPadAttached = attached;
}

void releaseAll() {
  gKeys.fill(0);
  gHeadlessPad = PadState{};
}

namespace detail {

bool handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int dik = dikFromSdlScancode(event.key.keysym.scancode);
      if (dik != 0) keyMoved(dik, event.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_JOYDEVICEADDED:
      if (gJoystickSubsystem) reopenLostPad(event.jdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      return true;
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMOVED:
      if (event.jdevice.which == openPadId()) {
        closePad();
        gPadLost = true;
      }
      return true;
    default:
      return false;
  }
}

void clearKeys() {
  gKeys.fill(0);
  forgetTaps();
}

void rereadKeys() {
  std::bitset<256> held;
  if (!window::detail::x11KeysHeld(held)) {
    syncKeysWithKeyboard();
    return;
  }
  KeyState keys{};
  for (size_t code = 0; code < held.size(); ++code) {
    const int dik = held[code] ? dikFromLinuxKey(static_cast<int>(code)) : 0;
    if (dik != 0) keys[static_cast<size_t>(dik)] = 0x80;
  }
  gKeys = keys;
}

void linuxKeyReleased(int code) {
  const int dik = dikFromLinuxKey(code);
  if (dik != 0) keyMoved(dik, false);
}

}  // namespace detail

}  // namespace platform::input
