#pragma once
// Keyboard and game pad.
//
// The keyboard is a 256-byte state indexed by DirectInput key codes (DIK),
// 0x80 for a held key, because the settings file stores key assignments as
// those codes. The pad is the first game controller: stick axes scaled to
// -1000..1000 and up to 32 buttons. Both read as released while the window
// lacks focus. Real backend: fed by the window's event pump (never by
// SDL_GetKeyboardState, which injected events do not update). Headless: the
// harness sets the state.
#include <array>
#include <cstdint>

namespace platform::input {

constexpr int kKeyCount = 256;
constexpr int kPadButtons = 32;
using KeyState = std::array<uint8_t, kKeyCount>;

struct PadState {
  int axisX = 0;  // -1000 left .. 1000 right
  int axisY = 0;  // -1000 up .. 1000 down
  std::array<uint8_t, kPadButtons> buttons{};  // 0x80 when held
};

// Opens the input devices (real backend: the joystick subsystem; the first
// pad is opened now and whenever one is attached later).
bool init();
void shutdown();

// The keyboard as DIK-indexed bytes; all released while unfocused.
void readKeyboard(KeyState& out);

// The first pad; false when none is attached (out is then all released).
bool readPad(PadState& out);

// The two directions of the DIK <-> SDL scancode table. 0 means "no key".
int sdlScancodeFromDik(int dik);
int dikFromSdlScancode(int sdlScancode);
// A short printable name of a DIK code ("A", "LEFT", "F1"), or nullptr.
const char* dikName(int dik);

// Headless harness.
void setKey(int dik, bool down);
void setPad(const PadState& pad, bool attached = true);
void releaseAll();

}  // namespace platform::input
