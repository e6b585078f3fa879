#pragma once
// The frame's button words. The main loop reads the input once a frame and
// writes them before any scene runs; scenes and the player only read them.
#include <cstdint>

constexpr uint32_t kButtonLeft = 0x1;
constexpr uint32_t kButtonUp = 0x2;
constexpr uint32_t kButtonRight = 0x4;
constexpr uint32_t kButtonDown = 0x8;
constexpr uint32_t kButtonAttack = 0x10;
constexpr uint32_t kButtonJump = 0x20;
constexpr uint32_t kButtonDash = 0x40;
constexpr uint32_t kButtonItem = 0x80;
constexpr uint32_t kButtonItemChange = 0x100;
constexpr uint32_t kButtonWeaponChange = 0x200;
constexpr uint32_t kButtonPause = 0x400;
constexpr uint32_t kButtonEsc = 0x4000;
constexpr uint32_t kButtonDirections = 0xf;

extern uint32_t buttonsHeld;
extern uint32_t buttonsPressed;   // held now and not in the previous frame
extern uint32_t buttonsReleased;  // held in the previous frame and not now
