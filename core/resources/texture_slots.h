#pragma once
// Texture slots the game keeps its pictures in. 1 and 2 are render targets;
// 10-12 are filled by rooms and scenes.
#include <cstdint>

constexpr int8_t kSlotScreenCopy = 1;  // render target 1
constexpr int8_t kSlotCommon = 3;      // "common.spd"
constexpr int8_t kSlotChip = 4;        // the chip picture of the room's chip set
constexpr int8_t kSlotChar = 5;        // "char.png"
constexpr int8_t kSlotEnemy = 6;       // "enemy.png"
constexpr int8_t kSlotShot = 7;        // "mshot2.png"
constexpr int8_t kSlotTitle = 8;       // "title.png"
constexpr int8_t kSlotFace = 9;        // "face.png"
