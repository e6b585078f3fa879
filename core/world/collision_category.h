#pragma once
// The collision word of a sprite: the low 16 bits are the categories it is
// in, the high 16 bits the categories it reacts to. Two sprites touch when
// each one's categories meet the other's reaction mask and their shapes
// overlap.
#include <cstdint>

constexpr uint32_t kCatPlayerBody = 0x1;
constexpr uint32_t kCatPlayerAttack = 0x2;
constexpr uint32_t kCatStruckBody = 0x4;  // enemies, switches, event targets
constexpr uint32_t kCatEnemyShot = 0x8;   // hurts the player with knock-back
constexpr uint32_t kCatTouch = 0x10;      // pickups, doors, warps, save points
constexpr uint32_t kCatDashProof = 0x20;  // harm a dash does not pass
constexpr uint32_t kCatStamp = 0x40;
constexpr uint32_t kCatBossStrike = 0x80;  // strikes boss parts
constexpr uint32_t kCatSealBlast = 0x100;
constexpr uint32_t kCatShock = 0x200;  // hurts even a blinking player
constexpr uint32_t kCatFinalStone = 0x400;
constexpr uint32_t kCatShotBlock = 0x800;
constexpr uint32_t kCatFloor = 0x1000;  // the player can stand on it
constexpr uint32_t kCatZonde = 0x2000;
constexpr uint32_t kCatCoreShot = 0x4000;

// Whole words used in many places.
constexpr uint32_t kWordPlayerBody = 0x3c0001;
constexpr uint32_t kWordPlayerDashing = 0x340001;  // first 15 frames of a dash
constexpr uint32_t kWordPlayerBlinking = 0x2100001;
constexpr uint32_t kWordPlayerShocked = 0x100001;
constexpr uint32_t kWordAttack = 0xc0002;
constexpr uint32_t kWordThrownAttack = 0x80c0002;  // also stopped by shot blocks
constexpr uint32_t kWordEnemy = 0x430004;
constexpr uint32_t kWordSwitch = 0x420004;  // switches, candles, orb stones
constexpr uint32_t kWordEventTarget = 0x20004;
constexpr uint32_t kWordEnemyShot = 0x8430008;
constexpr uint32_t kWordPlayerOnlyShot = 0x10008;
constexpr uint32_t kWordTouch = 0x10010;
constexpr uint32_t kWordStamp = 0xc0042;
constexpr uint32_t kWordSealBlast = 0xc0102;
constexpr uint32_t kWordFloor = 0x1000;
constexpr uint32_t kWordStopFloor = 0x21004;  // frozen enemies, glass-road floors
constexpr uint32_t kWordObelisk = 0x11004;
constexpr uint32_t kWordZonde = 0x2000;

constexpr uint32_t Categories(uint32_t word) { return word & 0xffff; }
constexpr uint32_t ReactsTo(uint32_t word) { return word >> 16; }
