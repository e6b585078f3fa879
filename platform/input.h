#pragma once
// Keyboard and game pad.
//
// The keyboard is a 256-byte state indexed by DirectInput key codes (DIK),
// 0x80 for a held key, because the settings file stores key assignments as
// those codes. The pad is the first attached device, read by its own
// numbering whatever controller layout it may have: its first two axes (X
// and Y) scaled to -1000..1000 and up to 32 buttons. Both read as released
// while the window lacks focus; when it comes back, the keyboard is read
// again, so a key held all along reads held. Real backend: fed by the
// window's event pump, and read from the keyboard itself only where no event
// can say what is held (focus regained, input opened again); injected events
// do not reach SDL_GetKeyboardState. Headless: the harness sets the state.
#include <array>
#include <cstdint>

namespace platform::input {

constexpr int kKeyCount = 256;
constexpr int kPadButtons = 32;
using KeyState = std::array<uint8_t, kKeyCount>;

struct PadState {
  int axisX = 0;                               // -1000 left .. 1000 right
  int axisY = 0;                               // -1000 up .. 1000 down
  std::array<uint8_t, kPadButtons> buttons{};  // 0x80 when held
};

// Opens the input devices (real backend: the joystick subsystem; the first
// pad is opened now and whenever one is attached later).
bool init();
void shutdown();

// The keyboard as DIK-indexed bytes; all released while unfocused. A key
// that went down since the last latchKeyTaps reads held until the next one,
// even when it is already up again: a tap between two frames is never lost.
void readKeyboard(KeyState& out);
// Called once a frame, before the frame's first read: the keys that went
// down since the last call become the frame's taps.
void latchKeyTaps();

// The pad; false when none is open (out is then all released).
bool readPad(PadState& out);

// The two directions of the DIK <-> SDL scancode table. 0 means "no key".
int sdlScancodeFromDik(int dik);
int dikFromSdlScancode(int sdlScancode);
// A short printable name of a DIK code ("A", "LEFT", "F1"), or nullptr.
const char* dikName(int dik);

// Headless harness. The harness sets the state each frame; a tap is a key
// that went down and up again since the last frame.
void setKey(int dik, bool down);
void tapKey(int dik);
void setPad(const PadState& pad, bool attached = true);
// Every key up; a tap since the last frame still counts.
void releaseAll();
// Every key up and no taps: a fresh keyboard.
void reset();

}  // namespace platform::input
