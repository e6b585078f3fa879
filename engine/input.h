#pragma once
// Keyboard and pad into one 16-bit button word per frame, and the frame pacer.
//
// Button bits (the game's meaning): 0 left, 1 up, 2 right, 3 down, 4 ATTACK,
// 5 JUMP, 6 DASH, 7 ITEM, 8 ITEMCHANGE, 9 WEAPONCHANGE, 10 PAUSE, 11-13 extra
// keys, 14 ESC. The settings rewrite KeyMap and PadMap at start-up and after
// key assignment. Main thread only.
#include <cstdint>

namespace nobra {

constexpr int kButtonCount = 16;

// DirectInput key code per button bit (0: no key).
extern uint8_t KeyMap[kButtonCount];
// Button bits each pad input sets: 0-3 stick left, up, right, down; 4-13
// controller buttons 0-9; 14 and 15 are never read.
extern uint32_t PadMap[kButtonCount];

struct ButtonState {
  uint32_t held = 0;
  uint32_t pressed = 0;
  uint32_t released = 0;
};

// Restores the default KeyMap and PadMap.
void ResetInputMaps();

bool InitPad();
bool InitKeyboard();
uint32_t ReadPad();
uint32_t ReadKeyboard();
// The raw 256-byte keyboard state for key assignment; nullptr on failure.
uint8_t* ReadKeyState(uint8_t* buffer256);
ButtonState& ReadButtons(ButtonState& state);
void ShutdownInput();

// Frame pacer.
extern int32_t TargetFps;
extern float MeasuredFps;
// Waits for this frame's time slot; false when the frame is already late.
bool WaitFrame();
// Back to an empty window (start-up state).
void ResetFramePacer();

}  // namespace nobra
