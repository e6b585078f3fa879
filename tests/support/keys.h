#pragma once
// DIK codes of the default key assignment, for scripted keys.
namespace test {

constexpr int kDikLeft = 0xCB;
constexpr int kDikUp = 0xC8;
constexpr int kDikRight = 0xCD;
constexpr int kDikDown = 0xD0;
constexpr int kDikAttack = 0x2C;  // Z
constexpr int kDikJump = 0x2D;    // X
constexpr int kDikPause = 0x39;   // space
constexpr int kDikEsc = 0x01;

}  // namespace test
